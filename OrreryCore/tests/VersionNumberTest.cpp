/*
 * Pins down how version texts are read and how an app version compares with a server's. Components
 * yields three numbers or nothing, and the two comparisons answer true, false or nullopt, the last
 * when a text that counts cannot be read. An absent or blank server version is not an error: it
 * makes the app a prerelease in one comparison and not deprecated in the other.
 */
#include "OrreryCore/VersionNumber.h"

#include <gtest/gtest.h>

namespace OrreryCore {
namespace {

using VersionNumber::Components;

TEST(VersionNumber, ReadsOneToThreeNumericParts) {
    const struct {
        const char* text;
        // Parts left out are 0, so "7" equals "7.0.0", and leading zeros do not count. A part may
        // have nine digits, which fit a 32-bit integer; the ten of "1234567890" are refused.
        // nullopt marks a refused text.
        std::optional<Components> parts;
    } cases[] = {
        {"7", Components{7, 0, 0}},
        {"7.1", Components{7, 1, 0}},
        {"7.1.2", Components{7, 1, 2}},
        {"01.002.0003", Components{1, 2, 3}},
        {"999999999.0.123456789", Components{999999999, 0, 123456789}},
        {"7.1.2.3", std::nullopt},
        {"1..2", std::nullopt},
        {".1", std::nullopt},
        {"1.", std::nullopt},
        {"", std::nullopt},
        {"1.2.3-beta", std::nullopt},
        {"x1.2", std::nullopt},
        {" 1.2", std::nullopt},
        {"1.2 ", std::nullopt},
        {"+1.2", std::nullopt},
        {"1234567890", std::nullopt},
        {"1.\xd9\xa3", std::nullopt},  // an Arabic-Indic digit is no ASCII digit
    };
    for (const auto& c : cases) {
        // The quotes make leading and trailing blanks visible when a case fails.
        EXPECT_EQ(VersionNumber::components(c.text), c.parts) << '"' << c.text << '"';
    }
}

TEST(VersionNumber, PrereleaseAgainstProduction) {
    const struct {
        const char* app;
        std::optional<std::string> production;
        // True only when the app is strictly newer: 2.0.1 against 2.0 is, 2.0 against 2.0.0 is
        // not. An unreadable app version gives nullopt even with nothing in production.
        std::optional<bool> expected;
    } cases[] = {
        {"2.0", "2.0.0", false},
        {"2.0.1", "2.0", true},
        {"1.10", "1.9", true},    // parts compare as numbers, not as text
        {"1.9", "1.10", false},
        {"2", "2.0.0", false},
        {"2.0", std::nullopt, true},  // nothing in production
        {"2.0", "  \t", true},
        {"2.0", " 1.0\n", true},       // server versions are trimmed
        {"2.0", "2.0-rc", std::nullopt},
        {"1.x", "1.0", std::nullopt},
        {"1.x", std::nullopt, std::nullopt},
        {" 2.0", "1.0", std::nullopt},  // the app version is never trimmed
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VersionNumber::isPrerelease(c.app, c.production), c.expected)
            << c.app << " vs " << c.production.value_or("<none>");
    }
}

TEST(VersionNumber, DeprecatedAgainstMinimum) {
    const struct {
        const char* app;
        std::optional<std::string> minimum;
        // True only when the app is strictly older than the minimum, so equal versions pass.
        // Trimming the minimum covers Unicode spaces such as U+2003 too, not just ASCII ones.
        std::optional<bool> expected;
    } cases[] = {
        {"1.4", "1.5", true},
        {"1.4", "1.4.0", false},
        {"1.4", std::nullopt, false},
        {"1.4", "", false},
        {"1.4", "\u2003 1.5 \r\n", true},
        {"1.4", "1.5b", std::nullopt},
        {"1.x", "1.0", std::nullopt},
        {"1.x", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VersionNumber::isDeprecated(c.app, c.minimum), c.expected)
            << c.app << " vs " << c.minimum.value_or("<none>");
    }
}

}  // namespace
}  // namespace OrreryCore
