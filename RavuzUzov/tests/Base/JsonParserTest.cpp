// Json::parse against the general-purpose nlohmann parser it replaced: the same texts
// accepted, the same values built (number kinds and the bits of every real included).
#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Base/JsonSieve.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace RavuzUzov::Json {
namespace {


// The reference parses outside the try block: if it refuses the text, its own exception ends the
// test, since the text was a bad choice for this helper. A DecodeError from our parser is recorded
// as a failure instead, and a caller's loop goes on. Messages show at most 200 characters because
// whole files are compared here too.
void expectSameAsReference(const std::string& text) {
    const Value reference = Value::parse(text);
    try {
        // Plain == would not do, since nlohmann treats 1 and 1.0 as equal although their number
        // kinds differ.
        EXPECT_TRUE(identical(parse(text), reference)) << text.substr(0, 200);
    } catch (const DecodeError& e) {
        ADD_FAILURE() << text.substr(0, 200) << ": " << e.what();
    }
}

// Refusal means a DecodeError of kind corrupted with an empty path; another exception type escapes
// and fails the test. The label identifies the case where the text holds unprintable bytes.
void expectRefused(const std::string& text, const char* label) {
    try {
        (void)parse(text);
        ADD_FAILURE() << label << ": accepted " << text;
    } catch (const DecodeError& e) {
        EXPECT_EQ(e.kind, DecodeError::Kind::corrupted) << label;
        EXPECT_EQ(e.path, "") << label;
    }
}

// The table is compared with the reference as a whole; the checks after it spell out a few
// results, so they hold even if the reference were to change its mind.
TEST(JsonParser, AcceptsWhatTheReferenceAcceptsWithIdenticalValues) {
    const std::string texts[] = {
        // Scalars at the top, whitespace of every allowed kind, a leading byte order mark.
        "true", "false", "null", "\"\"", " \t\r\n[ 1 , 2 ]\n", "\xEF\xBB\xBF{}", "{ }", "[ ]",
        "{\"a\" : [ {} , [] , null ] }",
        // Number kinds: unsigned when not negative, signed when negative, else a real.
        "0", "-0", "5", "-5", "0.0", "-0.0", "1E2", "1e+2", "1e-2", "1.5e3", "-1.25E-3",
        "9223372036854775807", "9223372036854775808", "-9223372036854775808", "-9223372036854775809",
        "18446744073709551615", "18446744073709551616", "123456789012345678901234567890",
        "1e-400", "-1e-400", "5e-324", "2.4703282292062327e-324", "2.4703282292062328e-324",
        "1.7976931348623157e308", "1.7976931348623158e308", "0.1", "9007199254740993",
        "0.30000000000000004441", "100000000000000000000000.5", "0." + std::string(400, '0') + "1",
        "1" + std::string(300, '0'),
        // Strings: escapes, surrogate pairs, raw multi-byte UTF-8 at its limits, DEL.
        R"("\" \\ \/ \b \f \n \r \t")", R"("\u0000\u001f\u00e9\u20AC\uFFFF")", R"("\ud83d\ude00 \uDBFF\uDFFF")",
        "\"\xC2\x80 \xDF\xBF \xE0\xA0\x80 \xED\x9F\xBF \xEE\x80\x80 \xEF\xBF\xBF \xF0\x90\x80\x80 \xF4\x8F\xBF\xBF\"",
        "\"\x7F\"",
        // A repeated key keeps its last value, containers included.
        R"({"a":1,"b":2,"a":[3]})", R"({"a":{"x":1},"a":{"y":2}})",
    };
    for (const auto& text : texts) expectSameAsReference(text);
    // The minus sign alone makes the kind signed, even for zero.
    EXPECT_EQ(parse("-0").type(), Value::value_t::number_integer);
    EXPECT_EQ(parse("0").type(), Value::value_t::number_unsigned);
    // This is 2^64, one past the largest unsigned 64-bit integer, so it becomes a real.
    EXPECT_EQ(parse("18446744073709551616").type(), Value::value_t::number_float);
    // The repeated key appears once, with its last value, and that value may be of another type
    // than the first.
    EXPECT_EQ(dump(parse(R"({"a":1,"b":2,"a":[3]})")), R"({"a":[3],"b":2})");
    // The pair combines to 0x10000 + (0x3D << 10) + 0x200 = U+1F600, which takes four bytes in
    // UTF-8.
    EXPECT_EQ(parse(R"("\ud83d\ude00")").get<std::string>(), "\xF0\x9F\x98\x80");
}

// The text is a std::string rather than a C string because some cases contain NUL bytes, which
// would cut a C string short.
struct Malformed {
    const char* label;
    std::string text;
    // Set where the reference accepts the text although our parser refuses it.
    bool referenceStopsAtNul = false;
};

// Shared by the plain test and the sieve test, which also wraps each text in an object, so a new
// entry must stay malformed inside one. Texts with a NUL give their length explicitly, or the
// constructor would stop at that byte. A hex escape takes all hex digits that follow, so the
// literal after the no-break space is split to keep its 1 a separate character.
std::vector<Malformed> malformedTexts() {
    return {
        {"empty", ""},
        {"only whitespace", " \n\t\r"},
        {"only a byte order mark", "\xEF\xBB\xBF"},
        {"broken byte order mark", "\xEF\xBB{}"},
        {"other whitespace", "\f1"},
        {"no-break space", "\xC2\xA0" "1"},
        {"trailing value", "1 2"},
        {"trailing comma in array", "[1,]"},
        {"trailing comma in object", "{\"a\":1,}"},
        {"missing colon", "{\"a\" 1}"},
        {"non-string key", "{1:1}"},
        {"unclosed array", "[1"},
        {"unclosed object", "{\"a\":1"},
        {"mismatched bracket", "[1}"},
        {"embedded NUL after value", std::string("{}\0x", 4), true},
        {"NUL alone", std::string("\0", 1)},
        {"capital literal", "True"},
        {"short literal", "nul"},
        {"literal with tail", "nullx"},
        {"leading plus", "+1"},
        {"leading zero", "01"},
        {"negative leading zero", "-01"},
        {"bare minus", "-"},
        {"missing fraction digits", "1."},
        {"missing integer digits", ".5"},
        {"missing exponent digits", "1e"},
        {"exponent sign only", "1e+"},
        {"hex", "0x10"},
        {"infinity", "Infinity"},
        {"nan", "NaN"},
        {"real overflow", "1e400"},
        {"negative real overflow", "-1e400"},
        {"just past the largest double", "1.7976931348623159e308"},
        {"integer past the largest double", "1" + std::string(400, '0')},
        {"unterminated string", "\"abc"},
        {"raw tab in string", "\"a\tb\""},
        {"raw line feed in string", "\"a\nb\""},
        {"raw NUL in string", std::string("\"a\0b\"", 5)},
        {"unknown escape", R"("\a")"},
        {"single-quote escape", R"("\'")"},
        {"short unicode escape", R"("\u12")"},
        {"non-hex unicode escape", R"("\u12g4")"},
        {"lone high surrogate", R"("\ud800")"},
        {"high surrogate then text", R"("\ud800x")"},
        {"high surrogate then non-surrogate", R"("\ud800\u0041")"},
        {"two high surrogates", R"("\ud800\ud800")"},
        {"lone low surrogate", R"("\udc00")"},
        {"stray continuation byte", "\"\x80\""},
        {"overlong two bytes", "\"\xC0\xAF\""},
        {"overlong two bytes C1", "\"\xC1\xBF\""},
        {"overlong three bytes", "\"\xE0\x9F\xBF\""},
        {"overlong four bytes", "\"\xF0\x8F\xBF\xBF\""},
        {"encoded surrogate", "\"\xED\xA0\x80\""},
        {"past U+10FFFF", "\"\xF4\x90\x80\x80\""},
        {"lead byte F5", "\"\xF5\x80\x80\x80\""},
        {"byte FF", "\"\xFF\""},
        {"truncated two bytes", "\"\xC3\""},
        {"truncated three bytes", "\"\xE2\x82\""},
        {"truncated at end of text", "\"\xF0\x9F\x98"},
        {"invalid UTF-8 outside a string", "\xC3\xA9"},
    };
}

// Each text goes to both parsers. Asking the reference as well checks the table itself: a text
// that is in fact valid JSON would show up as a mismatch there.
TEST(JsonParser, RefusesMalformedText) {
    for (const auto& c : malformedTexts()) {
        expectRefused(c.text, c.label);
        // nlohmann stops at a NUL byte between tokens and ignores the rest: that one
        // we refuse on purpose as trailing text.
        EXPECT_EQ(Value::accept(c.text), c.referenceStopsAtNul) << c.label << " (reference)";
    }
}

// The bulk scan reads eight bytes at a time: a special byte must be seen at any offset.
TEST(JsonParser, SeesEverySpecialByteWhereverItFallsInALongString) {
    // Twenty offsets put the special byte at each of the eight positions in a word at least twice,
    // both in the first word and in later ones. The twenty letters after it leave further words to
    // scan once it has been handled.
    for (std::size_t at = 0; at < 20; ++at) {
        const std::string before(at, 'a');
        const std::string after(20, 'b');
        expectSameAsReference("\"" + before + "\xC3\xA9" + after + "\"");
        expectSameAsReference("\"" + before + "\\n" + after + "\"");
        // Here the special byte is the closing quote; a scan that ran past it would swallow the
        // comma and the second string.
        expectSameAsReference("[\"" + before + "\",\"" + after + "\"]");
        expectRefused("\"" + before + "\x1F" + after + "\"", "control byte");
        expectRefused("\"" + before + "\xFF" + after + "\"", "invalid byte");
        // The sequence needs a third continuation byte and meets the letter b instead.
        expectRefused("\"" + before + "\xE2\x82" + after + "\"", "truncated sequence");
        expectRefused("\"" + before, "unterminated");
    }
}

// Arrays and objects both count one level each, including an empty one, while a scalar counts
// none.
TEST(JsonParser, BoundsNestingAtTheGivenDepth) {
    const auto nested = [](int depth, char open, char close) {
        return std::string(static_cast<std::size_t>(depth), open) + std::string(static_cast<std::size_t>(depth), close);
    };
    EXPECT_NO_THROW((void)parse(nested(defaultMaxDepth, '[', ']')));
    expectRefused(nested(defaultMaxDepth + 1, '[', ']'), "arrays one level too deep");
    // The innermost value is a scalar, so the depth equals the number of objects wrapped around
    // it, one more than allowed.
    std::string objects = "1";
    for (int i = 0; i < defaultMaxDepth + 1; ++i) objects = "{\"k\":" + objects + "}";
    expectRefused(objects, "objects one level too deep");
    // Array, object and inner array make three levels, so a limit of 3 passes and 2 does not. With
    // a limit of 0 a bare number is still accepted, but no container is.
    EXPECT_NO_THROW((void)parse("[{\"a\":[]}]", 3));
    EXPECT_THROW((void)parse("[{\"a\":[]}]", 2), DecodeError);
    EXPECT_NO_THROW((void)parse("7", 0));
    EXPECT_THROW((void)parse("[]", 0), DecodeError);
    // Far past the limit the text is refused without descending into it.
    expectRefused(nested(1'000'000, '[', ']'), "very deep");
}

TEST(JsonParser, ReadsTheShippedCatalogueAsTheReferenceDoes) {
    std::ifstream file(std::string(RACER_TEST_SOURCE_DIR) +
                       "/../../Resources/VazidUdo_RavuzUzov.bundle/game-content-v2.json");
    // Stops the test here, since an unopened file would leave nothing meaningful to compare.
    ASSERT_TRUE(file) << "shipped catalogue not found";
    std::stringstream buffer;
    buffer << file.rdbuf();
    const std::string text = buffer.str();
    // Guards against comparing a nearly empty file, which would prove little.
    ASSERT_GT(text.size(), 1000u);
    expectSameAsReference(text);
}

// A sieve builds the members it names and leaves the rest out, through arrays and nested
// objects, but checks every member it leaves out as strictly as `parse` does.
TEST(JsonParser, ASieveBuildsOnlyTheNamedMembersAndChecksTheRest) {
    // A null entry keeps the member whole, while a pointer filters the member's value by another
    // sieve. The outer sieve holds the address of the inner one, so the inner one must stay alive
    // as long as the outer is used.
    const Sieve inner{{{"a", nullptr}}};
    const Sieve outer{{{"keep", &inner}, {"whole", nullptr}}};
    // In the first case drop disappears, keep loses c but holds all of a, and whole is untouched.
    // Arrays do not use up a sieve level: their elements are filtered by the same sieve, and
    // scalars among them stay. An object without a named member becomes {} rather than vanishing.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {R"({"drop":[1,{"x":"é"}],"keep":{"a":{"b":1},"c":2},"whole":{"c":[{"d":4}]}})",
         R"({"keep":{"a":{"b":1}},"whole":{"c":[{"d":4}]}})"},
        {R"({"keep":[{"c":1,"a":2.5},"text",[{"a":-3,"c":null}],true]})",
         R"({"keep":[{"a":2.5},"text",[{"a":-3}],true]})"},
        {R"([{"keep":{"a":1}},{"drop":1},7])", R"([{"keep":{"a":1}},{},7])"},
        {R"({"keep":{"a":1},"keep":{"c":3,"a":[2]}})", R"({"keep":{"a":[2]}})"},  // the last one holds
        {R"("text")", R"("text")"},
        {R"({})", R"({})"},
    };
    // The expected text is parsed without a sieve, so the filtered value must equal one built
    // directly.
    for (const auto& c : cases) EXPECT_TRUE(identical(parse(c.text, outer), parse(c.expected))) << c.text;

    // Unlike expectRefused, this checks the error kind but not its path, and it takes a
    // std::string label because callers compose theirs.
    const auto refusedThroughSieve = [&](const std::string& text, const std::string& label) {
        try {
            (void)parse(text, outer);
            ADD_FAILURE() << label << ": accepted " << text;
        } catch (const DecodeError& e) {
            EXPECT_EQ(e.kind, DecodeError::Kind::corrupted) << label;
        }
    };
    // Each malformed text is tried at the top, as a dropped member, and as a dropped member of an
    // object inside a kept array, so skipping is tested at two depths as well as normal building.
    for (const auto& c : malformedTexts()) {
        refusedThroughSieve(c.text, c.label);
        refusedThroughSieve("{\"drop\":" + c.text + "}", std::string(c.label) + ", left out");
        refusedThroughSieve("{\"keep\":[{\"c\":" + c.text + "}]}", std::string(c.label) + ", left out deeper");
    }
    // Nesting counts inside what is left out too.
    const auto nested = [](int depth) {
        return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
    };
    // The surrounding object takes one level, so defaultMaxDepth - 1 arrays reach the limit
    // exactly. One more array, or a second object around the same arrays, goes one level past it.
    EXPECT_NO_THROW((void)parse("{\"drop\":" + nested(defaultMaxDepth - 1) + "}", outer));
    refusedThroughSieve("{\"drop\":" + nested(defaultMaxDepth) + "}", "one level too deep, left out");
    refusedThroughSieve("{\"drop\":{\"x\":" + nested(defaultMaxDepth - 1) + "}}", "objects too deep, left out");
}

}  // namespace
}  // namespace RavuzUzov::Json
