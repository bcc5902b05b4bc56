/*
 * Checks the UTF-8 text helpers: counting, trimming, validity, prefixes and upper case. Lengths
 * come in three units that must not be mixed: characters as a reader sees them, Unicode scalars
 * and bytes. Each helper is called on its own with literal bytes, and no state is shared between
 * tests.
 */
#include "RavuzUzov/Base/Text.h"

#include <gtest/gtest.h>

#include <tuple>

namespace RavuzUzov::Text {
namespace {

TEST(Text, CountsCharactersScalarsAndBytes) {
    struct Case {
        const char* text;
        std::size_t characters, scalars, bytes;
    };
    // The last row shows all three units apart: 4 + 3 + 4 = 11 bytes hold three scalars, which
    // join into one character.
    const Case cases[] = {
        {"", 0, 0, 0},
        {"abc", 3, 3, 3},
        {"a\r\nb", 3, 4, 4},
        {"\xC3\xA9", 1, 1, 2},                                           // é precomposed
        {"e\xCC\x81", 1, 2, 3},                                          // e + combining acute
        {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 1, 2, 8},                   // thumbs up + skin tone
        {"\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7", 1, 2, 8},                   // flag: two regional indicators
        {"\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB", 1, 3, 11},      // woman ZWJ laptop
    };
    for (const auto& c : cases) {
        EXPECT_EQ(characterCount(c.text), c.characters) << c.text;
        EXPECT_EQ(scalarCount(c.text), c.scalars) << c.text;
        EXPECT_EQ(std::string_view(c.text).size(), c.bytes) << c.text;
    }
}

TEST(Text, BlankTrimsSpaceSeparatorsAndTabButNotLineBreaks) {
    EXPECT_TRUE(isBlank(""));
    EXPECT_TRUE(isBlank(" \t "));
    EXPECT_TRUE(isBlank("\xC2\xA0\xE2\x80\x83\xE3\x80\x80"));  // no-break, em and ideographic spaces
    EXPECT_FALSE(isBlank("\n"));
    EXPECT_FALSE(isBlank(" \r\n "));
    EXPECT_FALSE(isBlank(" a "));
    EXPECT_EQ(trimmingWhitespace(" \ta b\t "), "a b");
    // A line break stops the plain trim, so nothing is removed here. The variant below also takes
    // vertical tab, form feed, U+2028 and U+0085.
    EXPECT_EQ(trimmingWhitespace("\nx\n"), "\nx\n");
    EXPECT_EQ(trimmingWhitespaceAndNewlines("\n\r\v\f x \xE2\x80\xA8\xC2\x85"), "x");
}

TEST(Text, Utf8ValidityAndScalarPrefix) {
    EXPECT_TRUE(isValidUtf8("h\xC3\xA9llo"));
    EXPECT_FALSE(isValidUtf8("\xC3"));
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));  // a surrogate is no scalar
    // Counts scalars, not bytes: two scalars take three bytes here, and é is not cut in half.
    EXPECT_EQ(prefixScalars("h\xC3\xA9llo", 2), "h\xC3\xA9");
    EXPECT_EQ(prefixScalars("ab", 5), "ab");
}

TEST(Text, CharacterPrefix) {
    // The prefix ends on a character border, so it may hold more bytes than the count: 3
    // characters of the fourth row take 5 bytes. A count past the end gives the whole text.
    const std::tuple<const char*, std::size_t, const char*> cases[] = {
        {"abc", 2, "ab"},
        {"ab", 5, "ab"},
        {"a\r\nb", 2, "a\r\n"},             // CR LF is one character
        {"abe\xCC\x81x", 3, "abe\xCC\x81"},  // a combining mark stays with its letter
        {"abc\xCC\x81", 3, "abc\xCC\x81"},
        {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBDz", 1, "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"},  // emoji with skin tone
        {"\xC3\xA9t\xC3\xA9", 0, ""},
        {"", 3, ""},
    };
    for (const auto& [text, count, prefix] : cases) EXPECT_EQ(prefixCharacters(text, count), prefix) << text;
}

TEST(Text, UppercaseIsLocaleIndependentAndFull) {
    EXPECT_EQ(uppercased("speedy racer"), "SPEEDY RACER");
    // The literal is split because the e would otherwise be read as another digit of the hex
    // escape. The result is longer in letters than the input.
    EXPECT_EQ(uppercased("stra\xC3\x9F" "e"), "STRASSE");  // ß → SS
    EXPECT_EQ(uppercased("i\xC4\xB1"), "II");                // i and dotless ı, no Turkish rule
    EXPECT_EQ(uppercased("\xC3\xA9t\xC3\xA9 2000"), "\xC3\x89T\xC3\x89 2000");
    EXPECT_EQ(uppercased(""), "");
    // A byte sequence cut short does not fail; it becomes U+FFFD, the replacement character.
    EXPECT_EQ(uppercased("a\xC3"), "A\xEF\xBF\xBD");
}

}  // namespace
}  // namespace RavuzUzov::Text
