/*
 * Checks the two presenters behind the diagnostics block and its send sheet without any QML, by
 * setting state on a sample model and its context and reading back texts and flags. Changes to the
 * context take effect through its changed() call, which the presenters pick up by way of the
 * model. Sends are steered by a queue of scripted answers and an optional gate that keeps a send
 * running until the test finishes it. Results that arrive later are awaited by running the event
 * loop, while the sending state is read directly after the call.
 */
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/QTest>

#include "OrreryCore/OrreryError.h"
#include "OrreryUI/Diagnostics/DiagnosticSendSheetPresenter.h"
#include "OrreryUI/Diagnostics/DiagnosticSupportViewPresenter.h"
#include "OrreryUI/tests/Support/OffscreenApplication.h"
#include "OrreryUI/tests/Support/SampleDiagnostics.h"

namespace OrreryUIPresenterTests {

using namespace OrreryUI;
using TestSupport::SampleDiagnostics;

// Evaluated when the globals are initialised, so the call is made before the tests run; their
// waits need an application. The pointer itself is not read, hence maybe_unused.
[[maybe_unused]] const auto* const presenterApplication = TestSupport::addOffscreenApplication();

// Runs the event loop until the condition holds (at most three seconds).
template <class Done>
bool waitFor(Done done) {
    // The condition is checked before each 5 ms wait and again at the end, so it must be
    // repeatable and stay true once it holds.
    for (int round = 0; round < 600 && !done(); ++round) QTest::qWait(5);
    return done();
}

TEST(DiagnosticSupportViewPresenter, RowsFollowTheModel) {
    SampleDiagnostics sample;
    DiagnosticSupportViewPresenter presenter;
    presenter.setModel(sample.model.get());
    EXPECT_EQ(presenter.loggingTitle(), "Save Diagnostic Logs");
    EXPECT_EQ(presenter.composeTitle(), "Send Logs\u2026");
    EXPECT_TRUE(presenter.showsCompose());
    EXPECT_TRUE(presenter.composeEnabled());
    EXPECT_FALSE(presenter.showsSent());
    EXPECT_FALSE(presenter.showsStorageIssue());

    // Created after setModel(), so it counts just the later changes. The check below asks for at
    // least one signal, leaving the exact number open.
    QSignalSpy changed(&presenter, &DiagnosticSupportViewPresenter::changed);
    sample.context->available = false;
    sample.context->changed();
    EXPECT_FALSE(presenter.showsCompose()) << "the service takes no reports";
    EXPECT_GE(changed.count(), 1);
    sample.context->available = true;
    sample.context->changed();

    presenter.setLogging(true);
    EXPECT_TRUE(presenter.loggingOn());

    sample.model->setDescription("It froze");
    sample.context->gate = std::make_shared<OrreryAccount::SharedCompletion>();
    sample.context->answers.emplace_back("DX-1");
    // Sent through the model and not the presenter, which shows that the view's row follows a send
    // started elsewhere. The button is already disabled when send() returns, before the event loop
    // has run.
    auto running = sample.model->send();
    EXPECT_TRUE(presenter.showsCompose());
    EXPECT_FALSE(presenter.composeEnabled()) << "disabled while sending";
    ASSERT_TRUE(waitFor([&] { return sample.context->sends == 1; }));
    // Lets the held send go on to its scripted answer; the future becomes ready while waitFor runs
    // the event loop.
    sample.context->gate->finish(true);
    ASSERT_TRUE(waitFor([&] { return running.isReady(); }));
    EXPECT_TRUE(presenter.showsSent());
    EXPECT_EQ(presenter.sentReference(), "DX-1");
    presenter.compose();
    EXPECT_FALSE(presenter.showsSent()) << "a new report removes the row";
    EXPECT_EQ(sample.model->description(), "");

    // Makes the first unlink fail with EACCES, so deleting the logs ends in a storage issue. Just
    // the start of the message is compared, as the rest depends on the cause.
    sample.files->plan().failing(OrreryCore::FaultPlan::Operation::unlink, 1, EACCES);
    auto deleting = sample.model->deleteSavedLogs();
    ASSERT_TRUE(waitFor([&] { return deleting.isReady(); }));
    EXPECT_TRUE(presenter.showsStorageIssue());
    EXPECT_TRUE(presenter.storageIssue().startsWith("Could not delete the saved logs: "));
}

TEST(DiagnosticSendSheetPresenter, TextsAndStatesFollowTheModel) {
    SampleDiagnostics sample;
    DiagnosticSendSheetPresenter presenter;
    presenter.setModel(sample.model.get());
    EXPECT_EQ(presenter.title(), "Send Logs to Support");
    EXPECT_EQ(presenter.timeframes(),
              QStringList({"Last 15 minutes", "Last hour", "Last 4 hours", "Last 24 hours", "All saved logs"}));
    EXPECT_EQ(presenter.timeframeIndex(), 1);
    presenter.setTimeframeIndex(4);
    EXPECT_EQ(sample.model->timeframe(), OrreryDiagnostics::LogTimeframe::allSaved);
    // There are five timeframes, indexes 0 to 4, so 9 is ignored and the earlier choice of 4
    // stays.
    presenter.setTimeframeIndex(9);
    EXPECT_EQ(presenter.timeframeIndex(), 4);

    struct Counter {
        QString description;
        bool shows;
        QString text;
    };
    // The counter appears above 3,200 characters, four fifths of the limit: 3,200 hides it and
    // 3,201 shows it. Length is counted in UTF-16 units, so 3,199 letters and one emoji, a
    // surrogate pair, make 3,201. A text of 4,100 is cut to the limit of 4,000.
    const Counter counters[] = {
        {QString(3200, 'a'), false, "3,200 / 4,000"},
        {QString(3201, 'a'), true, "3,201 / 4,000"},
        {QString(3199, 'a') + QString::fromUtf8("\xF0\x9F\x98\x80"), true, "3,201 / 4,000"},  // an emoji counts two
        {QString(4100, 'a'), true, "4,000 / 4,000"},
    };
    for (const auto& row : counters) {
        presenter.setDescription(row.description);
        EXPECT_EQ(presenter.showsCounter(), row.shows) << row.text.toStdString();
        EXPECT_EQ(presenter.counterText(), row.text);
    }

    struct Address {
        QString email;
        bool hint;
    };
    // An empty or blank address is allowed and gives no hint, and spaces around a complete one are
    // ignored. The hint is for text that was begun but is not complete, such as "a@b" or
    // "family@".
    const Address addresses[] = {{"", false}, {"   ", false}, {"a@b", true}, {"family@example.com", false},
                                 {"  family@example.com ", false}, {"family@", true}};
    for (const auto& row : addresses) {
        presenter.setEmail(row.email);
        EXPECT_EQ(presenter.showsHint(), row.hint) << row.email.toStdString();
    }
    EXPECT_EQ(presenter.hintText(), "Enter a complete email address, or leave it empty.");
}

TEST(DiagnosticSendSheetPresenter, DraftSendingFailedAndSent) {
    SampleDiagnostics sample;
    DiagnosticSendSheetPresenter presenter;
    presenter.setModel(sample.model.get());
    // Each entry of the spy is one finished send, and its first argument tells whether that send
    // succeeded.
    QSignalSpy finished(&presenter, &DiagnosticSendSheetPresenter::sendFinished);

    // Draft without a description: nothing to send yet.
    EXPECT_FALSE(presenter.sendEnabled());
    EXPECT_TRUE(presenter.cancelEnabled());
    EXPECT_TRUE(presenter.closable());
    presenter.setDescription("The race froze.");
    EXPECT_TRUE(presenter.sendEnabled());

    // Sending: everything held, the sheet cannot close.
    sample.context->gate = std::make_shared<OrreryAccount::SharedCompletion>();
    // The gate is finished with true further down, yet this send fails: the gate just lets it
    // proceed, and the scripted answer decides the outcome.
    sample.context->answers.emplace_back(std::make_exception_ptr(OrreryCore::OrreryError::status(503)));
    presenter.send();
    EXPECT_TRUE(presenter.busy());
    EXPECT_FALSE(presenter.inputsEnabled());
    EXPECT_FALSE(presenter.cancelEnabled());
    EXPECT_FALSE(presenter.sendEnabled());
    EXPECT_FALSE(presenter.closable());
    // Edits are dropped while a send runs, so the model keeps the text that was there when Send
    // was pressed.
    presenter.setDescription("changed while sending");
    EXPECT_EQ(sample.model->description(), "The race froze.");
    ASSERT_TRUE(waitFor([&] { return sample.context->sends == 1; }));
    sample.context->gate->finish(true);

    // Failed: the message, the texts kept, Send again.
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }));
    EXPECT_FALSE(finished.at(0).at(0).toBool());
    EXPECT_TRUE(presenter.showsError());
    EXPECT_EQ(presenter.errorText(), "The service is not available right now. Try again later.");
    EXPECT_EQ(presenter.description(), "The race froze.");
    EXPECT_TRUE(presenter.sendEnabled());
    EXPECT_TRUE(presenter.closable());

    // Offline: Send is disabled.
    sample.context->online = false;
    sample.context->changed();
    EXPECT_FALSE(presenter.sendEnabled());
    sample.context->online = true;
    sample.context->changed();

    // Without a gate the second send runs straight through to its answer.
    sample.context->gate.reset();
    sample.context->answers.emplace_back("DX-7");
    presenter.send();
    ASSERT_TRUE(waitFor([&] { return finished.count() == 2; }));
    EXPECT_TRUE(finished.at(1).at(0).toBool());
    // The earlier error is gone after the successful second send.
    EXPECT_FALSE(presenter.showsError());
}

}  // namespace OrreryUIPresenterTests
