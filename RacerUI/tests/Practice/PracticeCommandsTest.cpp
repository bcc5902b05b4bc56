/*
 * Drives the practice model through a PracticeRig whose scripted commands can fail before or after
 * being applied, and checks what the racer is left with. A test usually starts a problem, queues
 * failures, acts through the model, then compares rig.commands.sent with the model's state:
 * pending operations by racer, feedback, the stalled racer, drafts and chosen selections. A
 * refusal settles a command, while an unknown outcome keeps its operation ID so that a repeat goes
 * out under the same one. Queued failures are used up one per send, so they are queued after
 * startPractice and before the action they are meant for.
 */
#include "RacerUI/Shell/RacerShellModel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "PracticeTestSupport.h"
#include "RacerUI/Shell/ProfileActionErrors.h"
#include "RavuzUzov/Economy/GameRuleError.h"
#include "RavuzUzov/Practice/PracticeRuleError.h"
#include "RacerUI/Practice/PracticeModel.h"

namespace RacerUI {
namespace {

using namespace PracticeTests;
using RavuzUzov::EffortLevel;
using RavuzUzov::MathOperation;

// Must stay a part of the text the model logs. If the two drift apart the count drops to zero,
// which the tests expecting no line would not notice.
constexpr std::string_view kKeptForRetry = "A practice action could not be confirmed; its operation is kept for retry.";

std::size_t keptForRetryLines(PracticeRig& rig) {
    // Held until the count is finished, because the lock lives to the end of the function and the
    // whole scan sits in the return expression.
    const std::lock_guard lock(rig.harness.logMutex);
    return static_cast<std::size_t>(std::count_if(rig.harness.logLines.begin(), rig.harness.logLines.end(),
                                                  [](const std::string& line) {
                                                      // A substring match, so anything the logger puts
                                                      // around the sentence does not matter.
                                                      return line.find(kKeptForRetry) != std::string::npos;
                                                  }));
}

// Another selection than the one the racer's problem has.
PracticeSelection otherThan(const PracticeSelection& selection) {
    // Takes the first differing case in the order of allCases(). It does not look at the racer's
    // allowed selections, so a caller that expects the switch to succeed relies on the rig's
    // settings allowing the result.
    for (const auto& candidate : PracticeSelection::allCases()) {
        if (candidate != selection) return candidate;
    }
    // Reached only if there is no other selection; the caller would then be asking for no change
    // at all.
    return selection;
}

// Runs one correct answer through runPractice for each scripted outcome and checks all that the
// outcome may touch: the pending operation, the error sentence, the log, the load state and the
// receipt.
TEST(PracticeRunner, EveryOutcomeOfOneCommand) {
    enum class Result { receipt, none };
    struct Case {
        const char* name;
        // Called after the problem has been started, so the scripted step meets the answer under
        // test.
        std::function<void(ScriptedPractice&)> script;
        // Drops the general sentence for an unknown outcome, but not the conflict sentence:
        // compare the two quiet cases below.
        bool quiet;
        bool pendingKept;
        std::optional<std::string_view> error;
        // How often the kept-for-retry line is logged. It can be 1 with nothing left pending, when
        // the reload finds the operation in the ledger after the error was logged.
        std::size_t loggedLines;
        Result result;
        // Expected value of loadState().isFailed(). The default lets the cases without a failing
        // reload leave it out.
        bool recovery = false;
    };
    using RavuzUzov::GameRuleError;
    using RavuzUzov::PracticeRuleError;
    const auto conflict = ActionSentence::conflict;
    const auto general = ActionSentence::general;
    // Three groups. A success or a recognised refusal leaves nothing pending and logs nothing. Any
    // other exception, such as payloadLimit or a plain runtime_error, leaves the outcome unknown:
    // the operation is kept and one line is logged. A failing reload gives no receipt even when
    // the command was applied.
    const Case cases[] = {
        {"applied", [](ScriptedPractice&) {}, false, false, std::nullopt, 0, Result::receipt},
        {"applied, reload failed", [](ScriptedPractice& s) { s.script.push_back({true, nullptr, true}); }, false, false,
         std::nullopt, 0, Result::none, true},
        {"error, the ledger shows it applied", [](ScriptedPractice& s) { s.failAfter(StorageError::injectedFailure()); },
         false, false, std::nullopt, 1, Result::receipt},
        {"error, reload failed",
         [](ScriptedPractice& s) {
             // The middle field is the exception and the last one makes the reload fail. Without a
             // reload the ledger cannot settle the outcome, so the operation stays pending. No
             // sentence is expected although the call is not quiet, because the failure shows in
             // the load state instead.
             s.script.push_back({false, std::make_exception_ptr(StorageError::injectedFailure()), true});
         },
         false, true, std::nullopt, 1, Result::none, true},
        {"refused: invalid", [](ScriptedPractice& s) { s.failBefore(StorageError::invalid("The problem is not current.")); },
         false, false, std::nullopt, 0, Result::none},
        {"refused: profileNotFound", [](ScriptedPractice& s) { s.failBefore(StorageError::profileNotFound()); }, false,
         false, std::nullopt, 0, Result::none},
        {"refused: duplicateID", [](ScriptedPractice& s) { s.failBefore(StorageError::duplicateID()); }, false, false,
         std::nullopt, 0, Result::none},
        {"refused: deletedProfile", [](ScriptedPractice& s) { s.failBefore(StorageError::deletedProfile()); }, false,
         false, std::nullopt, 0, Result::none},
        {"refused: staleRevision", [](ScriptedPractice& s) { s.failBefore(StorageError::staleRevision()); }, false,
         false, std::nullopt, 0, Result::none},
        {"refused: practice rule", [](ScriptedPractice& s) { s.failBefore(PracticeRuleError::unknownProblem()); }, false,
         false, std::nullopt, 0, Result::none},
        // The economy rules' refusal is final too: it is neither kept nor logged as unconfirmed.
        {"refused: economy rule", [](ScriptedPractice& s) { s.failBefore(GameRuleError::overflow()); }, false, false,
         std::nullopt, 0, Result::none},
        {"refused: conflict", [](ScriptedPractice& s) { s.failBefore(StorageError::conflictRequiresAdult()); }, false,
         false, conflict, 0, Result::none},
        {"refused quietly: conflict still speaks",
         [](ScriptedPractice& s) { s.failBefore(StorageError::conflictRequiresAdult()); }, true, false, conflict, 0,
         Result::none},
        {"unknown, quiet", [](ScriptedPractice& s) { s.failBefore(StorageError::injectedFailure()); }, true, true,
         std::nullopt, 1, Result::none},
        {"unknown, not quiet", [](ScriptedPractice& s) { s.failBefore(StorageError::payloadLimit()); }, false, true,
         general, 1, Result::none},
        {"unknown, store in use", [](ScriptedPractice& s) { s.failBefore(StorageError::storeAlreadyOpen()); }, false,
         true, ActionSentence::storeInUse, 1, Result::none},
        {"unknown, not a storage error", [](ScriptedPractice& s) { s.failBefore(std::runtime_error("disk")); }, false,
         true, general, 1, Result::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case, since sent commands, log lines and pending operations would
        // otherwise add up across the table.
        PracticeRig rig;
        rig.startPractice();
        const Uuid problem = *rig.problemID();
        const ProfileCommand command = ProfileCommand::SubmitAnswer{problem, rig.answer()};
        // Queued only now, so that starting the problem cannot use up the scripted step.
        c.script(rig.commands);

        // Called directly rather than through the keypad, which lets the case choose quiet and
        // needs no draft.
        const auto receipt = rig.model.practice().runPractice(command, rig.mia, problem, c.quiet);

        // Stops the test here if nothing was sent, because the next line indexes the first
        // command. Exactly one also means that runPractice itself does not repeat a failed
        // command.
        ASSERT_EQ(rig.commands.sent.size(), 1u);
        const Uuid operation = rig.commands.sent[0].commandID;
        // The busy flag must be up while the command is being sent and down again afterwards, also
        // when the send throws. A flag left up would block the later entry points.
        EXPECT_EQ(rig.commands.busyAtSend, std::vector<bool>{true});
        EXPECT_FALSE(rig.model.practice().isPracticeBusy());
        if (c.pendingKept) {
            ASSERT_TRUE(rig.model.practice().pendingPractice().contains(rig.mia));
            // The kept entry has to carry the very operation ID that was sent; a retry under
            // another ID could not be matched with an answer that was applied after all.
            EXPECT_EQ(rig.model.practice().pendingPractice().at(rig.mia),
                      (PendingPracticeAction{operation, rig.mia, problem, command}));
        } else {
            EXPECT_FALSE(rig.model.practice().pendingPractice().contains(rig.mia));
        }
        // The expected string_view is copied into an optional string so that it compares with the
        // model's error, where nullopt means that no sentence is shown.
        EXPECT_EQ(rig.model.error(), c.error ? std::optional<std::string>(std::string(*c.error)) : std::nullopt);
        EXPECT_EQ(keptForRetryLines(rig), c.loggedLines);
        EXPECT_EQ(rig.model.loadState().isFailed(), c.recovery);
        // Even a rewarded answer leaves the feedback unset here. Checking an answer on the screen
        // does set it, as the next test shows.
        EXPECT_FALSE(rig.model.practice().practiceFeedback());
        if (c.result == Result::receipt) {
            ASSERT_TRUE(receipt);
            // Holds for the recovered case too: the receipt found after the error belongs to the
            // operation that was sent, not to a new one.
            EXPECT_EQ(receipt->commandID, operation);
            EXPECT_EQ(receipt->kind, "reward");
            EXPECT_TRUE(rig.problem().isCompleted());
        } else {
            EXPECT_FALSE(receipt);
        }
    }
}

// Follows one pending operation through three checks: two fail with an unknown outcome and share
// an ID, the third carries another answer and gets its own.
TEST(PracticeRunner, AnUnconfirmedCommandIsRepeatedUnderItsOperationAndAnotherOneReplacesIt) {
    PracticeRig rig;
    rig.startPractice();
    const Uuid problem = *rig.problemID();
    // One above the right answer, so never right and never zero.
    const std::int64_t wrong = rig.answer() + 1;

    // Check fails with an unknown outcome: the draft stays and the operation is kept.
    rig.commands.failBefore(StorageError::injectedFailure());
    rig.type(wrong);
    rig.check();
    ASSERT_EQ(rig.commands.sent.size(), 1u);
    const Uuid first = rig.commands.sent[0].commandID;
    EXPECT_EQ(rig.model.practice().pendingPractice().at(rig.mia).operationID, first);

    // The same answer again goes out under the same operation.
    rig.commands.failBefore(StorageError::injectedFailure());
    // Nothing is typed again, as the draft outlived the failure. The failure queued above is
    // needed because the first one was used up by the first send.
    rig.check();
    ASSERT_EQ(rig.commands.sent.size(), 2u);
    EXPECT_EQ(rig.commands.sent[1].commandID, first);

    // Another answer is another command: a new operation replaces the pending one.
    rig.model.practice().pressPracticeKey(RacerPracticeKey::makeDelete(), rig.mia, problem);
    // With a wrong answer of 8, the delete empties the draft and the zero makes it "0". The
    // command now differs from the pending one, so its operation ID must not be reused.
    rig.type(0);
    rig.check();
    ASSERT_EQ(rig.commands.sent.size(), 3u);
    EXPECT_NE(rig.commands.sent[2].commandID, first);
    // No failure was queued for the third send, so it is confirmed and takes its own pending entry
    // away; the first operation is not put back.
    EXPECT_FALSE(rig.model.practice().pendingPractice().contains(rig.mia));
    EXPECT_EQ(rig.model.practice().practiceFeedback()->kind, PracticeFeedback::Kind::incorrect());
}

TEST(PracticeRunner, WithoutASessionNothingHappens) {
    PracticeRig rig;
    rig.startPractice();
    // Matches the command run below in racer, problem and command, so a run that got past the
    // missing session would reuse or clear it, and the comparison would show that.
    const PendingPracticeAction kept{uuid(5), rig.mia, std::nullopt, ProfileCommand::NextProblem{}};
    rig.model.practice().setPendingPractice({{rig.mia, kept}});
    rig.model.setSession(nullptr);
    EXPECT_FALSE(rig.model.practice().runPractice(ProfileCommand::NextProblem{}, rig.mia, std::nullopt, false));
    EXPECT_EQ(rig.model.practice().pendingPractice(), (std::map<Uuid, PendingPracticeAction>{{rig.mia, kept}}));
    EXPECT_FALSE(rig.model.practice().isPracticeBusy());
    EXPECT_TRUE(rig.commands.sent.empty());
}

// The model still believes the selection is allowed, so the refusal can only come from the
// session. The model must then reload, tell the racer that the problem is deferred and ask for
// another one.
TEST(PracticeRunner, ARestrictedAnswerIsDeferredAndAProblemOfAnAllowedSelectionFollows) {
    PracticeRig rig;
    rig.startPractice();
    const Uuid problem = *rig.problemID();
    const PracticeSelection old = rig.problem().fact().selection();
    // A grown-up removes the problem's selection on another screen; this one has not reloaded.
    auto restrictions = RacerStorage::ProfileRestrictions(rig.racer().settings);
    restrictions.allowedSelections.erase(old);
    // Goes straight to the session and skips loadDurableState, which leaves the model's copy of
    // the settings out of date.
    rig.session->setRestrictions(rig.mia, restrictions, rig.appGrant());

    rig.type(rig.answer());
    rig.check();

    // The refused answer comes first, followed by the request for a new problem.
    ASSERT_EQ(rig.commands.sent.size(), 2u);
    EXPECT_EQ(rig.commands.sent[1].command.kind(), ProfileCommand::Kind::nextProblem);
    // The feedback names the old problem although another one is current by now, and carries no
    // fact.
    EXPECT_EQ(rig.model.practice().practiceFeedback(),
              (PracticeFeedback{rig.mia, problem, PracticeFeedback::Kind::deferred(), std::nullopt}));
    EXPECT_FALSE(rig.model.error());
    EXPECT_TRUE(rig.model.practice().pendingPractice().empty());
    EXPECT_EQ(keptForRetryLines(rig), 0u);
    // The unfinished problem is parked with its draft; an allowed one is current.
    EXPECT_EQ(rig.racer().parkedProblemIDs.at(old), problem);
    EXPECT_NE(rig.problemID(), problem);
    EXPECT_TRUE(restrictions.allowedSelections.contains(rig.problem().fact().selection()));
    EXPECT_EQ(rig.model.practice().practiceDraft(rig.mia, problem), std::to_string(rig.racer().problems.at(problem).fact().answer()));
}

TEST(PracticeRunner, ARestrictedRequestIsNotAskedAgain) {
    PracticeRig rig;
    // A new rig has no current problem, so the request below is for the racer's first one.
    ASSERT_FALSE(rig.problemID());
    // Read before the restriction, to remove exactly the selection that the model is about to ask
    // for.
    const PracticeSelection chosen = *rig.model.practice().practiceSelection(rig.racer());
    auto restrictions = RacerStorage::ProfileRestrictions(rig.racer().settings);
    restrictions.allowedSelections.erase(chosen);
    rig.session->setRestrictions(rig.mia, restrictions, rig.appGrant());

    rig.model.practice().ensurePracticeProblem(rig.mia, true);

    // A refusal is not repeated, unlike an unknown outcome, which the stall test below sees sent
    // twice.
    ASSERT_EQ(rig.commands.sent.size(), 1u);
    EXPECT_FALSE(rig.model.practice().practiceFeedback());  // no problem was named
    EXPECT_FALSE(rig.model.practice().practiceStalled());   // the chosen selection is no longer allowed
    EXPECT_FALSE(rig.model.error());
    EXPECT_TRUE(rig.model.practice().pendingPractice().empty());
    // The next request uses an allowed selection.
    rig.model.practice().ensurePracticeProblem(rig.mia, true);
    ASSERT_TRUE(rig.problemID());
    EXPECT_TRUE(restrictions.allowedSelections.contains(rig.problem().fact().selection()));
}

// The first failure is followed by one automatic repeat. If that fails as well and the racer has
// no problem, the model marks the racer as stalled and waits for retryPractice.
TEST(PracticeProblem, ASecondFailedRequestStallsUntilTheRetryButton) {
    PracticeRig rig;
    ASSERT_FALSE(rig.problemID());
    // One failure for the request and one for its automatic repeat.
    rig.commands.failBefore(StorageError::injectedFailure());
    rig.commands.failBefore(StorageError::injectedFailure());

    rig.model.practice().ensurePracticeProblem(rig.mia, true);
    ASSERT_EQ(rig.commands.sent.size(), 2u);
    EXPECT_EQ(rig.commands.sent[1].commandID, rig.commands.sent[0].commandID);
    EXPECT_EQ(rig.model.practice().practiceStalled(), rig.mia);
    EXPECT_FALSE(rig.model.error());  // the request was quiet
    // One line for each failed send, even though both carry the same operation.
    EXPECT_EQ(keptForRetryLines(rig), 2u);

    // Stalled: the screen's automatic requests stop.
    rig.model.practice().ensurePracticeProblem(rig.mia, true);
    // A retry for a racer other than the stalled one is ignored.
    rig.model.practice().retryPractice(uuid(77));
    EXPECT_EQ(rig.commands.sent.size(), 2u);

    rig.model.practice().retryPractice(rig.mia);
    ASSERT_EQ(rig.commands.sent.size(), 3u);
    // The stall kept the pending operation, so the retry repeats it rather than asking under a new
    // ID.
    EXPECT_EQ(rig.commands.sent[2].commandID, rig.commands.sent[0].commandID);
    EXPECT_FALSE(rig.model.practice().practiceStalled());
    ASSERT_TRUE(rig.problemID());
    EXPECT_TRUE(rig.model.practice().pendingPractice().empty());
}

// A stall needs both conditions: the repeat has failed too, and the racer has no problem to work
// on. Each block takes one of them away.
TEST(PracticeProblem, ARetryThatWorksOrAProblemToGoOnWithNeverStalls) {
    {
        PracticeRig rig;
        rig.commands.failBefore(StorageError::injectedFailure());
        rig.model.practice().ensurePracticeProblem(rig.mia, true);
        EXPECT_EQ(rig.commands.sent.size(), 2u);
        EXPECT_TRUE(rig.problemID());
        EXPECT_FALSE(rig.model.practice().practiceStalled());
    }
    {
        // Switching selection fails twice; the racer goes on with the problem it has.
        PracticeRig rig;
        rig.startPractice();
        const Uuid problem = *rig.problemID();
        rig.commands.failBefore(StorageError::injectedFailure());
        rig.commands.failBefore(StorageError::injectedFailure());
        // Both sends fail, yet the old problem stays current and the racer can go on with it, so
        // there is nothing to stall.
        rig.model.practice().updatePracticeSelection(otherThan(rig.problem().fact().selection()), rig.mia);
        EXPECT_EQ(rig.commands.sent.size(), 2u);
        EXPECT_EQ(rig.problemID(), problem);
        EXPECT_FALSE(rig.model.practice().practiceStalled());
    }
}

TEST(PracticeProblem, NoAllowedSelectionAsksForNothingAndNeverStalls) {
    PracticeRig rig;
    auto state = rig.racer();
    state.settings.allowedSelections.clear();
    // Changes only the model's copy and not the session's, so an empty list of sent commands shows
    // that the model decided this by itself.
    rig.model.setProfile(state);
    rig.model.practice().ensurePracticeProblem(rig.mia, true);
    EXPECT_TRUE(rig.commands.sent.empty());
    EXPECT_FALSE(rig.model.practice().practiceStalled());
}

// Only an unfinished problem is worth coming back to. A finished one is replaced without being
// parked and without feedback.
TEST(PracticeProblem, AnUnfinishedProblemOfARemovedSelectionIsParkedAndDeferred) {
    for (const bool finished : {false, true}) {
        SCOPED_TRACE(finished ? "finished" : "unfinished");
        PracticeRig rig;
        rig.startPractice();
        const Uuid problem = *rig.problemID();
        const PracticeSelection old = rig.problem().fact().selection();
        if (finished) {
            // Answered through the session under its own operation ID, past the scripted commands,
            // so that sent still counts only what the model asks for.
            rig.session->performPractice(rig.mia, uuid(900), ProfileCommand::SubmitAnswer{problem, rig.answer()});
        }
        auto restrictions = RacerStorage::ProfileRestrictions(rig.racer().settings);
        restrictions.allowedSelections.erase(old);
        rig.session->setRestrictions(rig.mia, restrictions, rig.appGrant());
        // Brings both the restriction and the finished answer into the model, which therefore
        // knows about them before it sends anything.
        rig.model.loadDurableState();

        rig.model.practice().ensurePracticeProblem(rig.mia, true);

        ASSERT_EQ(rig.commands.sent.size(), 1u);
        EXPECT_NE(rig.problemID(), problem);
        if (finished) {
            EXPECT_FALSE(rig.model.practice().practiceFeedback());
            EXPECT_FALSE(rig.racer().parkedProblemIDs.contains(old));
        } else {
            EXPECT_EQ(rig.model.practice().practiceFeedback(),
                      (PracticeFeedback{rig.mia, problem, PracticeFeedback::Kind::deferred(), std::nullopt}));
            EXPECT_EQ(rig.racer().parkedProblemIDs.at(old), problem);
        }
    }
}

TEST(PracticeSelectionChange, PlaysOnlyForAChangeClearsFeedbackAndStallSavesAndAsks) {
    PracticeRig rig;
    rig.startPractice();
    const Uuid first = *rig.problemID();
    const PracticeSelection old = rig.problem().fact().selection();
    const PracticeSelection next = otherThan(old);
    const PracticeFeedback feedback{rig.mia, first, PracticeFeedback::Kind::incorrect(), rig.problem().fact()};

    // Feedback and stall are set by hand so that there is something for the selection change to
    // clear.
    rig.model.practice().setPracticeFeedback(feedback);
    rig.model.practice().setPracticeStalled(rig.mia);
    rig.model.practice().updatePracticeSelection(next, rig.mia);
    EXPECT_EQ(rig.sounds(), std::vector<std::string>{"playCue select"});
    EXPECT_FALSE(rig.model.practice().practiceFeedback());
    EXPECT_FALSE(rig.model.practice().practiceStalled());
    // The choice has to arrive in three places: the model's choices, its copy of the saved
    // metadata, and the session that stores it.
    EXPECT_EQ(rig.model.practice().practiceChoices().at(rig.mia), next);
    ASSERT_TRUE(rig.model.practice().savedPracticeMetadata());
    EXPECT_EQ(rig.model.practice().savedPracticeMetadata()->choices.at(rig.mia), next);
    EXPECT_EQ(rig.session->practiceMetadata().choices.at(rig.mia), next);
    EXPECT_EQ(rig.problem().fact().selection(), next);
    EXPECT_EQ(rig.racer().parkedProblemIDs.at(old), first);

    // The same selection again: no cue, but the racer's feedback and stall still go.
    rig.model.practice().setPracticeFeedback(feedback);
    rig.model.practice().setPracticeStalled(rig.mia);
    rig.model.practice().updatePracticeSelection(next, rig.mia);
    EXPECT_EQ(rig.sounds().size(), 1u);
    EXPECT_FALSE(rig.model.practice().practiceFeedback());
    EXPECT_FALSE(rig.model.practice().practiceStalled());

    // Another racer's feedback stays; a selection that is not allowed changes nothing.
    const PracticeFeedback others{uuid(42), first, PracticeFeedback::Kind::incorrect(), std::nullopt};
    rig.model.practice().setPracticeFeedback(others);
    // A real change for this racer, yet it must not clear feedback that belongs to another one. It
    // also makes the old selection the current choice, which the last check relies on.
    rig.model.practice().updatePracticeSelection(old, rig.mia);
    EXPECT_EQ(rig.model.practice().practiceFeedback(), others);
    auto restrictions = RacerStorage::ProfileRestrictions(rig.racer().settings);
    restrictions.allowedSelections.erase(next);
    rig.session->setRestrictions(rig.mia, restrictions, rig.appGrant());
    rig.model.loadDurableState();
    // The changes above have already sent commands, so the refused change is measured against this
    // count and not against zero.
    const auto sent = rig.commands.sent.size();
    rig.model.practice().updatePracticeSelection(next, rig.mia);
    EXPECT_EQ(rig.commands.sent.size(), sent);
    EXPECT_EQ(rig.model.practice().practiceChoices().at(rig.mia), old);
}

// Raises the busy flag by hand and calls the entry points one after another; none of them may
// send, change a draft, record a choice or play a cue.
TEST(PracticeBusy, EveryEntryPointWaitsWhileACommandRuns) {
    PracticeRig rig;
    rig.startPractice();
    const Uuid problem = *rig.problemID();
    // Gives the delete and submit keys something to work on; with no draft they would do nothing
    // even when not busy.
    rig.type(4);
    const auto drafts = rig.model.practice().practiceDrafts();
    rig.model.practice().setPracticeStalled(rig.mia);
    rig.model.practice().setIsPracticeBusy(true);

    rig.model.practice().pressPracticeKey(RacerPracticeKey::makeDigit(2), rig.mia, problem);
    rig.model.practice().pressPracticeKey(RacerPracticeKey::makeDelete(), rig.mia, problem);
    rig.model.practice().pressPracticeKey(RacerPracticeKey::makeSubmit(), rig.mia, problem);
    rig.model.practice().submitPracticeAnswer(rig.mia, problem);
    rig.model.practice().showPracticeAnswer(rig.mia, problem);
    rig.model.practice().updatePracticeSelection(otherThan(rig.problem().fact().selection()), rig.mia);
    rig.model.practice().retryPractice(rig.mia);
    // Cleared so that the stall cannot be what stops the request below.
    rig.model.practice().setPracticeStalled(std::nullopt);
    rig.model.practice().ensurePracticeProblem(rig.mia, true);

    EXPECT_TRUE(rig.commands.sent.empty());
    EXPECT_EQ(rig.model.practice().practiceDrafts(), drafts);
    EXPECT_TRUE(rig.model.practice().practiceChoices().empty());
    EXPECT_TRUE(rig.sounds().empty());
}

}  // namespace
}  // namespace RacerUI
