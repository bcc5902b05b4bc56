// Support replies as desktop notifications, over the real account and support models, the
// back end's stand-in, and a notification server of the tests' own on a private session bus:
// a check-in polls the list and notifies each new reply once in our words, a restart does not
// repeat them, activating one asks for its ticket, quitting closes the open ones; without a
// server one notice line; the push recogniser and the remote-push callbacks that stay for the
// seam.

#include "SumvaleSupport/SupportNotifications.h"

#include <gtest/gtest.h>

#include <QTest>

#include <mutex>

#include "SumvaleSupport/tests/FakeNotificationServer.h"
#include "OrreryAccount/AccountStore.h"
#include "OrreryCore/OrreryLogger.h"
#include "OrreryCore/OrreryToken.h"
#include "OrreryCore/TestSupport/QtTasks.h"
#include "OrreryCore/tests/TestFolder.h"
#include "OrreryDevice/tests/PrivateSecretService.h"
#include "OrreryStandIn.h"
#include "OrreryTransport/QtNetworkTransport.h"
#include "OrreryTransport/tests/ClientTestSupport.h"
#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Base/Uuid.h"
#include "SumvaleSupport/SupportSetup.h"

namespace SumvaleSupport {
namespace {

using OrreryAccount::AccountModel;
using SumvaleSupportTests::FakeNotificationServer;
using TaskTesting::await;

// The private bus exists before anything in the process talks to a bus.
class PrivateBus : public ::testing::Environment {
public:
    void SetUp() override { bus = new OrreryDeviceTests::PrivateSecretService(false); }
    void TearDown() override { delete bus; }
    static inline OrreryDeviceTests::PrivateSecretService* bus = nullptr;
};
[[maybe_unused]] const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new TaskTesting::CoreApplication);
[[maybe_unused]] const auto* const kBus = ::testing::AddGlobalTestEnvironment(new PrivateBus);

class MemoryGuestStore final : public OrreryAccount::SupportGuestStore {
public:
    std::optional<std::string> load() override {
        const std::lock_guard lock(mutex_);
        return token_;
    }
    void save(const std::optional<std::string>& token) override {
        const std::lock_guard lock(mutex_);
        token_ = token;
    }

private:
    std::mutex mutex_;
    std::optional<std::string> token_;
};

// The log lines of one category while it lives.
struct LogLines {
    std::shared_ptr<std::vector<std::string>> lines = std::make_shared<std::vector<std::string>>();
    explicit LogLines(std::string category) {
        OrreryCore::OrreryLogger::setSink([lines = lines, category](OrreryCore::LogLevel, const std::string& logged,
                                                                    const std::string& message) {
            if (logged == category) lines->push_back(message);
        });
    }
    ~LogLines() { OrreryCore::OrreryLogger::setSink(std::nullopt); }
    std::size_t count(const std::string& text) const {
        std::size_t found = 0;
        for (const auto& line : *lines) found += line.find(text) != std::string::npos;
        return found;
    }
};

// A signed-in account on the stand-in, its support desk, and reply notifications switched on.
struct Desk {
    OrreryStandIn::OrreryStandIn standIn;
    OrreryCore::Testing::TestFolder folder;
    std::shared_ptr<OrreryCore::UserDefaults> defaults =
        std::make_shared<OrreryCore::UserDefaults>(folder / "defaults.json");
    std::shared_ptr<AccountModel> account;
    std::shared_ptr<OrreryAccount::SupportModel> support;
    SupportRequests requests;
    std::string token = std::string(43, 's');
    std::string accountID;

    OrreryTransport::OrreryClient client() {
        return OrreryTransport::OrreryClient(OrreryTransportTests::configurationFor(standIn.baseAddress()),
                                             OrreryTransportTests::testIdentity(),
                                             std::make_shared<OrreryTransport::QtNetworkTransport>(), [] { return true; });
    }

    Desk() {
        accountID = await(client().signIn("identity-ann", "nonce", token, "DEVICE-1", "Ann", std::nullopt, {})).accountID;
        auto store = std::make_shared<OrreryAccount::InMemoryAccountStore>();
        store->save(OrreryCore::StoredAccount{accountID, token, "apple.ann", "ann@example.com", "Ann"});
        account = AccountModel::create({client(), store, defaults, AccountModel::Storage("Racer.test"),
                                        OrreryCore::DeviceDescription{"DEVICE-1", "Linux", "Debian 12", "en_GB"},
                                        nullptr, "Sumvale", {}, {}, true, {}, {}});
        SupportSetup::Options options;
        options.filesRoot = folder / "Drafts";
        options.guestStore = std::make_shared<MemoryGuestStore>();
        options.requestNotificationPermission = []() -> QCoro::Task<bool> { co_return true; };
        options.registerForRemoteNotifications = [] {};
        support = SupportSetup::makeSupportModel(account, defaults, options);
        defaults->setBool(support->notificationsEnabledKey(), true);
    }

    std::string newTicket(const std::string& subject) {
        return await(client().createSupportTicket(subject, "The race froze", RavuzUzov::Uuid::v4(OrreryCore::SecureRandomSource::shared()).text(), "DEVICE-1",
                                                  OrreryCore::SupportCredential::account(token), {}))
            .ticket.id;
    }

    std::unique_ptr<SupportNotifications> handler() {
        auto made = std::make_unique<SupportNotifications>(
            "sumvale", [this] { return support; }, [this] { return &requests; },
            SupportNotifications::Desktop{"Sumvale: Kerb Dash", "com.tindle.Sumvale.Kerbdash", std::nullopt});
        QObject::connect(account.get(), &AccountModel::checkInApplied, made.get(), &SupportNotifications::checkInApplied);
        return made;
    }

    // A check-in the account model applies, and the poll it starts run to its end.
    void checkIn(SupportNotifications& handler) {
        const auto before = handler.lastRefresh();
        ASSERT_TRUE(await(account->checkIn()));
        if (handler.lastRefresh() == before) return;  // no poll started
        ASSERT_TRUE(QTest::qWaitFor([&] { return handler.lastRefresh()->isDone(); }, 10'000));
    }
};

// Waits for the server to hold this many notifications, then a little longer for any extra.
std::vector<SumvaleSupportTests::ReceivedNotification> settled(const FakeNotificationServer& server, std::size_t count) {
    (void)QTest::qWaitFor([&] { return server.notifications().size() >= count; }, 10'000);
    QTest::qWait(100);
    return server.notifications();
}

TEST(SupportNotifications, EachNewReplyIsNotifiedOnceInOurWordsAndActivatingOneAsksForItsTicket) {
    FakeNotificationServer server;
    ASSERT_TRUE(server.isRegistered());
    Desk desk;
    const std::string first = desk.newTicket("Private subject one");
    const std::string second = desk.newTicket("Private subject two");
    ASSERT_TRUE(desk.standIn.addSupportReply(first, "Private reply text"));
    auto handler = desk.handler();

    desk.checkIn(*handler);
    auto shown = settled(server, 1);
    ASSERT_EQ(shown.size(), 1u);
    const auto notification = shown[0];
    EXPECT_EQ(notification.applicationName, "Sumvale: Kerb Dash");
    EXPECT_EQ(notification.summary, "Support replied");
    EXPECT_EQ(notification.body, "Open Support in the Grown-ups area to read it.");
    EXPECT_EQ(notification.hints.value("desktop-entry").toString(), "com.tindle.Sumvale.Kerbdash");
    EXPECT_EQ(notification.hints.value("sound-name").toString(), "message-new-instant");
    ASSERT_FALSE(notification.actions.isEmpty());
    EXPECT_EQ(notification.actions[0], "default");
    EXPECT_EQ(notification.replaces, 0u);
    for (const QString& text : {notification.summary, notification.body, notification.actions.join(' ')}) {
        EXPECT_FALSE(text.contains("Private")) << text.toStdString();
    }

    // The same list again: nothing. Then a reply on each ticket: two, the first in place of its own.
    desk.checkIn(*handler);
    EXPECT_EQ(settled(server, 1).size(), 1u);
    ASSERT_TRUE(desk.standIn.addSupportReply(first, "Another reply"));
    ASSERT_TRUE(desk.standIn.addSupportReply(second, "A reply"));
    desk.checkIn(*handler);
    shown = settled(server, 3);
    ASSERT_EQ(shown.size(), 3u);
    // The list comes newest change first: the second ticket's reply leads.
    EXPECT_EQ(shown[1].replaces, 0u);
    EXPECT_EQ(shown[2].replaces, notification.id);
    ASSERT_EQ(handler->openNotifications().size(), 2u);

    // Switched off: the check-in polls nothing.
    desk.defaults->setBool(desk.support->notificationsEnabledKey(), false);
    ASSERT_TRUE(desk.standIn.addSupportReply(second, "Unseen"));
    const auto lastRefresh = handler->lastRefresh();
    desk.checkIn(*handler);
    EXPECT_EQ(handler->lastRefresh(), lastRefresh);
    desk.defaults->setBool(desk.support->notificationsEnabledKey(), true);

    // Activating the second ticket's notification asks for Support on that ticket.
    const quint32 secondID = shown[1].id;
    server.invoke(secondID);
    ASSERT_TRUE(QTest::qWaitFor([&] { return desk.requests.isRequested(); }, 10'000));
    EXPECT_EQ(desk.requests.pendingTicket(), second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handler->openNotifications().size() == 1; }, 10'000));

    // Quitting closes what is still open: the first ticket's.
    handler.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.closed().empty(); }, 10'000));
    EXPECT_EQ(server.closed(), std::vector<quint32>{notification.id});

    // The next run remembers what was notified: only the reply made meanwhile is new.
    server.clear();
    auto next = desk.handler();
    desk.checkIn(*next);
    shown = settled(server, 1);
    ASSERT_EQ(shown.size(), 1u);
    desk.checkIn(*next);
    EXPECT_EQ(settled(server, 1).size(), 1u);
    const auto kept = desk.defaults->value(SupportNotifications::repliesNotifiedKey(desk.accountID));
    ASSERT_TRUE(kept && kept->is_object());
    EXPECT_EQ(kept->size(), 2u);
}

// A newer list load overtook the poll's own (the screen reloaded, another poll began): the
// list shown is not the poll's answer, maybe no answer yet, and says nothing of new replies.
TEST(SupportNotifications, APollWhoseListLoadWasOvertakenComparesNothing) {
    FakeNotificationServer server;
    ASSERT_TRUE(server.isRegistered());
    Desk desk;
    const std::string ticket = desk.newTicket("Subject");
    ASSERT_TRUE(desk.standIn.addSupportReply(ticket, "A reply"));
    auto handler = desk.handler();
    desk.checkIn(*handler);
    ASSERT_EQ(settled(server, 1).size(), 1u);
    const auto key = SupportNotifications::repliesNotifiedKey(desk.accountID);
    const auto notified = desk.defaults->value(key);
    ASSERT_TRUE(notified && notified->size() == 1u);

    // The list emptied (the filter changed and back), then a poll and a newer load at once.
    // Both lists are held, then answered in the order asked: the poll's first.
    desk.support->setShowsClosed(true);
    desk.support->setShowsClosed(false);
    desk.standIn.holdRequests("GET", "/support/tickets", 2);
    handler->refreshSupport();
    auto newer = desk.support->refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return desk.standIn.heldCount() == 2; }, 10'000));
    desk.standIn.releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return handler->lastRefresh()->isDone(); }, 10'000));
    await(std::move(newer));
    EXPECT_EQ(desk.defaults->value(key), notified);

    // So the next poll notifies nothing again.
    server.clear();
    desk.checkIn(*handler);
    EXPECT_TRUE(settled(server, 0).empty());
}

// The Support page left on its closed tickets: the poll still reloads the list the page
// shows, and looks at the active tickets on its own for their replies, so the page's filter
// and list stay as the grown-up left them. A look that failed says nothing.
TEST(SupportNotifications, RepliesAreNotifiedWhileThePageShowsClosedTickets) {
    FakeNotificationServer server;
    ASSERT_TRUE(server.isRegistered());
    Desk desk;
    const std::string active = desk.newTicket("Subject");
    const std::string closed = desk.newTicket("Closed subject");
    const auto made = await(desk.client().supportTicket(closed, OrreryCore::SupportCredential::account(desk.token), {}));
    await(desk.client().setSupportTicketClosed(closed, true, made.ticket.version, "close-1",
                                               OrreryCore::SupportCredential::account(desk.token), {}));
    auto handler = desk.handler();
    desk.checkIn(*handler);  // nothing new yet
    const auto key = SupportNotifications::repliesNotifiedKey(desk.accountID);
    ASSERT_TRUE(desk.standIn.addSupportReply(active, "A reply"));
    desk.checkIn(*handler);
    const auto first = settled(server, 1);
    ASSERT_EQ(first.size(), 1u);
    const auto notified = desk.defaults->value(key);

    desk.support->setShowsClosed(true);
    await(desk.support->refresh());
    ASSERT_TRUE(desk.standIn.addSupportReply(active, "Another reply"));
    desk.checkIn(*handler);
    const auto shown = settled(server, 2);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].replaces, first[0].id);
    EXPECT_EQ(handler->openNotifications().begin()->second, SupportPush::payload(active, "sumvale"));
    EXPECT_TRUE(desk.support->showsClosed());
    ASSERT_EQ(desk.support->tickets().size(), 1u);
    EXPECT_EQ(desk.support->tickets()[0].id, closed);
    const auto kept = desk.defaults->value(key);
    ASSERT_TRUE(kept && kept->is_object());
    EXPECT_EQ(kept->size(), 1u);
    EXPECT_NE(kept, notified);

    // The same list again: nothing. A reply the look at the active tickets could not fetch is
    // told by the next poll. The three requests of one refresh: the limits (a failure keeps
    // the old ones), the closed list, the active one.
    desk.checkIn(*handler);
    EXPECT_EQ(settled(server, 2).size(), 2u);
    ASSERT_TRUE(desk.standIn.addSupportReply(active, "A third reply"));
    OrreryCore::SupportPage closedPage;
    closedPage.rows = desk.support->tickets();
    desk.standIn.scriptFault(OrreryStandIn::Fault::malformedJSON);
    desk.standIn.scriptAnswer(OrreryStandIn::CannedAnswer{
        200, {{"Content-Type", "application/json"}}, RavuzUzov::Json::encodeText(closedPage)});
    desk.standIn.scriptFault(OrreryStandIn::Fault::malformedJSON);
    handler->refreshSupport();
    ASSERT_TRUE(QTest::qWaitFor([&] { return handler->lastRefresh()->isDone(); }, 10'000));
    EXPECT_EQ(settled(server, 2).size(), 2u);
    EXPECT_EQ(desk.defaults->value(key), kept);
    EXPECT_FALSE(desk.support->listError());
    desk.checkIn(*handler);
    EXPECT_EQ(settled(server, 3).size(), 3u);
    EXPECT_TRUE(desk.support->showsClosed());
}

TEST(SupportNotifications, TheComparisonKeepsOnlyListedTicketsAndNotifiesUnreadNewerOnes) {
    const auto ticket = [](std::string id, std::int64_t last, bool unread) {
        OrreryCore::SupportTicket made;
        made.id = std::move(id);
        made.lastSequence = last;
        made.unread = unread;
        return made;
    };
    const auto replies = SupportNotifications::compare(
        {ticket("new", 2, true), ticket("seen", 4, true), ticket("newer", 6, true), ticket("read", 9, false),
         ticket("read-known", 3, false)},
        {{"seen", 4}, {"newer", 5}, {"read-known", 2}, {"gone", 7}});
    EXPECT_EQ(replies.toNotify, (std::vector<std::string>{"new", "newer"}));
    EXPECT_EQ(replies.notified,
              (std::map<std::string, std::int64_t>{{"new", 2}, {"seen", 4}, {"newer", 6}, {"read-known", 2}}));
}

TEST(SupportNotifications, WithoutANotificationServerOneNoticeLineAndNothingFails) {
    LogLines log("orrery.support");
    Desk desk;
    const std::string ticket = desk.newTicket("Subject");
    auto handler = desk.handler();
    for (int reply = 0; reply < 2; ++reply) {
        ASSERT_TRUE(desk.standIn.addSupportReply(ticket, "Reply"));
        desk.checkIn(*handler);
        ASSERT_TRUE(QTest::qWaitFor([&] { return log.count(SupportNotifications::noServerMessage) > 0; }, 10'000));
    }
    QTest::qWait(100);
    EXPECT_EQ(log.count(SupportNotifications::noServerMessage), 1u);
    EXPECT_TRUE(handler->openNotifications().empty());
    EXPECT_FALSE(desk.support->listError());
}

TEST(SupportNotifications, SupportPushesAreRecognisedByVersionProjectAndTicket) {
    const std::string id = "0F8FAD5B-D9CB-469F-A165-70867728950E";
    const auto push = [](QVariantMap orrery) { return SupportPayload{{"aps", QVariantMap{}}, {"orrery", orrery}}; };
    const QVariantMap valid{{"supportVersion", 1}, {"project", "sumvale"}, {"ticketID", QString::fromStdString(id)}};
    const auto with = [&](const char* key, QVariant value) {
        QVariantMap changed = valid;
        changed.insert(key, value);
        return push(changed);
    };
    const auto without = [&](const char* key) {
        QVariantMap changed = valid;
        changed.remove(key);
        return push(changed);
    };
    struct Row {
        const char* name;
        SupportPayload payload;
        std::optional<std::string> ticket;
    };
    const Row rows[] = {
        {"a support push, upper case kept", push(valid), id},
        {"lower case", with("ticketID", "0f8fad5b-d9cb-469f-a165-70867728950e"), "0f8fad5b-d9cb-469f-a165-70867728950e"},
        {"further keys", with("extra", true), id},
        {"version 2", with("supportVersion", 2), std::nullopt},
        {"the version as a string", with("supportVersion", "1"), std::nullopt},
        {"the version as a number with a fraction", with("supportVersion", 1.5), std::nullopt},
        {"another project", with("project", "orbitdash"), std::nullopt},
        {"a ticket ID that is no UUID", with("ticketID", "ticket-1"), std::nullopt},
        {"a UUID without dashes", with("ticketID", "0F8FAD5BD9CB469FA16570867728950E"), std::nullopt},
        {"no ticket ID", without("ticketID"), std::nullopt},
        {"no project", without("project"), std::nullopt},
        {"only aps", SupportPayload{{"aps", QVariantMap{}}}, std::nullopt},
        {"orrery not a dictionary", SupportPayload{{"orrery", "text"}}, std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(SupportPush::ticketID(row.payload, "sumvale"), row.ticket) << row.name;
    }
    EXPECT_EQ(SupportPush::ticketID(SupportPush::payload(id, "sumvale"), "sumvale"), id);
}

TEST(SupportNotifications, TheRemotePushCallbacksRefreshRecognisedPushesAndLogRegistration) {
    LogLines log("orrery.support");
    Desk desk;
    auto handler = desk.handler();
    const std::string id = "0f8fad5b-d9cb-469f-a165-70867728950e";

    // Another project: no refresh. Two pushes in a row: two refreshes, the first runs to its end.
    EXPECT_FALSE(handler->didReceiveRemoteNotification(SupportPush::payload(id, "orbitdash")));
    EXPECT_EQ(handler->lastRefresh(), nullptr);
    EXPECT_TRUE(handler->didReceiveRemoteNotification(SupportPush::payload(id, "sumvale")));
    const auto first = handler->lastRefresh();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(handler->didReceiveRemoteNotification(SupportPush::payload(id, "sumvale")));
    ASSERT_NE(handler->lastRefresh(), first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->isDone() && handler->lastRefresh()->isDone(); }, 10'000));

    // Registration fails at once on this desktop; a token would find no push environment.
    handler->didFailToRegister(SupportSetup::noRemotePush);
    EXPECT_EQ(log.count("APNs registration failed: Remote push does not exist on this desktop."), 1u);
    handler->didRegister({1, 2, 3});
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.count(SupportSetup::noPushEnvironment) == 1; }, 10'000));
    EXPECT_FALSE(desk.support->notificationToken().has_value());

    // Without a desk the token is dropped silently and a push refreshes nothing.
    SupportNotifications deskless("sumvale", [] { return nullptr; }, [] { return nullptr; }, {});
    deskless.didRegister({1, 2, 3});
    EXPECT_TRUE(deskless.didReceiveRemoteNotification(SupportPush::payload(id, "sumvale")));
    EXPECT_EQ(deskless.lastRefresh(), nullptr);
    QTest::qWait(50);
    EXPECT_EQ(log.count(SupportSetup::noPushEnvironment), 1u);
}

}  // namespace
}  // namespace SumvaleSupport
