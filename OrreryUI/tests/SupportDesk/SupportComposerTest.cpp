/*
 * Tests the support composer on two levels: its rules, fed with hand-filled facts, and its
 * presenter, driven over a model from the shared support fixture. The rule tests call plain
 * functions and need no waiting. The presenter tests present the new-ticket sheet on the model,
 * attach the model and then edit, attach files and send through the presenter. Copying and sending
 * finish later from the event loop, so those tests poll a condition or wait on a signal before
 * they check the outcome.
 */
#include <gtest/gtest.h>

#include <future>

#include <QSignalSpy>
#include <QtTest/QTest>

#include "OrreryAccount/tests/SupportModelFixture.h"
#include "OrreryUI/Kit/SupportAnnouncer.h"
#include "OrreryUI/Support/SupportComposerPresenter.h"

namespace OrreryUISupportComposerTests {

using namespace OrreryUI;
using Case = OrreryCore::SupportStatus::Case;
using SupportModelTesting::SupportModelFixture;

// Keeps the event loop running while it polls, for about 5 seconds at most (1000 rounds of 5 ms).
// The last call to done() decides the result, so a condition that comes true during the final wait
// still counts. done() runs at least twice on success and must not change anything.
template <class Done>
bool waitFor(Done done) {
    for (int round = 0; round < 1000 && !done(); ++round) QTest::qWait(5);
    return done();
}

// Facts for an answer to an existing ticket. isNew has to be cleared because default facts
// describe a new ticket.
SupportComposerFacts reply(std::optional<Case> status) {
    SupportComposerFacts facts;
    facts.isNew = false;
    facts.detailStatus = status;
    return facts;
}

TEST(SupportComposerRules, SendTitleFollowsTheKindAndTheTicket) {
    EXPECT_EQ(SupportComposerRules::sendTitle({}), "Create Ticket");
    EXPECT_EQ(SupportComposerRules::sendTitle(reply(Case::closed)), "Reopen and Send");
    EXPECT_EQ(SupportComposerRules::sendTitle(reply(Case::open)), "Send Reply");
    EXPECT_EQ(SupportComposerRules::sendTitle(reply(Case::waitingCustomer)), "Send Reply");
    // A ticket whose status is not known gets the plain title; of the statuses tried here, closed
    // alone mentions reopening.
    EXPECT_EQ(SupportComposerRules::sendTitle(reply(std::nullopt)), "Send Reply");
}

TEST(SupportComposerRules, CancelAndDismissal) {
    // The first four fields are the input, the last two the expected answers. Cancelling and
    // dismissing are separate rules: a lone subject makes Cancel ask for confirmation, yet the
    // sheet may still be dismissed.
    struct Row {
        bool sending;
        const char* subject;
        const char* body;
        std::size_t files;
        const char* cancel;
        bool dismissible;
    };
    const Row rows[] = {
        {true, "", "", 0, "cancelSend", false},
        {false, "", "", 0, "close", true},
        {false, "", "   ", 0, "confirm", false},  // spaces count: no trimming
        {false, "Crash", "", 0, "confirm", true},  // a subject alone may be dismissed
        {false, "", "", 1, "confirm", false},
        {false, "", "Words", 0, "confirm", false},
    };
    for (const Row& row : rows) {
        SupportComposerFacts facts;
        facts.isSending = row.sending;
        facts.subject = row.subject;
        facts.body = row.body;
        facts.files = row.files;
        EXPECT_EQ(SupportComposerRules::cancelRule(facts), row.cancel) << row.subject << "|" << row.body;
        EXPECT_EQ(SupportComposerRules::dismissible(facts), row.dismissible) << row.subject << "|" << row.body;
    }
}

TEST(SupportComposerRules, ProgressNotesLocksAndFileStatus) {
    // The same facts object is carried through the whole block, so each expectation depends on the
    // flags set above it. Reordering the steps changes what is tested.
    SupportComposerFacts facts;
    EXPECT_EQ(SupportComposerRules::progressText(facts), "");
    facts.isCopyingFiles = true;
    EXPECT_EQ(SupportComposerRules::progressText(facts), "Copying files\u2026");
    facts.uploadProgress = "Uploading 1 of 2";
    EXPECT_EQ(SupportComposerRules::progressText(facts), "Uploading 1 of 2") << "the upload wins over copying";

    EXPECT_EQ(SupportComposerRules::noteText(facts), "");
    EXPECT_FALSE(SupportComposerRules::textsLocked(facts));
    facts.hasCreatedTicket = true;
    EXPECT_EQ(SupportComposerRules::noteText(facts), "Ticket created. Retry to finish sending attachments.");
    EXPECT_TRUE(SupportComposerRules::textsLocked(facts));
    facts.hasPendingSubmission = true;
    // Both flags are set here, and the pending submission wins over the created ticket.
    EXPECT_EQ(SupportComposerRules::noteText(facts), "Sending your earlier message first.");
    facts.isSending = true;
    // Once sending starts, the note about the earlier message gives way, although
    // hasPendingSubmission is still true.
    EXPECT_EQ(SupportComposerRules::noteText(facts), "Ticket created. Retry to finish sending attachments.");
    facts.hasCreatedTicket = false;
    EXPECT_EQ(SupportComposerRules::noteText(facts), "");
    EXPECT_TRUE(SupportComposerRules::textsLocked(facts));

    OrreryAccount::SupportPendingFile file;
    EXPECT_EQ(SupportComposerRules::fileStatus(file), "");
    // A default-constructed file is enough: the rule looks at whether ready holds a value.
    file.ready = OrreryCore::SupportFile{};
    EXPECT_EQ(SupportComposerRules::fileStatus(file), "Ready to send");
    file.failure = "The upload failed.";
    // ready is still set at this point, so this also shows that a failure outranks it.
    EXPECT_EQ(SupportComposerRules::fileStatus(file), "The upload failed.");
}

class SupportComposerPresenterTest : public SupportModelFixture {};

TEST_F(SupportComposerPresenterTest, EditsFilesAndASendThatCreatesTheTicket) {
    auto model = makeModel();
    // The draft is fully loaded before the presenter is attached. While a load is under way
    // attaching is locked, as FilesWaitForTheStoredDraft shows.
    SupportModelTesting::await(model->beginDraft(std::nullopt));
    model->setPresented(OrreryAccount::SupportPresentation::newTicket());
    SupportComposerPresenter presenter;
    presenter.setModel(model.get());
    EXPECT_EQ(presenter.title(), "New Ticket");
    EXPECT_EQ(presenter.messagePrompt(), "What happened?");
    EXPECT_FALSE(presenter.canSend());

    presenter.editSubject("It froze");
    presenter.editBody("On the bridge");
    EXPECT_EQ(presenter.subject(), "It froze");
    EXPECT_EQ(presenter.cancel(), "confirm");
    EXPECT_FALSE(presenter.dismissible());
    {
        // A keystroke in the message tells the message alone.
        QSignalSpy changed(&presenter, &SupportComposerPresenter::changed);
        // Both spies are created after the first edits and live only in this block, so they count
        // the single keystroke below and nothing before it.
        QSignalSpy body(&presenter, &SupportComposerPresenter::bodyChanged);
        presenter.editBody("On the bridge!");
        EXPECT_EQ(body.size(), 1);
        EXPECT_EQ(changed.size(), 0);
        EXPECT_EQ(presenter.body(), "On the bridge!");
    }

    // The readable file comes first and the empty one second, so one file is kept before the
    // refusal ends the run.
    presenter.addFiles({QUrl::fromLocalFile(QString::fromStdString(sourceFile("a.png", "png").string())),
                        QUrl::fromLocalFile(QString::fromStdString(sourceFile("empty.txt", "").string()))});
    // Copying runs in the background. The wait asks for both the end of copying and the recorded
    // error, since the checks below need the final list and the message.
    ASSERT_TRUE(waitFor([&] { return !model->isCopyingFiles() && model->draftError(); }));
    const QVariantList files = presenter.files();
    ASSERT_EQ(files.size(), 1) << "the empty file stops the run";
    EXPECT_EQ(files.front().toMap()["name"], "a.png");
    EXPECT_EQ(files.front().toMap()["size"], "3 bytes");
    EXPECT_EQ(presenter.errorText(), "Select a nonempty regular file that the app can read.");
    EXPECT_EQ(SupportAnnouncer::shared().recent().back(), presenter.errorText()) << "a refused file is announced";

    QSignalSpy finished(&presenter, &SupportComposerPresenter::sendFinished);
    presenter.send();
    // wait() reports only a signal that arrives while it is waiting, so this relies on the send
    // finishing from the event loop and not inside send().
    ASSERT_TRUE(finished.wait(10'000));
    // The second value is true here because the composer is still the presented sheet; the next
    // test gets false after another sheet has replaced it.
    EXPECT_EQ(finished.front(), (QVariantList{true, true}));
    EXPECT_EQ(SupportAnnouncer::shared().recent().back(), "Ticket created.");
    EXPECT_EQ(presenter.files().size(), 0);
}

TEST_F(SupportComposerPresenterTest, ASendEndingUnderAnotherSheetClosesNothing) {
    auto model = makeModel();
    SupportModelTesting::await(model->beginDraft(std::nullopt));
    model->setPresented(OrreryAccount::SupportPresentation::newTicket());
    SupportComposerPresenter presenter;
    presenter.setModel(model.get());
    presenter.editSubject("Held");
    presenter.editBody("Words");
    standIn.holdRequests("POST", "/support/tickets", 1);
    QSignalSpy finished(&presenter, &SupportComposerPresenter::sendFinished);
    presenter.send();
    waitForHeld(1);
    EXPECT_TRUE(presenter.isSending());
    EXPECT_FALSE(presenter.dismissible());
    model->setPresented(OrreryAccount::SupportPresentation::ticket("T-9"));
    standIn.releaseHeld();
    ASSERT_TRUE(finished.wait(10'000));
    // The send itself succeeded, but the ticket sheet that is now presented must not be closed by
    // it.
    EXPECT_EQ(finished.front(), (QVariantList{true, false}));
    EXPECT_EQ(model->presented(), OrreryAccount::SupportPresentation::ticket("T-9"));
}

// The keyring names the owner late: the composer is open, but no file can be chosen until the
// stored draft is read, and the chooser comes back the moment it is.
TEST_F(SupportComposerPresenterTest, FilesWaitForTheStoredDraft) {
    guests->token = SupportModelTesting::validToken;
    auto model = makeModel();
    model->setPresented(OrreryAccount::SupportPresentation::newTicket());
    SupportComposerPresenter presenter;
    presenter.setModel(model.get());
    EXPECT_FALSE(presenter.attachLocked());

    std::promise<void> answer;
    // Until the promise is fulfilled, the load started below cannot finish, which holds the locked
    // state still for inspection.
    guests->held = answer.get_future().share();
    QSignalSpy changed(&presenter, &SupportComposerPresenter::changed);
    // The coroutine runs up to its first suspension inside this call, so the lock can be checked
    // on the next line without waiting.
    QCoro::Task<> loading = model->beginDraft(std::nullopt);
    EXPECT_TRUE(presenter.attachLocked());
    EXPECT_GE(changed.size(), 1);
    presenter.editBody("Typed meanwhile");
    EXPECT_TRUE(presenter.attachLocked());

    // Earlier signals are dropped so that the count below proves a new one came with the
    // unlocking.
    changed.clear();
    answer.set_value();
    SupportModelTesting::await(std::move(loading));
    // An empty future takes the hold away for the rest of the test.
    guests->held = {};
    EXPECT_FALSE(presenter.attachLocked());
    EXPECT_GE(changed.size(), 1) << "the chooser is enabled again";

    presenter.addFiles({QUrl::fromLocalFile(QString::fromStdString(sourceFile("a.png", "png").string()))});
    ASSERT_TRUE(waitFor([&] { return !model->isCopyingFiles(); }));
    ASSERT_EQ(presenter.files().size(), 1);
    EXPECT_EQ(presenter.errorText(), "");
    // Text typed while the stored draft was being read survives the end of that load.
    EXPECT_EQ(presenter.body(), "Typed meanwhile");
}

}  // namespace OrreryUISupportComposerTests
