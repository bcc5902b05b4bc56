/*
 * Presses practice keys on a bare RacerShellModel, with a profile but no session, and compares the
 * stored drafts. A draft is kept under the racer and the problem together, and having no draft
 * means having no entry. Keys take effect only for the racer on screen and that racer's open
 * current problem, so setProfile has to come before the presses.
 */
#include "RacerUI/Shell/RacerShellModel.h"

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "RacerUI/Practice/PracticeModel.h"

namespace RacerUI {
namespace {

using namespace ShellTests;
using RavuzUzov::EffortLevel;
using RavuzUzov::MathOperation;
using RavuzUzov::RacerTheme;
using Key = RacerPracticeKey;

// A racer whose current problem is 3 + 4, with a finished problem beside it.
RacerStorage::ProfileState racerWithProblem(int id, const std::string& name = "Mia") {
    auto state = racer(id, name);
    // The first argument becomes the problem's ID, which the tests address as uuid(7); the
    // finished one is uuid(8).
    const auto open = attempt(7, MathOperation::addition, EffortLevel::easy, 3, 4);
    auto done = attempt(8, MathOperation::addition, EffortLevel::easy, 2, 2);
    // 2 + 2 is 4, so this submit finishes the problem.
    done.submit(4);
    state.problems[open.id()] = open;
    state.problems[done.id()] = done;
    state.currentProblemID = open.id();
    return state;
}

// Does not check the range, which lets the table pass 10 and -1 to the model.
Key digit(std::int64_t d) { return Key::makeDigit(d); }

TEST(PracticeKeypad, DraftsFollowTheKeys) {
    struct Case {
        const char* name;
        std::string before;  // "" is no draft
        std::vector<Key> keys;
        std::string after;   // "" is no draft
    };
    // The cases fix two rules: a draft holds at most six digits, and a leading zero is replaced by
    // the next digit. After a delete "123456" becomes "12345", so the 9 fits and gives "123459".
    const Case cases[] = {
        {"a lone zero is replaced", "0", {digit(7)}, "7"},
        {"zero after a lone zero stays zero", "0", {digit(0)}, "0"},
        {"zero starts a draft", "", {digit(0)}, "0"},
        {"digits append", "12", {digit(3)}, "123"},
        {"a seventh digit is ignored", "123456", {digit(7)}, "123456"},
        {"after a delete a digit is taken again", "123456", {Key::makeDelete(), digit(9)}, "123459"},
        {"ten is no digit", "12", {digit(10)}, "12"},
        {"nor is minus one", "12", {digit(-1)}, "12"},
        {"delete drops the last digit", "12", {Key::makeDelete()}, "1"},
        {"deleting the last digit removes the draft", "5", {Key::makeDelete()}, ""},
        {"delete on nothing stores nothing", "", {Key::makeDelete()}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RacerShellModel model(RacerTheme::street);
        const auto mia = racerWithProblem(1);
        model.setProfile(mia);
        const PracticeDraftKey key{mia.id, uuid(7)};
        // An empty text is not stored, because the model represents a missing draft by a missing
        // entry.
        if (!c.before.empty()) model.practice().setPracticeDrafts({{key, c.before}});
        for (const Key& k : c.keys) model.practice().pressPracticeKey(k, mia.id, uuid(7));
        const auto expected = c.after.empty() ? std::map<PracticeDraftKey, std::string>{}
                                              : std::map<PracticeDraftKey, std::string>{{key, c.after}};
        // Compares the whole map, so an empty string left behind by a delete would fail as well.
        EXPECT_EQ(model.practice().practiceDrafts(), expected);
    }
}

TEST(PracticeKeypad, KeysForAnythingButTheRacersOpenCurrentProblemAreIgnored) {
    RacerShellModel model(RacerTheme::street);
    const auto mia = racerWithProblem(1);
    model.setProfile(mia);
    // With "4" already there, a key that was wrongly accepted would show up as "42" or as an extra
    // entry.
    model.practice().setPracticeDrafts({{PracticeDraftKey{mia.id, uuid(7)}, "4"}});
    const auto drafts = model.practice().practiceDrafts();

    model.practice().pressPracticeKey(digit(2), mia.id, uuid(8));         // finished (and not current)
    model.practice().pressPracticeKey(digit(2), mia.id, uuid(9));         // no such problem
    model.practice().pressPracticeKey(digit(2), mia.id, std::nullopt);    // no problem on screen
    model.practice().pressPracticeKey(digit(2), uuid(2), uuid(7));        // another racer
    model.practice().pressPracticeKey(digit(2), std::nullopt, uuid(7));   // no racer on screen
    // Submitting with no draft sends nothing (there is no session to send to either way).
    model.practice().pressPracticeKey(Key::makeSubmit(), mia.id, uuid(7));
    EXPECT_EQ(model.practice().practiceDrafts(), drafts);

    // The screen still shows a problem that the reload just finished.
    auto finished = mia;
    // 3 + 4 is 7, so the current problem is now finished while currentProblemID still names it.
    // Being current is not enough; the problem must be open too.
    finished.problems.at(uuid(7)).submit(7);
    model.setProfile(finished);
    model.practice().pressPracticeKey(digit(2), mia.id, uuid(7));
    EXPECT_EQ(model.practice().practiceDrafts(), drafts);
}

// Both racers use problem uuid(7), so drafts stored by problem alone would run together as "351".
TEST(PracticeKeypad, TwoRacersWithEqualProblemIDsKeepTheirOwnDrafts) {
    RacerShellModel model(RacerTheme::street);
    const auto mia = racerWithProblem(1, "Mia");
    const auto leo = racerWithProblem(2, "Leo");
    model.setProfile(mia);
    model.practice().pressPracticeKey(digit(3), mia.id, uuid(7));
    // Switching the profile must not drop the first racer's draft, which is read back at the end
    // while Leo is on screen.
    model.setProfile(leo);
    model.practice().pressPracticeKey(digit(5), leo.id, uuid(7));
    model.practice().pressPracticeKey(digit(1), leo.id, uuid(7));
    EXPECT_EQ(model.practice().practiceDrafts(), (std::map<PracticeDraftKey, std::string>{{{mia.id, uuid(7)}, "3"},
                                                                                {{leo.id, uuid(7)}, "51"}}));
    EXPECT_EQ(model.practice().practiceDraft(mia.id, uuid(7)), "3");
    EXPECT_EQ(model.practice().practiceDraft(leo.id, uuid(7)), "51");
}

}  // namespace
}  // namespace RacerUI
