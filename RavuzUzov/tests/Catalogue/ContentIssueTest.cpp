/*
 * Checks the plain-text rules that catalogue content is held to: which identifiers are valid, how
 * a list of them turns into issues, and how edition themes and course styles are read from strings
 * and written back. Most checks walk a table of cases and pass the failing text to the assertion.
 * Matching is exact throughout, so a change of case is an error when decoding JSON and an empty
 * optional in the lookup functions.
 */
#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Catalogue/ContentIssue.h"
#include "RavuzUzov/Catalogue/CourseStyle.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

#include <gtest/gtest.h>

namespace RavuzUzov {
namespace {

// The length limit is inclusive: 128 characters pass and 129 fail. Dots, underscores and hyphens
// are allowed beside letters and digits, but not spaces or slashes.
TEST(IdentifierRule, AcceptsOnlyShortAsciiIdentifiers) {
    struct Case {
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"pro-balanced", true},
        {"event-01", true},
        {"a._-Z9", true},
        {std::string(128, 'a'), true},
        {std::string(129, 'a'), false},
        {"", false},
        {"with space", false},
        {"a/b", false},
        {"caf\xC3\xA9", false},
        // 64 two-byte characters: 128 bytes, but not ASCII.
        {[] { std::string s; for (int i = 0; i < 64; ++i) s += "\xC3\xA9"; return s; }(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(ContentValidation::isValidIdentifier(c.text), c.valid) << c.text;
}

// The check reports kinds of fault, not single entries: "a", "b c", "d e" holds two bad
// identifiers but gives one message.
TEST(IdentifierList, ReportsFirstInvalidOnceThenDuplicates) {
    struct Case {
        std::vector<std::string> ids;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {{"event-1", "", "a b", "event-1"}, {"Invalid event ID.", "Duplicate event ID."}},
        {{}, {}},
        {{"a", "b"}, {}},
        {{"a", "a"}, {"Duplicate event ID."}},
        {{"a", "b c", "d e"}, {"Invalid event ID."}},
    };
    for (const auto& c : cases) {
        // The list starts with an issue already in it, so a check that cleared or replaced the
        // list instead of appending would fail.
        std::vector<ContentIssue> issues{ContentIssue::error("Earlier.")};
        checkIdentifiers(c.ids, "event", issues);
        std::vector<ContentIssue> expected{ContentIssue::error("Earlier.")};
        for (const auto& m : c.messages) expected.push_back(ContentIssue::error(m));
        EXPECT_EQ(issues, expected);
    }
}

TEST(RacerThemeCoding, ReadsExactRawStringsAndNamesDocumentTypes) {
    EXPECT_EQ(Json::decodeText<RacerTheme>("\"street\""), RacerTheme::street);
    EXPECT_THROW(Json::decodeText<RacerTheme>("\"Street\""), Json::DecodeError);
    EXPECT_EQ(racerThemeFromRaw("space"), RacerTheme::space);
    EXPECT_EQ(racerThemeFromRaw("Space"), std::nullopt);
    EXPECT_EQ(Json::encodeText(RacerTheme::space), "\"space\"");
    EXPECT_EQ(playerFileTypeIdentifier(RacerTheme::street), "com.tindle.sumvale.kerbdash.player");
    EXPECT_EQ(playerFileTypeIdentifier(RacerTheme::space), "com.tindle.sumvale.orbitdash.player");
    EXPECT_EQ(allRacerThemes.front(), RacerTheme::space);
}

TEST(CourseStyleCoding, ReadsExactRawStringsInCaseOrder) {
    EXPECT_EQ(Json::decodeText<CourseStyle>("\"mixed\""), CourseStyle::mixed);
    EXPECT_THROW(Json::decodeText<CourseStyle>("\"Clear\""), Json::DecodeError);
    EXPECT_EQ(allCourseStyles.front(), CourseStyle::clear);
    EXPECT_EQ(allCourseStyles.back(), CourseStyle::mixed);
    EXPECT_EQ(Json::encodeText(CourseStyle::turns), "\"turns\"");
}

// The ID is split at hyphens and the first non-empty piece must equal a style name in full.
// "--clear--x" skips the leading empty pieces and gives clear, while "roughs-hills" gives nothing
// because a matching prefix is not enough.
TEST(CourseStyleCoding, ReadsTheStyleFromTheFirstPieceOfACourseID) {
    const std::pair<const char*, std::optional<CourseStyle>> cases[] = {
        {"rough-hills-2", CourseStyle::rough}, {"turns", CourseStyle::turns}, {"--clear--x", CourseStyle::clear},
        {"hills", std::nullopt},  {"", std::nullopt}, {"---", std::nullopt},
        {"Rough-hills", std::nullopt}, {"roughs-hills", std::nullopt},
    };
    for (const auto& [id, style] : cases) EXPECT_EQ(courseStyleForCourseID(id), style) << id;
}

}  // namespace
}  // namespace RavuzUzov
