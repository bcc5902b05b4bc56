// Reading a stored state with its receipts and problems taken straight from the text: what the quick
// reader takes must decode to exactly the tree decoder's value, and what it gives up on
// must come out of `decodeStateText` as the tree decoder's value or the tree decoder's error.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "ProfileTestSupport.h"
#include "RacerStorage/Profile/StateTextReader.h"
#include "RacerStorage/Profile/StorageCodec.h"

namespace RacerStorage {
namespace {

using namespace ProfileTests;

// The outcome of one decoder: its value, or the text of its error.
using Outcome = std::variant<ProfileState, std::string>;

// Failures become text so that a refusal can be compared like a value. The exception's type is
// lost here: two errors count as the same if their texts agree.
Outcome treeOutcome(const std::string& text) {
    try {
        return StorageCodec::decode<ProfileState>(text);
    } catch (const std::exception& error) {
        return std::string(error.what());
    }
}

// The same for decodeStateText, which falls back to the tree decoder. quickDecodeStateText is
// tested separately, because it answers with an empty optional where it gives up.
Outcome readerOutcome(const std::string& text) {
    try {
        return decodeStateText(text);
    } catch (const std::exception& error) {
        return std::string(error.what());
    }
}

// Equal, and every date bit for bit (operator== takes -0.0 for 0.0).
void expectSameState(const ProfileState& quick, const ProfileState& tree) {
    EXPECT_TRUE(quick == tree);
    // The sizes must agree before the loop, which checks only the first iterator against its end
    // and would otherwise run the second one past its own.
    ASSERT_EQ(quick.transactions.size(), tree.transactions.size());
    for (auto a = quick.transactions.begin(), b = tree.transactions.begin(); a != quick.transactions.end(); ++a, ++b) {
        // Comparing the bits tells -0.0 from 0.0: the two differ in the sign bit alone, and a
        // reader that lost it would still pass the equality above.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(a->second.committedAt.secondsSinceReference),
                  std::bit_cast<std::uint64_t>(b->second.committedAt.secondsSinceReference));
    }
}

// A state of schema 4 whose receipts' list and problems' list are the given JSON texts.
std::string stateWithLists(const std::string& receipts, const std::string& problems = "[]") {
    // The surrounding members come from the real writer, so only the two lists are under the
    // test's control. They are spliced in as raw text, which allows lists that aren't valid JSON.
    auto text = StorageCodec::encodeValue(freshState());
    for (const auto& [member, list] : {std::pair{std::string("\"transactions\":"), receipts},
                                       std::pair{std::string("\"problems\":"), problems}}) {
        // The search relies on a fresh state having both lists empty and written without spaces.
        // If either stops being so, the helper throws instead of quietly testing an unchanged
        // state.
        const auto at = text.find(member + "[]");
        if (at == std::string::npos) throw std::logic_error("no " + member + " list in the state");
        // The 2 covers the empty brackets. For the receipts the member is 15 characters with its
        // quotes and colon, so 17 characters are replaced by the member and the new list.
        text.replace(at, member.size() + 2, member + list);
    }
    return text;
}

const std::string kID1 = "00000000-0000-4000-8000-000000000C01";
const std::string kID2 = "00000000-0000-4000-8000-000000000C02";
const std::string kProblem = "28EFE333-B266-4103-8752-6757130F9F52";
const std::string kSubmit = R"({"submitAnswer":{"answer":99,"problemID":")" + kProblem + R"("}})";

// One receipt's text; `middle` comes between the command and the command id, `members`
// replaces the deltas when given.
std::string receipt(const std::string& id, const std::string& command = kSubmit, const std::string& middle = "",
                    const std::string& deltas = R"("chargeDelta":480,"pointsDelta":960)") {
    // A text passed as `middle` has to begin with its own comma, while `deltas` has none at either
    // end. The fingerprint is no real hash of the command, and both decoders still accept the
    // receipt, so decoding doesn't check one against the other.
    return "{" + deltas + R"(,"command":)" + command + middle + R"(,"commandID":")" + id +
           R"(","committedAt":800000000.0,"fingerprint":"eacc32b3","kind":"reward","relatedID":")" + kProblem +
           R"(","revisionID":"649FF052-2051-4B19-AA95-BA6B41E7ACC7"})";
}

std::string list(const std::string& id, const std::string& receiptText) {
    // Receipts and problems are stored as one flat array in which identifiers and values
    // alternate: two receipts make four elements. The identifier thus appears twice, as the key
    // here and again inside the value.
    return "[\"" + id + "\"," + receiptText + "]";
}

// The list stands for receipts in one test and for problems in another; each test passes it to
// stateWithLists in the matching place.
struct Case {
    const char* name;
    std::string list;
    bool quick;  // whether the quick reader takes it
};

// Every row is decoded three ways: by the quick reader, by the tree decoder, and by
// decodeStateText, which joins them. The tree's outcome is the standard, whether it is a value or
// an error.
TEST(StateTextReader, TakesOurFormAndGivesUpOnEverythingElseWithTheTreesResult) {
    const std::string r1 = receipt(kID1);
    // False in the last column says only that the quick reader gives up, not that the text is bad;
    // the tree decides that. Spaces inside a buyVehicle command are accepted because such commands
    // go through the tree even on the quick path, while a space in the list itself ends it. For
    // integers the edge is exact: 9223372036854775807 is taken and 9223372036854775808 is not. The
    // repeated list closes the first one and opens a second "transactions" member behind it.
    const Case cases[] = {
        {"no receipts", "[]", true},
        {"one receipt", list(kID1, r1), true},
        {"two receipts out of order", "[\"" + kID2 + "\"," + receipt(kID2) + ",\"" + kID1 + "\"," + r1 + "]", true},
        {"members in another order",
         list(kID1, R"({"revisionID":"649FF052-2051-4B19-AA95-BA6B41E7ACC7","kind":"k","fingerprint":"f",)"
                    R"("committedAt":1,"commandID":")" + kID1 +
                        R"(","command":{"submitAnswer":{"problemID":")" + kProblem +
                        R"(","answer":-7}},"pointsDelta":0,"chargeDelta":0})"),
         true},
        {"practice commands",
         "[\"" + kID1 + "\"," +
             receipt(kID1, R"({"nextProblem":{"_0":{"operation":"division","level":"easy"}}})") + ",\"" + kID2 +
             "\"," + receipt(kID2, R"({"showAnswer":{"problemID":")" + kProblem + "\"}}") + "]",
         true},
        {"other commands through the tree",
         "[\"" + kID1 + "\"," + receipt(kID1, R"({"buyVehicle": {"_0" : "rugged"}})") + ",\"" + kID2 + "\"," +
             receipt(kID2, R"({"buyItems":{"_0":{"nitro":2,"magnet":1}}})", R"(,"itemsDelta":{"nitro":2,"magnet":-1})") +
             "]",
         true},
        {"empty items and lower-case identifiers",
         list("00000000-0000-4000-8000-00000000000a", receipt("00000000-0000-4000-8000-00000000000a", kSubmit,
                                                               R"(,"itemsDelta":{})")),
         true},
        {"integers at the 64-bit limits",
         list(kID1, receipt(kID1, kSubmit, "",
                            R"("chargeDelta":-9223372036854775808,"pointsDelta":9223372036854775807)")),
         true},
        {"minus zero integer", list(kID1, receipt(kID1, kSubmit, "", R"("chargeDelta":-0,"pointsDelta":0)")), true},

        // Given up on, the tree takes it.
        {"unknown member", list(kID1, receipt(kID1, kSubmit, R"(,"note":[1,{"a":null}])")), false},
        {"repeated member", list(kID1, receipt(kID1, kSubmit, R"(,"kind":"second")")), false},
        {"optional member null", list(kID1, receipt(kID1, kSubmit, R"(,"itemsDelta":null)")), false},
        {"escape in a string", list(kID1, receipt(kID1, R"({"buyVehicle":{"_0":"a\"b"}})", R"(,"itemsDelta":{"n\u00e9":1})")),
         false},
        {"escaped text in a string", list(kID1, R"({"chargeDelta":0,"command":)" + kSubmit + R"(,"commandID":")" + kID1 +
                                                    R"(","committedAt":0,"fingerprint":"\n\ud83d\ude00","kind":"\/",)"
                                                    R"("pointsDelta":0,"revisionID":")" + kID2 + "\"}"),
         false},
        {"non-ASCII text", list(kID1, receipt(kID1, kSubmit, ",\"itemsDelta\":{\"n\xc3\xa9\":1}")), false},
        {"whitespace", "[ \"" + kID1 + "\"," + r1 + "]", false},
        {"repeated receipts' list", "[],\"transactions\":" + list(kID1, r1), false},
        {"extra member beside the command", list(kID1, receipt(kID1, R"({"submitAnswer":{"answer":1,"problemID":")" +
                                                                        kProblem + R"("},"x":1})")),
         false},

        // Given up on, the tree refuses it with its own error.
        {"missing member", list(kID1, R"({"chargeDelta":0,"command":)" + kSubmit + R"(,"commandID":")" + kID1 +
                                          R"(","committedAt":0,"fingerprint":"f","pointsDelta":0,"revisionID":")" +
                                          kID2 + "\"}"),
         false},
        {"text for an integer", list(kID1, receipt(kID1, kSubmit, "", R"("chargeDelta":"5","pointsDelta":0)")), false},
        {"real for an integer", list(kID1, receipt(kID1, kSubmit, "", R"("chargeDelta":1.0,"pointsDelta":0)")), false},
        {"integer past the top", list(kID1, receipt(kID1, kSubmit, "", R"("chargeDelta":9223372036854775808,"pointsDelta":0)")),
         false},
        {"integer past the bottom",
         list(kID1, receipt(kID1, kSubmit, "", R"("chargeDelta":-9223372036854775809,"pointsDelta":0)")), false},
        {"leading zero", list(kID1, receipt(kID1, kSubmit, "", R"("chargeDelta":01,"pointsDelta":0)")), false},
        {"boolean answer", list(kID1, receipt(kID1, R"({"submitAnswer":{"answer":true,"problemID":")" + kProblem + "\"}}")),
         false},
        {"answer missing", list(kID1, receipt(kID1, R"({"submitAnswer":{"problemID":")" + kProblem + "\"}}")), false},
        {"unknown level", list(kID1, receipt(kID1, R"({"nextProblem":{"_0":{"level":"hard","operation":"addition"}}})")),
         false},
        {"unknown command", list(kID1, receipt(kID1, R"({"fly":{}})")), false},
        {"not an identifier", list("C01", receipt(kID1)), false},
        {"repeated command id", "[\"" + kID1 + "\"," + r1 + ",\"" + kID1 + "\"," + r1 + "]", false},
        {"odd list", "[\"" + kID1 + "\"]", false},
        {"list of the wrong kind", "{}", false},
        {"malformed receipt", list(kID1, r1.substr(0, r1.size() - 1) + ",}"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto text = stateWithLists(c.list);
        const auto quick = quickDecodeStateText(text);
        // Both directions count: taking a text marked false fails just as giving up on one marked
        // true does. A change to what the quick reader accepts therefore has to be made in the
        // table too.
        EXPECT_EQ(quick.has_value(), c.quick);
        const auto tree = treeOutcome(text);
        if (quick) {
            // Whatever the quick reader takes, the tree must take as well. The error text after <<
            // is fetched only when the assertion fails, which is exactly when the variant holds a
            // string.
            ASSERT_TRUE(std::holds_alternative<ProfileState>(tree)) << std::get<std::string>(tree);
            expectSameState(*quick, std::get<ProfileState>(tree));
        }
        const auto outcome = readerOutcome(text);
        // Equal indexes mean that both gave a value or both gave an error. The test has to stop
        // here otherwise, since the branches below read both variants as the same type.
        ASSERT_EQ(outcome.index(), tree.index());
        if (std::holds_alternative<std::string>(tree)) {
            EXPECT_EQ(std::get<std::string>(outcome), std::get<std::string>(tree));
        } else {
            expectSameState(std::get<ProfileState>(outcome), std::get<ProfileState>(tree));
        }
    }
}

// What our writer stores for a played racer is taken whole: problems in every phase and
// receipts of practice and of other commands, with and without their optional members.
TEST(StateTextReader, OurWritersTextIsTaken) {
    using RavuzUzov::EffortLevel;
    using RavuzUzov::MathOperation;
    // The three problems are left in different phases: one untouched, one answered wrongly and
    // then shown, and one wrong at first, then solved and its reward taken.
    ProfileState state = freshState();
    auto open = state.generator.issue(MathOperation::addition, EffortLevel::easy, state.settings.multiplier);
    auto shown = state.generator.issue(MathOperation::subtraction, EffortLevel::medium, state.settings.multiplier);
    (void)shown.submit(shown.fact().answer() + 1);
    (void)shown.revealAnswer();
    auto rewarded = state.generator.issue(MathOperation::division, EffortLevel::difficult, state.settings.multiplier);
    (void)rewarded.submit(rewarded.fact().answer() + 1);
    (void)rewarded.submit(rewarded.fact().answer());
    // Taking the reward changes the attempt, so this is a step of the preparation as well as a
    // check: without it the stored problem would not be in the rewarded phase.
    ASSERT_TRUE(rewarded.takeReward());
    // The map receives copies, so this must come after the submissions; later changes to the local
    // attempts would not reach the state.
    for (const auto& attempt : {open, shown, rewarded}) state.problems[attempt.id()] = attempt;
    addReceipt(state, uuid(0x11), ProfileCommand::NextProblem{open.fact().selection()}, "nextProblem").relatedID =
        open.id().text();
    // The eighth of a second is exact in binary, so the date has a fraction and still no rounding
    // of its own.
    addReceipt(state, uuid(0x12), ProfileCommand::SubmitAnswer{rewarded.id(), rewarded.fact().answer()}, "reward", 960,
               480, Timestamp{800'000'000.125});
    addReceipt(state, uuid(0x13), ProfileCommand::ShowAnswer{shown.id()}, "showAnswer");
    // A date of minus zero checks that the sign gets through the text. Only the bitwise comparison
    // in expectSameState can see it, not the plain equality at the end.
    addReceipt(state, uuid(0x14), ProfileCommand::BuyItems{{{"nitro", 2}}}, "buyItems", -40, 0, Timestamp{-0.0},
               std::map<std::string, std::int64_t>{{"nitro", 2}});
    addReceipt(state, uuid(0x15), ProfileCommand::UpdateSettings{settings()}, "updateSettings");

    const auto text = StorageCodec::encodeValue(state);
    const auto quick = quickDecodeStateText(text);
    // Stops the test before the optional is read, because an empty one must not be dereferenced
    // below.
    ASSERT_TRUE(quick.has_value());
    EXPECT_EQ(quick->problems.size(), 3u);
    EXPECT_EQ(quick->transactions.size(), 5u);
    expectSameState(*quick, std::get<ProfileState>(treeOutcome(text)));
    // Comparing with the state that was written, and not only with the tree's result, also catches
    // a mistake that both decoders share.
    EXPECT_TRUE(*quick == state);
}

// One problem's text with the given members replacing the solved-on-the-second-try ones.
std::string problem(const std::string& id, const std::string& phase = R"("firstAttemptCorrect":false,"hasShownAnswer":false,"isCompleted":true,"rewardConsumed":true)",
                    const std::string& settings = R"({"level":"difficult","multiplier":{"quarterUnits":6},"rulesVersion":1})",
                    const std::string& count = "2") {
    // The fact is fixed at 19 + 36 on the difficult level, so a row that passes other reward
    // settings has to keep that level unless it means to be refused. The phase text brings its own
    // commas between members but none at its ends.
    return R"({"fact":{"contentVersion":1,"level":"difficult","lhs":19,"operation":"addition","rhs":36},)" + phase +
           R"(,"id":")" + id + R"(","rewardSettings":)" + settings + R"(,"submissionCount":)" + count + "}";
}

TEST(StateTextReader, ProblemsAreBuiltByTheirOwnChecksOrLeftToTheTree) {
    // An unanswered problem has no firstAttemptCorrect at all; after a wrong answer the member is
    // there and false. The flags must also fit the count: the open form goes with 0 submissions
    // and the retrying form with at least 1.
    const std::string open = R"("hasShownAnswer":false,"isCompleted":false,"rewardConsumed":false)";
    const std::string retrying = R"("firstAttemptCorrect":false,)" + open;
    // The retrying flags with a count of 0 describe a wrong first answer that was not submitted,
    // so both decoders refuse them. The count is an unsigned 64-bit number: 18446744073709551615
    // is taken, while -1 and 1.0 are not. The multiplier keeps the range of the settings, so 12
    // quarters pass and 13 fail, and the fact's level has to equal that of the reward settings.
    const Case cases[] = {
        {"solved on the second try", list(kProblem, problem(kProblem)), true},
        {"unanswered", list(kProblem, problem(kProblem, open, R"({"level":"difficult","multiplier":{"quarterUnits":6},"rulesVersion":1})", "0")), true},
        {"retrying at the top of the count",
         list(kProblem, problem(kProblem, retrying, R"({"rulesVersion":1,"multiplier":{"quarterUnits":12},"level":"difficult"})",
                                "18446744073709551615")),
         true},
        {"members in another order",
         list(kProblem, R"({"submissionCount":0,"rewardSettings":{"rulesVersion":1,"multiplier":{"quarterUnits":4},)"
                        R"("level":"easy"},"rewardConsumed":false,"isCompleted":false,"id":")" + kProblem +
                            R"(","hasShownAnswer":false,"fact":{"rhs":2,"operation":"addition","lhs":1,"level":"easy",)"
                            R"("contentVersion":1}})"),
         true},

        // Given up on, the tree takes it.
        {"optional member null", list(kProblem, problem(kProblem, R"("firstAttemptCorrect":null,)" + open, R"({"level":"difficult","multiplier":{"quarterUnits":6},"rulesVersion":1})", "0")), false},
        {"unknown member", list(kProblem, problem(kProblem, R"("note":0,"firstAttemptCorrect":false,"hasShownAnswer":false,"isCompleted":true,"rewardConsumed":true)")), false},

        // Given up on, the tree refuses it with its own error.
        {"levels differ", list(kProblem, problem(kProblem, retrying, R"({"level":"easy","multiplier":{"quarterUnits":6},"rulesVersion":1})", "1")), false},
        {"multiplier out of range", list(kProblem, problem(kProblem, retrying, R"({"level":"difficult","multiplier":{"quarterUnits":13},"rulesVersion":1})", "1")), false},
        {"no state an attempt reaches", list(kProblem, problem(kProblem, retrying, R"({"level":"difficult","multiplier":{"quarterUnits":6},"rulesVersion":1})", "0")), false},
        {"negative count", list(kProblem, problem(kProblem, retrying, R"({"level":"difficult","multiplier":{"quarterUnits":6},"rulesVersion":1})", "-1")), false},
        {"real count", list(kProblem, problem(kProblem, retrying, R"({"level":"difficult","multiplier":{"quarterUnits":6},"rulesVersion":1})", "1.0")), false},
        {"number for a boolean", list(kProblem, problem(kProblem, R"("firstAttemptCorrect":false,"hasShownAnswer":0,"isCompleted":false,"rewardConsumed":false)")), false},
        {"repeated problem id", "[\"" + kProblem + "\"," + problem(kProblem) + ",\"" + kProblem + "\"," + problem(kProblem) + "]", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The receipt beside the problems is one the quick reader takes, so when it gives up the
        // reason lies in the problem list.
        const auto text = stateWithLists(list(kID1, receipt(kID1)), c.list);
        const auto quick = quickDecodeStateText(text);
        EXPECT_EQ(quick.has_value(), c.quick);
        const auto tree = treeOutcome(text);
        if (quick) {
            ASSERT_TRUE(std::holds_alternative<ProfileState>(tree)) << std::get<std::string>(tree);
            expectSameState(*quick, std::get<ProfileState>(tree));
            // Each row that is taken holds a single problem, so a reader that skipped the list
            // would be noticed here too.
            EXPECT_EQ(quick->problems.size(), 1u);
        }
        const auto outcome = readerOutcome(text);
        // As with the receipts, value or error has to agree before either variant is read.
        ASSERT_EQ(outcome.index(), tree.index());
        if (std::holds_alternative<std::string>(tree)) {
            EXPECT_EQ(std::get<std::string>(outcome), std::get<std::string>(tree));
        } else {
            expectSameState(std::get<ProfileState>(outcome), std::get<ProfileState>(tree));
        }
    }
}

// Dates are read as the tree reads any number: integers through the 64-bit integer the
// parser makes of them, reals rounded from their text; others are left to the tree.
TEST(StateTextReader, DatesAreTheTreesNumbers) {
    // The largest unsigned value, 18446744073709551615, still fits a 64-bit integer and is taken;
    // one more is left to the tree. "-0" has no fraction, so it passes through an integer, which
    // has no negative zero, while "-0.0" is a real and keeps its sign. 1e-400 and 1e400 lie below
    // and above what a double can hold. "-", "1." and ".5" are not numbers in JSON at all.
    const struct {
        const char* literal;
        bool quick;
    } dates[] = {
        {"800000000.25", true},   {"1E-7", true},  {"-0.0", true},  {"-0", true},
        {"18446744073709551615", true}, {"-9223372036854775808", true}, {"2.5e+3", true},
        {"18446744073709551616", false}, {"1e-400", false}, {"1e400", false}, {"-", false}, {"1.", false},
        {".5", false}, {"null", false}, {"\"0\"", false},
    };
    for (const auto& date : dates) {
        SCOPED_TRACE(date.literal);
        // The receipt is spelled out here because receipt() writes a fixed date. The literal goes
        // in without quotes, so the row with its own quotes yields a JSON string.
        const auto text = stateWithLists(list(
            kID1, R"({"chargeDelta":0,"command":)" + kSubmit + R"(,"commandID":")" + kID1 + R"(","committedAt":)" +
                      date.literal + R"(,"fingerprint":"f","kind":"k","pointsDelta":0,"revisionID":")" + kID2 + "\"}"));
        const auto quick = quickDecodeStateText(text);
        EXPECT_EQ(quick.has_value(), date.quick);
        const auto tree = treeOutcome(text);
        // If the tree refused a date the quick reader had taken, std::get would throw and fail the
        // test, so no separate check is needed.
        if (quick) expectSameState(*quick, std::get<ProfileState>(tree));
        const auto outcome = readerOutcome(text);
        ASSERT_EQ(outcome.index(), tree.index());
        if (std::holds_alternative<std::string>(tree)) {
            EXPECT_EQ(std::get<std::string>(outcome), std::get<std::string>(tree));
        }
    }
}

// A command alone, as the ledger stores it: the commands of practice in our writer's form
// are taken and are the tree's commands; any other command, form or text is left to the
// tree, which may take it or refuse it.
TEST(StateTextReader, ACommandAloneIsTakenOnlyInOurFormOfPractice) {
    const std::string problemID = R"("problemID":")" + kProblem + "\"";
    const std::pair<std::string, bool> cases[] = {
        {kSubmit, true},
        {R"({"submitAnswer":{)" + problemID + R"(,"answer":-9223372036854775808}})", true},
        {R"({"nextProblem":{"_0":{"level":"difficult","operation":"multiplication"}}})", true},
        {R"({"showAnswer":{)" + problemID + "}}", true},
        {StorageCodec::encodeValue(ProfileCommand{ProfileCommand::SelectVehicle{"zip"}}), false},
        {R"({"buyItems":{"_0":{"nitro":2}}})", false},
        {" " + kSubmit, false},
        {kSubmit + " ", false},
        {kSubmit + "{}", false},
        {R"({"submitAnswer":{"answer":1,"answer":2,)" + problemID + "}}", false},
        {R"({"submitAnswer":{"answer":1,)" + problemID + R"(},"x":1})", false},
        {R"({"submitAnswer":{"answer":1.0,)" + problemID + "}}", false},
        {R"({"showAnswer":{"problemID":"not an id"}})", false},
        {R"({"showAnswer":{"problemID":"28EFE333-B266-4103-8752-6757130F9F5\u0032"}})", false},
        {R"({"nextProblem":{"_0":{"level":"hard","operation":"addition"}}})", false},
        {R"({"fly":{}})", false},
        {kSubmit.substr(0, kSubmit.size() - 1), false},
        {"", false},
    };
    for (const auto& [text, taken] : cases) {
        SCOPED_TRACE(text);
        const auto quick = quickDecodeCommandText(text);
        EXPECT_EQ(quick.has_value(), taken);
        if (quick) {
            // The tree is asked only about texts that were taken, because it throws on some of the
            // others, such as the unknown command or the empty text.
            EXPECT_EQ(*quick, StorageCodec::decode<ProfileCommand>(text));
        }
    }
}

// A stored state cut anywhere in or after its problems: the tree's error, never a value.
TEST(StateTextReader, CutTextGetsTheTreesError) {
    // Both lists are filled, so the cuts fall inside real receipts and problems, among them
    // identifiers, numbers and nested objects.
    const auto whole =
        stateWithLists(list(kID1, receipt(kID1, kSubmit, R"(,"itemsDelta":{"nitro":2})")), list(kProblem, problem(kProblem)));
    const auto from = whole.find("\"problems\"");
    // The first cut ends just before the problems member, and the condition keeps the complete
    // text out. Any shorter text lacks the closing brace of the outermost object, so no cut can be
    // valid JSON. Steps of 7 keep the number of decodings small while the cuts still land at
    // varying places within the members.
    for (std::size_t length = from; length < whole.size(); length += 7) {
        const auto text = whole.substr(0, length);
        // The quick reader has to notice the missing end even when both lists were already read in
        // full, so it may not return a state before it has reached the end of the text.
        EXPECT_FALSE(quickDecodeStateText(text).has_value()) << length;
        const auto tree = treeOutcome(text);
        ASSERT_TRUE(std::holds_alternative<std::string>(tree));
        // Reading the string throws if decodeStateText returned a state, so this line checks that
        // it failed and that it failed with the tree's wording.
        EXPECT_EQ(std::get<std::string>(readerOutcome(text)), std::get<std::string>(tree)) << length;
    }
}

}  // namespace
}  // namespace RacerStorage
