// Validation of the race input records, the error's textual form and the outcome rule.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Base/QuotedLiteral.h"
#include "RavuzUzov/Race/RaceOutcome.h"
#include "RavuzUzov/Race/RaceRecords.h"
#include "RaceTestSupport.h"

namespace RavuzUzov {
namespace {

using namespace RaceTests;
using Error = RaceSimulationError;

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

// Runs f and returns the race error it throws, or nullopt if it throws nothing. Another exception
// type escapes and fails the test. The optional compares directly with an Error, so one EXPECT_EQ
// covers both "no error" and "wrong error".
template <class F>
std::optional<Error> errorOf(F&& f) {
    try {
        f();
    } catch (const Error& error) {
        return error;
    }
    return std::nullopt;
}

// An identifier needs at least one character that is not whitespace and at most 128 bytes.
// Trimming serves the blank test alone: two spaces, 125 letters and two spaces make 129 bytes and
// fail, though the trimmed text would fit. The error carries the label passed in, not the
// identifier.
TEST(RaceIdentifierRule, BoundsTrimmingAndLabel) {
    struct Case { std::string identifier; bool valid; };
    const std::string threeByte = "\xE2\x82\xAC";  // one 3-byte character
    std::string fortyThree;
    // 43 characters of 3 bytes make 129 bytes, one over the limit, so a rule that counted
    // characters would wrongly pass this.
    for (int i = 0; i < 43; ++i) fortyThree += threeByte;
    const Case cases[] = {
        {std::string(128, 'a'), true},
        {std::string(129, 'a'), false},
        {fortyThree, false},  // 129 bytes in 43 characters
        {"", false},
        {" \t\n ", false},
        {"\u2028\u00A0\u0085", false},
        {"  a  ", true},
        {"  " + std::string(124, 'a') + "  ", true},  // the spaces count toward 128 bytes
        {"  " + std::string(125, 'a') + "  ", false},
    };
    for (const auto& c : cases) {
        const auto error = errorOf([&] { validateIdentifier(c.identifier, "event"); });
        if (c.valid) {
            EXPECT_FALSE(error) << c.identifier;
        } else {
            EXPECT_EQ(error, Error::invalidIdentifier("event")) << c.identifier;
        }
    }
}

TEST(RaceValidation, StatisticsReportTheFirstBadRatingByName) {
    struct Case { VehicleStatistics statistics; std::optional<Error> error; };
    // Ratings run from 0 to 100 with both ends allowed, and -0.0 counts as 0. They are checked in
    // the order speed, acceleration, handling, ruggedness, so the last row names speed although
    // acceleration is NaN. NaN compares false with everything, so the check has to ask whether a
    // value is inside the range, not whether it is outside.
    const Case cases[] = {
        {{0, -0.0, 100, 50}, std::nullopt},
        {{100.0000001, 50, 50, 50}, Error::invalidStatistic("speed")},
        {{50, -0.0001, 50, 50}, Error::invalidStatistic("acceleration")},
        {{50, 50, kInf, 50}, Error::invalidStatistic("handling")},
        {{50, 50, 50, kNaN}, Error::invalidStatistic("ruggedness")},
        {{-1, kNaN, 50, 50}, Error::invalidStatistic("speed")},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf([&] { c.statistics.validate(); }), c.error);
}

TEST(RaceValidation, SectionRanges) {
    struct Case { CourseSection section; bool valid; };
    // Length runs from 0.001 to 5000, and the other two values from 0 to 1, ends included.
    const Case cases[] = {
        {section("s", 0.001), true}, {section("s", 5000, 1, 1), true}, {section("s", 10, 0, 0), true},
        {section("s", 0.0009), false}, {section("s", 5000.5), false}, {section("s", kNaN), false},
        {section("s", 10, 1.01, 0), false}, {section("s", 10, 0, -0.1), false}, {section("s", 10, 0, kInf), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorOf([&] { c.section.validate(); }),
                  c.valid ? std::nullopt : std::optional<Error>(Error::invalidSection("s")));
    }
    // A blank id is reported as an identifier error, not as an invalid section.
    EXPECT_EQ(errorOf([] { section(" ", 10).validate(); }), Error::invalidIdentifier("section"));
}

TEST(RaceValidation, CourseRuleOrder) {
    std::vector<CourseSection> many;
    for (int i = 0; i < 129; ++i) many.push_back(section("s" + std::to_string(i), 1));
    // The first 128 of the 129 sections: the largest count allowed, while the full list is one too
    // many.
    auto full = course({many.begin(), many.begin() + 128});
    EXPECT_FALSE(errorOf([&] { full.validate(); }));
    EXPECT_EQ(errorOf([&] { course(many).validate(); }), Error::invalidCourse("meadow"));
    EXPECT_EQ(errorOf([] { course({}).validate(); }), Error::invalidCourse("meadow"));

    // A duplicate is reported at its second occurrence, after that section's own checks.
    EXPECT_EQ(errorOf([] { course({section("a", 1), section("b", 1), section("a", 1)}).validate(); }),
              Error::invalidCourse("meadow"));
    // The second section breaks two rules at once, a repeated id and a zero length; its own length
    // error wins.
    EXPECT_EQ(errorOf([] { course({section("a", 1), section("a", 0)}).validate(); }), Error::invalidSection("a"));

    // The version comes before any section.
    auto badVersion = course({section("a", 0)});
    badVersion.version = 0;
    EXPECT_EQ(errorOf([&] { badVersion.validate(); }), Error::invalidVersion("course"));
    EXPECT_EQ(errorOf([] { course({section("a", 1)}, "").validate(); }), Error::invalidIdentifier("course"));

    // Total length: exactly 10000 passes, just above fails.
    EXPECT_FALSE(errorOf([] { course({section("a", 5000), section("b", 5000)}).validate(); }));
    EXPECT_EQ(errorOf([] { course({section("a", 5000), section("b", 5000), section("c", 0.001)}).validate(); }),
              Error::invalidCourse("meadow"));
}

// Floating-point addition is not associative: left to right gives 0.6000000000000001, while 0.1 +
// 0.5 gives 0.6. Section ends are running sums in the same order, so another order could put the
// course length an ulp away from the last section's end.
TEST(RaceValidation, CourseLengthAddsLeftToRight) {
    const auto c = course({section("a", 0.1), section("b", 0.2), section("c", 0.3)});
    const double expected = ((0.0 + 0.1) + 0.2) + 0.3;
    EXPECT_EQ(c.length(), expected);
    EXPECT_NE(c.length(), 0.1 + (0.2 + 0.3));  // the order is visible in the last bit
}

TEST(RaceValidation, ModifierRangesAreClosed) {
    struct Case { RaceModifiers modifiers; bool valid; };
    // The limits are -0.015 to 0.165 for launch, 0 to 0.5 for corner and rough, 0 to 0.03 for
    // floor and 0 to 0.002 for straight. The yes-or-no form and the throwing form have to agree on
    // every row. The error names no field.
    const Case cases[] = {
        {{}, true},
        {{-0.015, 0.5, 0.5, 0.03, 0.002}, true},
        {{0.165, 0, 0, 0, 0}, true},
        {{-0.0151, 0, 0, 0, 0}, false},
        {{0, 0.51, 0, 0, 0}, false},
        {{0, 0, -0.01, 0, 0}, false},
        {{0, 0, 0, 0.031, 0}, false},
        {{0, 0, 0, 0, 0.0021}, false},
        {{0, 0, 0, 0, kNaN}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.modifiers.isWithinItemLimits(), c.valid);
        EXPECT_EQ(errorOf([&] { c.modifiers.validate(); }),
                  c.valid ? std::nullopt : std::optional<Error>(Error::invalidModifiers()));
    }
}

TEST(RaceValidation, ModifierNeutralityAndSums) {
    EXPECT_TRUE((RaceModifiers{-0.0, -0.0, -0.0, -0.0, -0.0}.isNeutral()));
    // NaN is not zero, so it must not pass as neutral.
    EXPECT_FALSE((RaceModifiers{0, 0, kNaN, 0, 0}.isNeutral()));
    EXPECT_FALSE((RaceModifiers{0, 0, 0, 0, 0.001}.isNeutral()));
    const RaceModifiers a{0.1, 0.2, 0.3, 0.01, 0.001};
    // The expected values are written as sums because 0.1 + 0.05 comes out as 0.15000000000000002,
    // not as the literal 0.15. Doubling 0.01 and 0.001 is exact, so plain literals do there.
    EXPECT_EQ(a.combined({0.05, 0.1, 0.1, 0.01, 0.001}), (RaceModifiers{0.1 + 0.05, 0.2 + 0.1, 0.3 + 0.1, 0.02, 0.002}));
}

TEST(RaceValidation, ParticipantRule) {
    auto p = participant();
    p.configurationID = "";
    EXPECT_EQ(errorOf([&] { p.validate(); }), Error::invalidIdentifier("configuration"));
    // Starts again from a good participant so that one fault at a time is present.
    p = participant();
    p.vehicleID = "\n";
    EXPECT_EQ(errorOf([&] { p.validate(); }), Error::invalidIdentifier("vehicle"));
    p = participant();
    p.version = 0;
    EXPECT_EQ(errorOf([&] { p.validate(); }), Error::invalidVersion("participant"));

    struct LevelCase { std::optional<std::int64_t> level; bool valid; };
    // A level is optional, and when given it lies in 1 to 1,000,000. A bad one is reported as
    // invalidModifiers, not with a kind of its own.
    for (const auto& c : {LevelCase{std::nullopt, true}, LevelCase{1, true}, LevelCase{1'000'000, true},
                          LevelCase{0, false}, LevelCase{1'000'001, false}}) {
        const auto q = participant().replacingModifiers(RaceModifiers{}, c.level);
        EXPECT_EQ(errorOf([&] { q.validate(); }),
                  c.valid ? std::nullopt : std::optional<Error>(Error::invalidModifiers()));
    }
    // The level is valid here, so the launch value above 0.165 causes the error.
    EXPECT_EQ(errorOf([] { participant().replacingModifiers(RaceModifiers{0.2, 0, 0, 0, 0}, 3).validate(); }),
              Error::invalidModifiers());
    // A level alone gives no advantage: without modifiers the effective ones are all zero.
    EXPECT_EQ(participant().replacingModifiers(std::nullopt, 4).effectiveModifiers(), RaceModifiers{});
}

// Checks run in the order event id, attempt id, content version, rules version, course,
// participants, then the version 1 modifier rule. A fault is repaired before the next one is
// planted, except where two are present to show which is reported.
TEST(RaceValidation, AttemptRuleOrder) {
    auto a = attempt(course({section("a", 100)}));
    EXPECT_FALSE(errorOf([&] { a.validate(); }));

    a.eventID = "";
    EXPECT_EQ(errorOf([&] { a.validate(); }), Error::invalidIdentifier("event"));
    a.eventID = "event";
    a.id = std::string(129, 'x');
    EXPECT_EQ(errorOf([&] { a.validate(); }), Error::invalidIdentifier("attempt"));
    a.id = "attempt";

    a.contentVersion = 0;
    a.rulesVersion = 9;
    // Both versions are wrong at this point, and the content version is reported first.
    EXPECT_EQ(errorOf([&] { a.validate(); }), Error::invalidVersion("content"));
    a.contentVersion = 1;
    EXPECT_EQ(errorOf([&] { a.validate(); }), Error::unsupportedRulesVersion(9));
    a.rulesVersion = 1;

    // Rules version 1 refuses any modifiers or level, even neutral ones; version 2 takes them.
    auto neutralRival = a;
    neutralRival.rival.modifiers = RaceModifiers{};
    auto levelledPlayer = a;
    levelledPlayer.player.level = 5;
    // Pointers, so that the change to version 2 reaches the named copies. It outlasts the loop,
    // which is why badStatistics, copied from levelledPlayer below, sets the version back to 1.
    for (auto* candidate : {&neutralRival, &levelledPlayer}) {
        EXPECT_EQ(errorOf([&] { candidate->validate(); }), Error::invalidModifiers());
        candidate->rulesVersion = 2;
        EXPECT_FALSE(errorOf([&] { candidate->validate(); }));
    }

    // The participants' own checks come before the rules-1 modifier check.
    auto badStatistics = levelledPlayer;
    badStatistics.rulesVersion = 1;
    // Two faults now: a speed of 101 and a level under version 1.
    badStatistics.player.statistics.speed = 101;
    EXPECT_EQ(errorOf([&] { badStatistics.validate(); }), Error::invalidStatistic("speed"));

    // The course comes before the participants.
    auto badCourse = badStatistics;
    // A third fault on top of those two; the empty course is reported before either.
    badCourse.course.sections.clear();
    EXPECT_EQ(errorOf([&] { badCourse.validate(); }), Error::invalidCourse("meadow"));

    // The seed has no forbidden range: the largest 64-bit value validates too.
    a.seed = std::numeric_limits<std::uint64_t>::max();
    EXPECT_FALSE(errorOf([&] { a.validate(); }));
}

// Text payloads are written in double quotes with backslash escapes (quotedLiteral), so
// catalogue reports read the same everywhere.
TEST(RaceSimulationErrorText, QuotedLiteralEscapes) {
    const struct {
        std::string_view text;
        std::string_view literal;
    } cases[] = {
        {"", R"("")"},
        {"it's", R"("it\'s")"},
        {"\x1B[0m\x7F", R"("\u{1B}[0m\u{7F}")"},
        {std::string_view("\r\0", 2), R"("\r\0")"},
        // Non-ASCII stays as it is, a combining mark after a letter included.
        {"caf\xC3\xA9 e\xCC\x81 \xF0\x9F\x8F\x81", "\"caf\xC3\xA9 e\xCC\x81 \xF0\x9F\x8F\x81\""},
        // A combining mark right after the opening quote or an escape would join it.
        {"\xCC\x81x", R"("\u{0301}x")"},
        {"\n\xCC\x81", R"("\n\u{0301}")"},
        // A prepended mark at the end would take in the closing quote, and so would one
        // before it take in the first one's escape.
        {"x\xD8\x80", R"("x\u{0600}")"},
        {"x\xD8\x80\xD8\x80", R"("x\u{0600}\u{0600}")"},
        {"\xD8\x80x", "\"\xD8\x80x\""},
        // A byte that is not UTF-8 passes through unchanged.
        {"a\xFF" "b", "\"a\xFF" "b\""},
    };
    // The string is built from the view, so its length is kept and the embedded NUL survives.
    for (const auto& c : cases) EXPECT_EQ(quotedLiteral(std::string(c.text)), c.literal) << c.literal;
}

TEST(RaceSimulationErrorText, TextualForm) {
    EXPECT_EQ(Error::invalidIdentifier("course").description(), "invalidIdentifier(\"course\")");
    EXPECT_EQ(Error::unsupportedRulesVersion(3).description(), "unsupportedRulesVersion(3)");
    EXPECT_EQ(Error::unsupportedRulesVersion(-42).description(), "unsupportedRulesVersion(-42)");
    EXPECT_EQ(Error::invalidModifiers().description(), "invalidModifiers");
    EXPECT_EQ(Error::numericalLimit().description(), "numericalLimit");
    EXPECT_EQ(Error::invalidSection("a\"b\\c\nd\te\x01\xC3\xA9").description(),
              "invalidSection(\"a\\\"b\\\\c\\nd\\te\\u{01}\xC3\xA9\")");
    // what() carries the same text as description().
    EXPECT_STREQ(Error::invalidCourse("x").what(), "invalidCourse(\"x\")");
    // Equality takes in both the kind and the payload.
    EXPECT_NE(Error::invalidCourse("x"), Error::invalidSection("x"));
    EXPECT_NE(Error::invalidCourse("x"), Error::invalidCourse("y"));

    // Every case has a name of its own, read back as that case.
    for (int k = 0; k <= static_cast<int>(Error::Kind::numericalLimit); ++k) {
        const auto kind = static_cast<Error::Kind>(k);
        EXPECT_EQ(Json::enumFromRaw<Error::Kind>(Error::caseName(kind)), kind) << Error::caseName(kind);
    }
}

// A margin below 0.01 is a tie and one of 0.01 or more is a win for the smaller time. Times such
// as 30.01 are not exact in binary, so the rule allows a few ulps in favour of a win.
TEST(RaceOutcomeRule, TieWindowWithUlpTolerance) {
    struct Case { double player; double rival; RaceOutcome outcome; };
    const Case cases[] = {
        {0, 0, RaceOutcome::tie},
        {0, 0.005, RaceOutcome::tie},
        {-0.0, 0.0, RaceOutcome::tie},
        {10, 10.02, RaceOutcome::playerWin},
        {10.02, 10, RaceOutcome::rivalWin},
        {30, 30.0099, RaceOutcome::tie},
        {30, 30.01, RaceOutcome::playerWin},  // the computed margin lies just above 0.01
        {30.01, 30, RaceOutcome::rivalWin},
        {1, 1.01, RaceOutcome::playerWin},
        {4999.99, 5000, RaceOutcome::playerWin},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decideRaceOutcome(c.player, c.rival), c.outcome) << c.player << " " << c.rival;
    }
    // A margin that computes to just under 0.01 is still a win once the few-ulp window
    // is taken off: 0.01 - 1 ulp at the times involved.
    const double p = 2;
    // One ulp below 2.01 leaves a margin of about 0.0099999999999993. An ulp between 2 and 4 is
    // 2^-51, about 4.4e-16, so adding four of them, about 1.8e-15, lifts the margin over 0.01. The
    // two assertions confirm that the pair really falls in that narrow gap before the outcome is
    // tested.
    const double r = std::nextafter(p + 0.01, 0.0);
    ASSERT_LT(std::fabs(p - r), 0.01);
    ASSERT_GE(std::fabs(p - r) + 4 * unitInLastPlace(r), 0.01);
    EXPECT_EQ(decideRaceOutcome(p, r), RaceOutcome::playerWin);
}

TEST(RaceOutcomeRule, BadFinishTimes) {
    // A finish time has to be finite and not negative. Each bad value is tried on both sides, with
    // a good time of 10 on the other.
    for (const double bad : {kInf, -kInf, kNaN, -0.5}) {
        EXPECT_EQ(errorOf([&] { decideRaceOutcome(bad, 10); }), Error::invalidFinishTime());
        EXPECT_EQ(errorOf([&] { decideRaceOutcome(10, bad); }), Error::invalidFinishTime());
    }
}

TEST(RaceOutcomeRule, UlpAndText) {
    // The spacing depends on the power of two below the value: 1.5 shares that of 1.0, while 30
    // lies between 16 and 32 and gets 2^4 * 2^-52 = 2^-48. At zero and among the subnormals it
    // stays at the smallest subnormal.
    EXPECT_EQ(unitInLastPlace(1.0), 0x1.0p-52);
    EXPECT_EQ(unitInLastPlace(1.5), 0x1.0p-52);
    EXPECT_EQ(unitInLastPlace(30.0), 0x1.0p-48);
    EXPECT_EQ(unitInLastPlace(0.0), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(unitInLastPlace(std::numeric_limits<double>::denorm_min() * 3), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(unitInLastPlace(std::numeric_limits<double>::min()), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(unitInLastPlace(0x1.0p-1000), 0x1.0p-1052);

    // Names match by exact case, and unknown text gives nullopt instead of an exception.
    EXPECT_EQ(raceOutcomeFromText("tie"), RaceOutcome::tie);
    EXPECT_EQ(raceOutcomeFromText("playerWin"), RaceOutcome::playerWin);
    EXPECT_EQ(raceOutcomeFromText("PlayerWin"), std::nullopt);
    EXPECT_EQ(raceOutcomeFromText("Tie"), std::nullopt);
    EXPECT_EQ(raceOutcomeText(RaceOutcome::rivalWin), "rivalWin");
    // An outcome hashes as its text does, so the hash follows the name and not the enum's number.
    EXPECT_EQ(std::hash<RaceOutcome>{}(RaceOutcome::tie), std::hash<std::string_view>{}("tie"));
}

}  // namespace
}  // namespace RavuzUzov
