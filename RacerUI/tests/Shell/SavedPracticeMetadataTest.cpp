/*
 * Checks how typed practice answers and selections pass between the practice model's memory and
 * the session. Saving filters out entries whose racer or problem is no longer usable, sorts and
 * caps the rest, and writes when the result differs from what was last saved. Loading merges the
 * stored values under those already in memory. The tests compare three places: the drafts and
 * choices in memory, the model's record of the last save, and what the session or log shows.
 */
#include "RacerUI/Shell/RacerShellModel.h"

#include <gtest/gtest.h>

#include "ShellSessionSupport.h"
#include "RacerUI/Practice/PracticeModel.h"

namespace RacerUI {
namespace {

using namespace ShellTests;
using RacerStorage::PracticeDraft;
using RavuzUzov::EffortLevel;
using RavuzUzov::MathOperation;
using RavuzUzov::PracticeSelection;

// A racer with a current problem, a parked one, a finished one and, under a parked
// selection, a problem that no longer exists.
struct PracticeRacer {
    RacerStorage::ProfileState state;
    RavuzUzov::Uuid current, parked, finished, vanished;

    explicit PracticeRacer(int id) : state(racer(id)) {
        // Sixteen ids are set aside per racer, so problems do not collide: racer 1 uses 17 to 20
        // and racer 2 uses 33 to 36.
        const int base = id * 16;
        current = uuid(base + 1);
        parked = uuid(base + 2);
        finished = uuid(base + 3);
        vanished = uuid(base + 4);
        state.problems[current] = attempt(base + 1, MathOperation::addition, EffortLevel::easy, 2, 3);
        state.problems[parked] = attempt(base + 2, MathOperation::subtraction, EffortLevel::easy, 9, 4);
        auto done = attempt(base + 3, MathOperation::multiplication, EffortLevel::easy, 2, 2);
        // 2 × 2 = 4 is the right answer, so this attempt is finished and a draft for it has no
        // further use.
        done.submit(4);
        state.problems[finished] = done;
        state.currentProblemID = current;
        state.parkedProblemIDs[{MathOperation::subtraction, EffortLevel::easy}] = parked;
        // The finished and vanished problems are parked like the usable one. A draft for them must
        // therefore be refused for the state of the problem, not because nothing points to it.
        state.parkedProblemIDs[{MathOperation::multiplication, EffortLevel::easy}] = finished;
        state.parkedProblemIDs[{MathOperation::division, EffortLevel::easy}] = vanished;
    }
};

TEST(SavedPracticeMetadata, SavesUsableDraftsAndLiveChoicesOnlyWhenChanged) {
    SessionRig rig;
    // Mia gets the higher id but is listed first, so the saved order below can't come from the
    // list order.
    const PracticeRacer mia(2), leo(1);
    rig.model.setProfiles({mia.state, leo.state});
    const auto deleted = uuid(99);
    // Three of the six are kept. "4" belongs to a finished problem, "7" to one that no longer
    // exists and "3" to a racer who is not in the list. "0" is a real answer and must not be taken
    // for an empty one.
    rig.model.practice().setPracticeDrafts({
        {{mia.state.id, mia.current}, "5"},
        {{mia.state.id, mia.parked}, "0"},
        {{mia.state.id, mia.finished}, "4"},
        {{mia.state.id, mia.vanished}, "7"},
        {{leo.state.id, leo.current}, "12"},
        {{deleted, uuid(98)}, "3"},
    });
    rig.model.practice().setPracticeChoices({{mia.state.id, PracticeSelection{}}, {deleted, PracticeSelection{}}});

    rig.model.practice().savePracticeMetadata();
    ASSERT_TRUE(rig.model.practice().savedPracticeMetadata());
    const auto saved = *rig.model.practice().savedPracticeMetadata();
    // Ordered by profile text, then problem text, whatever order memory holds them in.
    EXPECT_EQ(saved.drafts, (std::vector<PracticeDraft>{{leo.state.id, leo.current, "12"},
                                                        {mia.state.id, mia.current, "5"},
                                                        {mia.state.id, mia.parked, "0"}}));
    // The choice of the deleted racer is dropped in the saved copy, though memory still holds it.
    EXPECT_EQ(saved.choices, (std::map<RavuzUzov::Uuid, PracticeSelection>{{mia.state.id, PracticeSelection{}}}));
    EXPECT_EQ(rig.model.practice().practiceDrafts().size(), 6u);  // memory keeps everything
    EXPECT_EQ(rig.model.practice().practiceChoices().size(), 2u);

    // Nothing changed: no write is even tried (a closed store would log a failure).
    rig.store->close();
    rig.model.practice().savePracticeMetadata();
    // With the store closed, an attempted write would leave this line in the log, so its absence
    // shows that the save stopped at the comparison.
    EXPECT_FALSE(rig.harness.logged("error", "Practice input could not be saved; it stays in memory for a later retry. "
                                             "StorageError.accountChanged"));
    // A change is tried, fails, is logged and stays for a retry.
    auto drafts = rig.model.practice().practiceDrafts();
    // One changed character in a usable draft is enough to make the result differ from the last
    // save.
    drafts[{mia.state.id, mia.current}] = "6";
    rig.model.practice().setPracticeDrafts(drafts);
    rig.model.practice().savePracticeMetadata();
    EXPECT_TRUE(rig.harness.logged("error", "Practice input could not be saved; it stays in memory for a later retry. "
                                            "StorageError.accountChanged"));
    // The record still holds the old "5" after the failed write. If it took the new value, the
    // next save would see no difference and "6" would be lost.
    EXPECT_EQ(rig.model.practice().savedPracticeMetadata(), saved);
}

TEST(SavedPracticeMetadata, NothingIsSavedWhileTheSavesAreFailed) {
    SessionRig rig;
    const PracticeRacer mia(1);
    rig.model.setProfiles({mia.state});
    rig.model.practice().setPracticeDrafts({{{mia.state.id, mia.current}, "5"}});
    // The draft is usable, so the failed load state is the one thing that holds the save back.
    rig.model.setLoadState(RacerShellModel::LoadState::failed("x"));
    rig.model.practice().savePracticeMetadata();
    EXPECT_FALSE(rig.model.practice().savedPracticeMetadata());
    // The session is asked as well, to show that nothing was written behind the model's own
    // record.
    EXPECT_TRUE(rig.session->practiceMetadata().drafts.empty());
}

TEST(SavedPracticeMetadata, LoadingKeepsWhatIsInMemory) {
    SessionRig rig;
    const auto mia = rig.addRacer("Mia");
    const auto leo = rig.addRacer("Leo");
    RacerStorage::LocalPracticeMetadata stored;
    stored.drafts = {{mia, uuid(1), "11"}, {mia, uuid(2), "22"}};
    stored.choices = {{mia, PracticeSelection{MathOperation::division, EffortLevel::easy}},
                      {leo, PracticeSelection{MathOperation::subtraction, EffortLevel::easy}}};
    // Written through the session, so the model does not know these values until it loads them.
    rig.session->savePracticeMetadata(stored);

    // This key is also stored, with "11". After loading, memory's "9" stays and the stored "22"
    // fills the key that memory lacks.
    rig.model.practice().setPracticeDrafts({{{mia, uuid(1)}, "9"}});
    rig.model.practice().setPracticeChoices({{leo, PracticeSelection{}}});
    rig.model.practice().loadPracticeMetadata();
    // The record holds what was stored, not the merged result, so a later save can still notice
    // that "9" differs from "11".
    EXPECT_EQ(rig.model.practice().savedPracticeMetadata(), stored);
    EXPECT_EQ(rig.model.practice().practiceDrafts(),
              (std::map<PracticeDraftKey, std::string>{{{mia, uuid(1)}, "9"}, {{mia, uuid(2)}, "22"}}));
    // Choices merge by racer in the same way: Leo's choice in memory wins, and Mia's comes from
    // the store.
    EXPECT_EQ(rig.model.practice().practiceChoices(),
              (std::map<RavuzUzov::Uuid, PracticeSelection>{
                  {mia, PracticeSelection{MathOperation::division, EffortLevel::easy}}, {leo, PracticeSelection{}}}));
}

// With many racers the usable input outgrows what the store accepts; the save keeps the
// first 512 drafts (current problems first) and the first 512 choices instead of failing
// for good.
TEST(SavedPracticeMetadata, SavesAtMostWhatTheStoreTakes) {
    SessionRig rig;
    std::vector<RacerStorage::ProfileState> racers;
    std::map<PracticeDraftKey, std::string> drafts;
    std::map<RavuzUzov::Uuid, PracticeSelection> choices;
    std::set<PracticeDraftKey> currentKeys;
    // All 600 racers get a choice, but just the first 45 get problems and drafts, so both limits
    // are exceeded independently.
    for (int i = 0; i < 600; ++i) {
        auto state = racer(1000 + i);
        choices[state.id] = PracticeSelection{};
        if (i < 45) {
            // One current and twelve parked problems each: 585 drafts in all.
            int n = 0;
            for (const auto& selection : PracticeSelection::allCases()) {
                // Steps of 16 leave room for the 13 problems of a racer: the first uses 100000 to
                // 100012 and the next starts at 100016.
                const auto problem = uuid(100'000 + i * 16 + n++);
                auto attemptValue = RavuzUzov::ProblemAttempt::create(
                    problem, RavuzUzov::MathFact::allFacts(selection.operation, selection.level).front(),
                    RavuzUzov::RewardSettings::create(selection.level, RavuzUzov::EffortMultiplier()));
                state.problems[problem] = attemptValue;
                // n was already raised above, so 1 means the first selection of this racer. That
                // problem becomes the current one and the others are parked.
                if (n == 1) {
                    state.currentProblemID = problem;
                    currentKeys.insert({state.id, problem});
                } else {
                    state.parkedProblemIDs[selection] = problem;
                }
                drafts[{state.id, problem}] = "1";
            }
        }
        racers.push_back(state);
    }
    rig.model.setProfiles(racers);
    rig.model.practice().setPracticeDrafts(drafts);
    rig.model.practice().setPracticeChoices(choices);

    rig.model.practice().savePracticeMetadata();
    ASSERT_TRUE(rig.model.practice().savedPracticeMetadata());
    const auto& saved = *rig.model.practice().savedPracticeMetadata();
    // Of 585 drafts 512 remain, so 73 parked ones are left out. The 45 current ones all have to be
    // among those kept.
    ASSERT_EQ(saved.drafts.size(), PracticeModel::savedPracticeLimit);
    ASSERT_EQ(saved.choices.size(), PracticeModel::savedPracticeLimit);
    std::size_t currents = 0;
    // Looking up a key in the set gives 0 or 1, so the sum counts the saved drafts that belong to
    // current problems.
    for (const auto& draft : saved.drafts) currents += currentKeys.count({draft.profileID, draft.problemID});
    EXPECT_EQ(currents, currentKeys.size());
    // Current problems come first when choosing what to keep, but the kept drafts are then in the
    // usual order by racer and problem.
    EXPECT_TRUE(std::is_sorted(saved.drafts.begin(), saved.drafts.end(), PracticeModel::practiceDraftOrder));
    // The choices of the first 512 racers in list order.
    for (std::size_t i = 0; i < racers.size(); ++i) {
        EXPECT_EQ(saved.choices.contains(racers[i].id), i < PracticeModel::savedPracticeLimit) << i;
    }
}

}  // namespace
}  // namespace RacerUI
