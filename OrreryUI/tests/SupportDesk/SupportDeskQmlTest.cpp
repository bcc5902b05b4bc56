// The support desk and its composer in a window offscreen, over the real support model on the
// back end's stand-in: the list driven by clicks, the sheet following the model, and a ticket
// written and sent by keys alone.

#include <QtQml/qqmlextensionplugin.h>

#include "OrreryUI/Kit/SupportAnnouncer.h"
#include "OrreryUI/tests/Support/SupportViewFixture.h"

// Pulls the statically linked QML plugin into the test program, so that the module's types are
// available to the test page.
Q_IMPORT_QML_PLUGIN(OrreryUIPlugin)

namespace OrreryUISupportDeskQmlTests {

using OrreryUI::TestSupport::SampleSupportDesk;
using RavuzUzov::Json::Value;

// Adds the two steps that open most tests here: show the page, then wait for the first list.
// Anything the list should contain has to be set up on the desk before open().
class SupportDeskQml : public OrreryUI::TestSupport::SupportViewFixture {
protected:
    // The short wait lets the event loop build and lay out the page before items are looked up.
    void open() {
        openWindow("qrc:/support-desk-test.qml");
        QTest::qWait(30);
    }
    // Waits for the model first and then 20 ms more, so that the view can catch up with it. The
    // comma expression makes the second half true; on a timeout the && skips it and false is
    // returned.
    bool loaded() {
        return waitFor([&] { return !desk.model->isLoading(); }) && (QTest::qWait(20), true);
    }
};

TEST_F(SupportDeskQml, TheListFiltersPagesAndRecoversByClicks) {
    desk.signIn();
    const auto account = TaskTesting::await(desk.model->credential());
    // Four tickets against a page of three: the first load shows 3 and offers more, the second
    // brings the last one.
    for (const char* subject : {"one", "two", "three", "four"}) desk.makeTicket(account, subject);
    open();
    ASSERT_TRUE(loaded());
    EXPECT_EQ(desk.model->tickets().size(), 3u);
    ASSERT_TRUE(shown("support.loadMore"));
    EXPECT_FALSE(shown("support.empty"));
    EXPECT_FALSE(shown("support.guestNote"));
    EXPECT_TRUE(shown("support.diagnosticsSection"));

    click("support.loadMore");
    ASSERT_TRUE(waitFor([&] { return desk.model->tickets().size() == 4; }));
    // The model already has four tickets, but the button is hidden by the view, which may need
    // another turn of the event loop.
    QTest::qWait(20);
    EXPECT_FALSE(shown("support.loadMore")) << "the last page has no more";

    // "Closed" empties the list at once and asks the service for the closed tickets.
    desk.standIn.clearRequests();
    // The request log was emptied just before this click, so a "status=closed" found below must
    // come from the filter.
    click("support.filter.closed");
    EXPECT_TRUE(desk.model->tickets().empty());
    ASSERT_TRUE(loaded());
    bool askedClosed = false;
    for (const auto& request : desk.standIn.requests()) askedClosed |= request.target().find("status=closed") != std::string::npos;
    EXPECT_TRUE(askedClosed);
    EXPECT_TRUE(shown("support.empty"));

    // A failing load shows its sentence and "Try Again", which clears it.
    for (int i = 0; i < 8; ++i) desk.standIn.scriptFault(OrreryStandIn::Fault::internalError);
    // Eight faults are queued, so that further requests made during this load fail as well as the
    // first.
    click("support.filter.active");
    ASSERT_TRUE(loaded());
    ASSERT_TRUE(waitFor([&] { return shown("support.tryAgain"); }));
    EXPECT_FALSE(shown("support.empty")) << "an error stands alone";
    EXPECT_FALSE(item("support.listError")->property("text").toString().isEmpty());
    // Leftover faults must go before the click, or the retry could run into one of them.
    desk.standIn.clearScripted();
    click("support.tryAgain");
    ASSERT_TRUE(waitFor([&] { return !desk.model->listError() && !desk.model->isLoading(); }));
    QTest::qWait(20);
    EXPECT_FALSE(shown("support.tryAgain"));
    // The retry starts again from the first page, so there are three tickets and not the four
    // reached by Load More.
    EXPECT_EQ(desk.model->tickets().size(), 3u);

    // A row opens its ticket's sheet; "Done" closes it and clears the presentation.
    click("support.ticket." + QString::fromStdString(desk.model->tickets().front().id));
    ASSERT_TRUE(waitFor([&] { return shown("support.done"); }));
    click("support.done");
    ASSERT_TRUE(waitFor([&] { return !desk.model->presented(); }));
}

TEST_F(SupportDeskQml, CannedRowsShowTheirStatusUnreadDotAndDate) {
    desk.signIn();
    Value broken = SampleSupportDesk::row("B2", "No date", "closed", 0, false);
    // The text replaces a valid stamp with one that cannot be parsed, while the rest of the row
    // stays usable.
    broken["updatedAt"] = "yesterday-ish";
    // The list must be in place before open(), because the page loads it on opening.
    desk.cannedList(Value::array({SampleSupportDesk::row("B1", "Froze", "waiting_customer", 20 * 60, true), broken}));
    open();
    ASSERT_TRUE(loaded());
    const QVariantList rows = window->findChild<QObject*>("view")->property("presenter").value<QObject*>()->property("ticketRows").toList();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toMap()["status"], "Waiting for You");
    // The row was made 20 * 60 = 1200 seconds old, which reads as 20 minutes.
    EXPECT_EQ(rows[0].toMap()["date"].toString(), "20 minutes ago");
    EXPECT_EQ(rows[1].toMap()["status"], "Closed");
    EXPECT_EQ(rows[1].toMap()["date"].toString(), "") << "an unreadable date shows nothing";
    QQuickItem* first = item("support.ticket.B1");
    ASSERT_TRUE(first);
    int dots = 0;
    // Items are found whether or not they are visible, so the visible ones are counted, each
    // adding 1. Only B1 was made unread, hence one dot.
    for (QQuickItem* dot : items("support.unread")) dots += dot->isVisible();
    EXPECT_EQ(dots, 1);
}

TEST_F(SupportDeskQml, ATicketByKeysAloneAndTheComposersRules) {
    open();
    ASSERT_TRUE(loaded());
    EXPECT_TRUE(shown("support.guestNote"));
    click("support.newTicket");
    ASSERT_TRUE(waitFor([&] { return shown("support.subject"); }));
    // The subject must take the focus by itself, since the rest of the test types without clicking
    // into a field.
    EXPECT_TRUE(item("support.subject")->hasActiveFocus());

    // Escape closes an empty composer; the presentation goes with it.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !desk.model->presented(); }));

    click("support.newTicket");
    // Typing has to wait for the focus as well as for the field; keys sent earlier would go to
    // another item.
    ASSERT_TRUE(waitFor([&] { return shown("support.subject") && item("support.subject")->hasActiveFocus(); }));
    typeText("Froze");
    QTest::keyClick(window.get(), Qt::Key_Return);  // to the message
    typeText("After the countdown");
    EXPECT_EQ(desk.model->draft().subject, "Froze");
    EXPECT_EQ(desk.model->draft().body, "After the countdown");
    // A long message: the form scrolls with the cursor, which stays in view as it goes down
    // and as it goes back up.
    auto* area = item("support.message.editor");
    auto* form = item("support.composer.scroll");
    ASSERT_NE(area, nullptr);
    ASSERT_NE(form, nullptr);
    // The cursor rectangle is in the editor's own coordinates, which scroll with the text, so it
    // is mapped to the form's viewport first. In a form 400 high, a cursor from 390 to 410 counts
    // as out of view because its lower edge is cut off.
    const auto cursorInView = [&] {
        const QRectF cursor = area->mapRectToItem(form, area->property("cursorRectangle").toRectF());
        return cursor.top() >= 0 && cursor.bottom() <= form->height();
    };
    // Adds 40 lines below the first, to make the message taller than the form.
    for (int line = 0; line < 40; ++line) {
        QTest::keyClick(window.get(), Qt::Key_Return);
        typeText("and then");
    }
    QTest::qWait(20);
    EXPECT_TRUE(cursorInView()) << "at the end";
    QTest::keyClick(window.get(), Qt::Key_Home, Qt::ControlModifier);
    QTest::qWait(20);
    EXPECT_TRUE(cursorInView()) << "at the start";
    QTest::keyClick(window.get(), Qt::Key_End, Qt::ControlModifier);
    QTest::qWait(20);
    EXPECT_TRUE(cursorInView()) << "at the end again";
    QTest::keyClick(window.get(), Qt::Key_Escape);
    // The expected result is that nothing happens, so there is no condition to wait for; the pause
    // gives a wrongly closing sheet time to do so.
    QTest::qWait(50);
    EXPECT_TRUE(desk.model->presented()) << "a message keeps the sheet from Escape";

    // Back at the top of the long message, Tab leaves it for the logs switch far below, which
    // comes into view.
    const auto inForm = [&](const char* name) {
        QQuickItem* control = item(name);
        const QRectF box = control->mapRectToItem(form, QRectF(0, 0, control->width(), control->height()));
        return box.top() >= 0 && box.bottom() <= form->height();
    };
    QTest::keyClick(window.get(), Qt::Key_Home, Qt::ControlModifier);
    QTest::qWait(20);
    ASSERT_TRUE(cursorInView());
    // Establishes that the switch starts out of view. Without this, the check after the Tab
    // presses would prove no scrolling.
    EXPECT_FALSE(inForm("support.includeLogs"));
    // The number of Tab stops in between is left open; the limit of 10 only keeps a lost focus
    // from looping forever.
    for (int i = 0; i < 10 && !item("support.includeLogs")->hasActiveFocus(); ++i) {
        QTest::keyClick(window.get(), Qt::Key_Tab);
    }
    ASSERT_TRUE(item("support.includeLogs")->hasActiveFocus());
    QTest::qWait(20);
    EXPECT_TRUE(inForm("support.includeLogs"));

    // Tab to Send and press it.
    for (int i = 0; i < 20 && !item("support.send")->hasActiveFocus(); ++i) QTest::keyClick(window.get(), Qt::Key_Tab);
    ASSERT_TRUE(item("support.send")->hasActiveFocus());
    // Space presses the focused button, so the send needs no mouse.
    QTest::keyClick(window.get(), Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return !desk.model->presented(); }));
    EXPECT_EQ(OrreryUI::SupportAnnouncer::shared().recent().back(), "Ticket created.");
    // One ticket in total: the composer closed with Escape sent nothing, and this send was not
    // doubled.
    EXPECT_EQ(desk.standIn.supportCounts().tickets, 1u);
    EXPECT_TRUE(desk.model->draft().body.empty());
}

TEST_F(SupportDeskQml, ATicketShownDuringAHeldSendReplacesTheComposerAndStays) {
    open();
    ASSERT_TRUE(loaded());
    click("support.newTicket");
    ASSERT_TRUE(waitFor([&] { return shown("support.subject"); }));
    desk.model->editSubject("Held");
    desk.model->editBody("Words");
    desk.standIn.holdRequests("POST", "/support/tickets", 1);
    // The text was set on the model directly, so the view needs a moment to follow and enable Send
    // before the click.
    QTest::qWait(20);
    click("support.send");
    // The ticket sheet may be presented only after the request is being held; this is what places
    // the switch inside the send.
    ASSERT_TRUE(waitFor([&] { return desk.standIn.heldCount() == 1; }));
    desk.model->setPresented(OrreryAccount::SupportPresentation::ticket("T-7"));
    ASSERT_TRUE(waitFor([&] { return shown("support.done"); }));
    EXPECT_TRUE(waitFor([&] { return !shown("support.subject"); })) << "the ticket's sheet took the composer's place";
    desk.standIn.releaseHeld();
    ASSERT_TRUE(waitFor([&] { return OrreryUI::SupportAnnouncer::shared().recent().back() == "Ticket created."; }));
    // Leaves time for a late reaction to the finished send, which must not close the ticket sheet
    // or bring back the composer.
    QTest::qWait(50);
    EXPECT_EQ(desk.model->presented(), OrreryAccount::SupportPresentation::ticket("T-7"));
    EXPECT_TRUE(shown("support.done"));
}

TEST_F(SupportDeskQml, CancelAsksToKeepADraftAndDiscardThrowsItAway) {
    open();
    ASSERT_TRUE(loaded());
    click("support.newTicket");
    ASSERT_TRUE(waitFor([&] { return shown("support.subject"); }));
    desk.model->editBody("   ");
    QTest::qWait(20);
    // Spaces are treated in two ways: they are not enough to send, but they are enough to make
    // Cancel ask.
    EXPECT_FALSE(item("support.send")->isEnabled());
    click("support.cancel");
    ASSERT_TRUE(waitFor([&] { return shown("support.keepDraft.keep"); })) << "spaces count as a draft";
    click("support.keepDraft.keep");
    ASSERT_TRUE(waitFor([&] { return !desk.model->presented(); }));
    // The kept draft is stored as typed, without trimming. It is also what makes the second Cancel
    // below ask again.
    EXPECT_EQ(desk.model->draft().body, "   ");

    click("support.newTicket");
    ASSERT_TRUE(waitFor([&] { return shown("support.cancel"); }));
    click("support.cancel");
    ASSERT_TRUE(waitFor([&] { return shown("support.keepDraft.discard"); }));
    click("support.keepDraft.discard");
    // Discarding has two effects, closing the sheet and emptying the draft, and the wait ends only
    // when both are seen.
    ASSERT_TRUE(waitFor([&] { return !desk.model->presented() && desk.model->draft().body.empty(); }));
}

}  // namespace OrreryUISupportDeskQmlTests
