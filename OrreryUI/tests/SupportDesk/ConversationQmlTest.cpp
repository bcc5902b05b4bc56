// A ticket's conversation in a window offscreen, over the real support model on the back end's
// stand-in: the thread with its attachments, a reply, closing and reopening, the refresh that
// follows the window's focus, downloads by the opening rule, and errors under the thread.

#include <QFileInfo>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "OrreryUI/Kit/LinkOpener.h"
#include "OrreryUI/Kit/SupportAnnouncer.h"
#include "OrreryUI/Support/SupportDownloads.h"
#include "OrreryUI/tests/Support/SupportViewFixture.h"

namespace OrreryUIConversationQmlTests {

class ConversationQml : public OrreryUI::TestSupport::SupportViewFixture {
protected:
    void SetUp() override {
        // The opener records each URL instead of handing it to the desktop, and returns true so
        // that the caller takes the opening as done.
        OrreryUI::LinkOpener::shared().setOpener([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
        desk.signIn();
        ticket = desk.makeTicket(TaskTesting::await(desk.model->credential()), "The race froze");
    }
    void TearDown() override {
        // The opener captures this fixture while LinkOpener::shared() lives on between tests, so
        // it is replaced before the fixture goes; a later call would otherwise reach a destroyed
        // object.
        OrreryUI::LinkOpener::shared().setOpener({});
        // Download folders lie outside the fixture, so what a test leaves is removed here, even
        // when an assertion ended it early.
        OrreryUI::SupportDownloads::removeKept();
        SupportViewFixture::TearDown();
    }

    void open() {
        // An ASSERT inside openWindow() returns only from openWindow(). The wrapper makes open()
        // return too, before the lines below dereference a null window.
        ASSERT_NO_FATAL_FAILURE(openWindow("qrc:/conversation-test.qml"));
        // Polling and read marks depend on the window being active, so being exposed is not enough
        // for these tests.
        window->requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_TRUE(waitFor([&] { return !desk.model->isLoading(); }));
        QTest::qWait(20);
    }
    void openTicket() {
        // Rows are named by ticket id. This waits for the thread, so a test whose first load
        // should fail clicks the row itself instead.
        click(QStringLiteral("support.ticket.") + QString::fromStdString(ticket));
        ASSERT_TRUE(waitFor([&] { return shown("support.thread"); }));
    }
    // The timer is a QObject but no QQuickItem, so item() cannot find it; findChild walks the
    // object tree instead. The result is null when there is none, which the caller has to check.
    QTimer* refreshTimer() const { return window->findChild<QTimer*>(QStringLiteral("support.refreshTimer")); }
    // Adds one for each recorded request whose method is equal and whose path ends in the suffix.
    // A test calls clearRequests() first when it wants to count from a given moment.
    std::size_t requestsEnding(const std::string& method, const std::string& suffix) const {
        std::size_t found = 0;
        for (const auto& request : desk.standIn.requests()) {
            found += request.method == method && request.path.ends_with(suffix);
        }
        return found;
    }
    // The suffix stops at the ticket id, so a path that goes on with "/read" or "/close" is not
    // counted as a load.
    std::size_t loads() const { return requestsEnding("GET", "/support/tickets/" + ticket); }
    std::size_t readMarks() const { return requestsEnding("POST", "/support/tickets/" + ticket + "/read"); }

    std::string ticket;
    // In the order of opening: a test that downloads two files finds the first at opened[0] and
    // the second at opened[1].
    std::vector<QUrl> opened;
};

TEST_F(ConversationQml, TheThreadNewestFirstWithItsAttachmentsAReplyAndClosing) {
    // One file for each case: a plain one, an empty one, one still uploading and one deleted. The
    // checks below rely on this order.
    ASSERT_TRUE(desk.standIn.addSupportReply(ticket, "Which track was it?",
                                             {{"shot.png", std::string(2'048, 'p')},
                                              {"notes.txt", "", "ready"},
                                              {"big.zip", std::string(10, 'z'), "uploading"},
                                              {"old.png", "gone", "deleted"}}));
    open();
    openTicket();
    EXPECT_EQ(textOf("support.ticketSubject"), "The race froze");
    EXPECT_EQ(textOf("support.status"), "Waiting for You");
    std::vector<QQuickItem*> authors = items("support.author");
    ASSERT_EQ(authors.size(), 2u);
    EXPECT_EQ(authors[0]->property("text").toString(), "Tindle Support") << "newest first";
    EXPECT_EQ(authors[1]->property("text").toString(), "You");
    QStringList titles, sizes;
    for (QQuickItem* title : items("support.fileTitle")) titles.append(title->property("text").toString());
    for (QQuickItem* size : items("support.fileSize")) sizes.append(size->property("text").toString());
    EXPECT_EQ(titles, (QStringList{"shot.png", "notes.txt", "big.zip", "File deleted"}));
    // The deleted file loses its name but keeps its size: "gone" has four characters, hence "4
    // bytes".
    EXPECT_EQ(sizes, (QStringList{"2 KB", "Zero bytes", "10 bytes", "4 bytes"}));
    // The buttons are named by file ids, which are read from the model. The front message is the
    // support reply, and auto makes a copy, so the list stays valid when a reload replaces the
    // detail.
    const auto files = desk.model->detail()->messagesNewestFirst().front().get().attachments;
    QQuickItem* download = item("support.download." + QString::fromStdString(files[0].id));
    QQuickItem* unavailable = item("support.download." + QString::fromStdString(files[2].id));
    ASSERT_TRUE(download && unavailable);
    EXPECT_TRUE(download->isEnabled());
    EXPECT_EQ(download->property("text").toString(), "Download");
    EXPECT_FALSE(unavailable->isEnabled());
    EXPECT_EQ(unavailable->property("text").toString(), "Unavailable");
    // item() falls back to hidden items when no visible one has the name, so this finds the button
    // in the scene and checks that it is hidden.
    EXPECT_FALSE(item("support.download." + QString::fromStdString(files[3].id))->isVisible()) << "a deleted file has no button";
    // The window is active: the ticket is marked read, and its row loses the dot.
    ASSERT_TRUE(waitFor([&] { return !desk.standIn.supportTicket(ticket)->unread; }));

    // A reply in the composer over the conversation.
    click("support.reply");
    ASSERT_TRUE(waitFor([&] { return shown("support.message"); }));
    QTest::qWait(100);  // the composer puts the focus in the message once open
    EXPECT_TRUE(shown("support.conversation.frame")) << "the conversation stays under the composer";
    for (const QChar character : QStringLiteral("The bridge")) QTest::keyClick(window.get(), character.toLatin1());
    click("support.send");
    ASSERT_TRUE(waitFor([&] { return !shown("support.message"); }));
    EXPECT_EQ(OrreryUI::SupportAnnouncer::shared().recent().back(), "Reply sent.");
    EXPECT_EQ(desk.standIn.supportTicket(ticket)->bodies.back(), "The bridge");
    // Three authors: the ticket's first message, the support reply and the one just sent, which
    // comes first.
    ASSERT_TRUE(waitFor([&] { return items("support.author").size() == 3; }));
    EXPECT_EQ(items("support.author").front()->property("text").toString(), "You");

    // Close asks first; Escape changes nothing; "Close Ticket" closes; reopening asks nothing.
    EXPECT_EQ(textOf("support.closeTicket"), "Close Ticket");
    click("support.closeTicket");
    ASSERT_TRUE(waitFor([&] { return shown("support.closeQuestion.close"); }));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !shown("support.closeQuestion.close"); }));
    QTest::qWait(50);
    EXPECT_EQ(desk.standIn.supportTicket(ticket)->status, "open");
    EXPECT_TRUE(shown("support.thread")) << "Escape closed only the question";
    click("support.closeTicket");
    ASSERT_TRUE(waitFor([&] { return shown("support.closeQuestion.close"); }));
    click("support.closeQuestion.close");
    ASSERT_TRUE(waitFor([&] { return textOf("support.closeTicket") == "Reopen Ticket"; }));
    EXPECT_EQ(desk.standIn.supportTicket(ticket)->status, "closed");
    EXPECT_EQ(textOf("support.status"), "Closed");
    // The title can change while the close is still running, and the button is disabled until it
    // ends. A click before that would do nothing.
    ASSERT_TRUE(waitFor([&] { return item("support.closeTicket")->isEnabled(); }));
    click("support.closeTicket");
    ASSERT_TRUE(waitFor([&] { return textOf("support.closeTicket") == "Close Ticket"; }));
    EXPECT_FALSE(shown("support.closeQuestion.close"));
    EXPECT_EQ(desk.standIn.supportTicket(ticket)->status, "open");

    click("support.done");
    ASSERT_TRUE(waitFor([&] { return !desk.model->presented(); }));
}

TEST_F(ConversationQml, AMessageOfFilesAloneShowsNoBlankLine) {
    ASSERT_TRUE(desk.standIn.addSupportReply(ticket, "", {{"trace.zip", std::string(20, 'z')}}));
    open();
    openTicket();
    // items() returns visible items only: two authors show that both messages are there, while the
    // one without words adds no body.
    ASSERT_EQ(items("support.author").size(), 2u);
    EXPECT_EQ(textOf("support.fileTitle"), "trace.zip");
    const std::vector<QQuickItem*> bodies = items("support.body");
    ASSERT_EQ(bodies.size(), 1u) << "only the message with words shows a body";
    EXPECT_FALSE(bodies[0]->property("text").toString().isEmpty());
}

TEST_F(ConversationQml, AnotherTicketHeldByTheModelIsNeverShown) {
    const std::string other = desk.makeTicket(TaskTesting::await(desk.model->credential()), "Stickers vanished");
    open();
    openTicket();
    EXPECT_EQ(textOf("support.ticketSubject"), "The race froze");
    click("support.done");
    ASSERT_TRUE(waitFor([&] { return !desk.model->presented(); }));

    // The model still holds the first ticket while the second one loads.
    desk.standIn.holdRequests("GET", "/support/tickets/" + other);
    desk.model->setPresented(OrreryAccount::SupportPresentation::ticket(other));
    // A held request proves that the load has begun; the wait after it lets the screen settle into
    // its loading state.
    ASSERT_TRUE(waitFor([&] { return desk.standIn.heldCount() >= 1; }));
    QTest::qWait(50);
    // The premise of the test: the model's detail is still the first ticket's. Without it, the
    // hidden thread below would prove nothing.
    EXPECT_EQ(desk.model->detail()->ticket.id, ticket);
    EXPECT_TRUE(shown("support.ticketLoading"));
    EXPECT_FALSE(shown("support.thread"));
    EXPECT_TRUE(items("support.author").empty());
    desk.standIn.releaseHeld();
    ASSERT_TRUE(waitFor([&] { return shown("support.thread"); }));
    EXPECT_EQ(textOf("support.ticketSubject"), "Stickers vanished");
    EXPECT_FALSE(shown("support.ticketLoading"));
}

TEST_F(ConversationQml, AnotherWindowInFrontStopsThePollingUntilTheSheetsWindowIsActiveAgain) {
    open();
    openTicket();
    QTimer* timer = refreshTimer();
    ASSERT_NE(timer, nullptr);
    // Waits for the first load and its read mark to be over, so that neither lands after
    // clearRequests() and spoils the counts.
    ASSERT_TRUE(waitFor([&] { return timer->isActive() && readMarks() == 1; }));
    EXPECT_EQ(timer->interval(), 15'000);
    desk.standIn.clearRequests();
    // start(0) also sets the interval to zero, so the timer fires on the next pass of the event
    // loop. The wait then needs one load and the timer running again.
    timer->start(0);  // fifteen seconds pass
    ASSERT_TRUE(waitFor([&] { return loads() == 1 && timer->isActive(); }));

    QQuickWindow other;
    other.resize(200, 200);
    other.show();
    other.requestActivate();
    ASSERT_TRUE(waitFor([&] { return !window->isActive(); }));
    QTest::qWait(50);
    desk.standIn.clearRequests();
    EXPECT_FALSE(timer->isActive()) << "nothing waits to reload";
    // The timer is already stopped; firing it by hand shows that even a timeout in an inactive
    // window loads nothing.
    timer->start(0);
    QTest::qWait(100);
    EXPECT_EQ(loads(), 0u) << "losing the focus never reloads";

    // A reply arrives meanwhile; the sheet's window comes back: one load at once, its mark.
    ASSERT_TRUE(desk.standIn.addSupportReply(ticket, "Try the new version."));
    window->requestActivate();
    ASSERT_TRUE(waitFor([&] { return window->isActive(); }));
    ASSERT_TRUE(waitFor([&] { return loads() == 1 && !desk.standIn.supportTicket(ticket)->unread; }))
        << "the reply is marked read";
    EXPECT_TRUE(waitFor([&] { return timer->isActive(); })) << "polling again";
    // Checked again once polling is back, since a second load could have followed the first by
    // then.
    EXPECT_EQ(loads(), 1u);
    EXPECT_EQ(items("support.author").size(), 2u);
}

TEST_F(ConversationQml, ErrorsStayUnderTheThreadAndDownloadsOpenByTheirType) {
    // The length 33 is given because the literal contains zero bytes; built from the pointer
    // alone, the string would end at the first of them.
    ASSERT_TRUE(desk.standIn.addSupportReply(
        ticket, "Two files.",
        {{"shot.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\1\0\0\0\1\x08\x02\0\0\0\x90wS\xde", 33)},
         {"launch.desktop", "[Desktop Entry]\nType=Application\nExec=sh\nName=Launch\n"}}));
    // The first load fails: only the error and "Try Again".
    open();
    for (int i = 0; i < 3; ++i) desk.standIn.scriptFault(OrreryStandIn::Fault::internalError);
    click(QStringLiteral("support.ticket.") + QString::fromStdString(ticket));
    ASSERT_TRUE(waitFor([&] { return shown("support.ticketTryAgain"); }));
    EXPECT_FALSE(shown("support.thread"));
    EXPECT_FALSE(shown("support.ticketLoading"));
    EXPECT_FALSE(textOf("support.ticketError").isEmpty());
    // Drops the faults that are still queued, so that none of them answers "Try Again".
    desk.standIn.clearScripted();
    click("support.ticketTryAgain");
    ASSERT_TRUE(waitFor([&] { return shown("support.thread"); }));
    EXPECT_FALSE(shown("support.ticketTryAgain"));
    // The shown reply is marked read by a request of its own, which must not take the failure
    // meant for the close below.
    ASSERT_TRUE(waitFor([&] { return !desk.standIn.supportTicket(ticket)->unread; }));
    EXPECT_FALSE(shown("support.ticketError"));

    // A failed close keeps the thread and adds the error below it. The service refuses it
    // outright (a scripted fault would close the ticket and lose only the answer).
    desk.standIn.clearRequests();
    desk.standIn.scriptAnswer({500, {{"Content-Type", "application/json"}}, R"({"error":"internal"})"});
    click("support.closeTicket");
    ASSERT_TRUE(waitFor([&] { return shown("support.closeQuestion.close"); }));
    click("support.closeQuestion.close");
    ASSERT_TRUE(waitFor([&] { return shown("support.ticketError"); }));
    const auto sent = desk.standIn.requests();
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const auto& request) {
        return request.method == "POST" && request.path.ends_with("/close");
    })) << "the close was asked for";
    EXPECT_TRUE(shown("support.thread"));
    // Still the status that the support reply gave the ticket, so the refused close changed
    // nothing on the service.
    EXPECT_EQ(desk.standIn.supportTicket(ticket)->status, "waiting_customer");
    desk.standIn.clearScripted();

    // A failed download's line outlives a later success; a picture opens itself, a desktop
    // entry opens its folder.
    const auto files = desk.model->detail()->messagesNewestFirst().front().get().attachments;
    const QString picture = "support.download." + QString::fromStdString(files[0].id);
    const QString entry = "support.download." + QString::fromStdString(files[1].id);
    for (int i = 0; i < 3; ++i) desk.standIn.scriptFault(OrreryStandIn::Fault::internalError);
    click(picture);
    ASSERT_TRUE(waitFor([&] { return shown("support.downloadError"); }));
    desk.standIn.clearScripted();
    // Kept to compare after the next download succeeds: the line must remain with the same words,
    // not merely be visible.
    const QString failure = textOf("support.downloadError");
    EXPECT_FALSE(failure.isEmpty());
    click(picture);
    ASSERT_TRUE(waitFor([&] { return opened.size() == 1; }));
    const QString file = opened[0].toLocalFile();
    EXPECT_TRUE(file.endsWith("/shot.png")) << file.toStdString();
    struct stat info {};
    ASSERT_EQ(::stat(file.toLocal8Bit().constData(), &info), 0);
    // The mask leaves the permission bits: 0600 lets the owner read and write and gives group and
    // others nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(shown("support.downloadError"));
    EXPECT_EQ(textOf("support.downloadError"), failure);
    click(entry);
    ASSERT_TRUE(waitFor([&] { return opened.size() == 2; }));
    const QString folder = opened[1].toLocalFile();
    EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    EXPECT_TRUE(QFileInfo(folder).fileName().startsWith(OrreryUI::SupportDownloads::folderPrefix));
    EXPECT_TRUE(QFileInfo::exists(folder + "/launch.desktop"));
    // Two folders for two successful downloads, the picture's and the entry's; the failed attempt
    // adds none to the count.
    EXPECT_EQ(OrreryUI::SupportDownloads::removeKept(), 2u);
    EXPECT_FALSE(QFileInfo::exists(folder));
}

}  // namespace OrreryUIConversationQmlTests
