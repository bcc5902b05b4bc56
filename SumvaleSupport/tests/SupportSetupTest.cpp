// The support desk set up over the real account model and the back end's stand-in: the
// account's will-end hook ends the reply subscription's owner data for a deletion only, a
// released desk leaves the hook idle, a newer hook replaces an earlier one, and this desktop's
// permission and remote registration.

#include "SumvaleSupport/SupportSetup.h"

#include "OrreryCore/SharedCompletion.h"
#include "SumvaleSupport/SumvaleSupportHost.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <mutex>

#include "OrreryAccount/AccountStore.h"
#include "OrreryCore/OrreryToken.h"
#include "OrreryCore/TestSupport/QtTasks.h"
#include "OrreryCore/tests/TestFolder.h"
#include "OrreryStandIn.h"
#include "OrreryTransport/QtNetworkTransport.h"
#include "OrreryTransport/tests/ClientTestSupport.h"

namespace SumvaleSupport {
namespace {

using OrreryAccount::AccountModel;
using TaskTesting::await;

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

struct Desk {
    OrreryStandIn::OrreryStandIn standIn;
    OrreryCore::Testing::TestFolder folder;
    std::shared_ptr<OrreryCore::UserDefaults> defaults =
        std::make_shared<OrreryCore::UserDefaults>(folder / "defaults.json");
    std::shared_ptr<OrreryAccount::InMemoryAccountStore> store = std::make_shared<OrreryAccount::InMemoryAccountStore>();
    std::shared_ptr<AccountModel> account;
    std::shared_ptr<OrreryAccount::SupportModel> support;
    std::string accountID;

    OrreryTransport::OrreryClient client() {
        return OrreryTransport::OrreryClient(OrreryTransportTests::configurationFor(standIn.baseAddress()),
                                             OrreryTransportTests::testIdentity(),
                                             std::make_shared<OrreryTransport::QtNetworkTransport>(), [] { return true; });
    }

    // A signed-in account with a stored draft of its own and the desk over it.
    explicit Desk(int* registrations = nullptr) {
        const std::string token(43, 's');
        const auto summary = await(client().signIn("identity-ann", "nonce", token, "DEVICE-1", "Ann", std::nullopt, {}));
        accountID = summary.accountID;
        store->save(OrreryCore::StoredAccount{summary.accountID, token, "apple.ann", "ann@example.com", "Ann"});
        account = AccountModel::create({client(), store, defaults, AccountModel::Storage("Racer.test"),
                                        OrreryCore::DeviceDescription{"DEVICE-1", "Linux", "Debian 12", "en_GB"},
                                        nullptr, "Sumvale", {}, {}, true, {}, {}});
        SupportSetup::Options options;
        options.filesRoot = folder / "Drafts";
        options.guestStore = std::make_shared<MemoryGuestStore>();
        options.requestNotificationPermission = []() -> QCoro::Task<bool> { co_return true; };
        if (registrations) options.registerForRemoteNotifications = [registrations] { ++*registrations; };
        support = SupportSetup::makeSupportModel(account, defaults, options);
        defaults->setString(draftKey(), "{}");
    }
    std::string draftKey() const {
        return support->draftKeyPrefix(OrreryCore::OrreryToken::sha256Hex(accountID)) + "new";
    }
};

TEST(SupportSetup, TheAccountsEndReachesTheDeskWhichErasesADeletedOwnersDrafts) {
    {
        Desk desk;
        EXPECT_EQ(desk.support->filesRoot(), desk.folder / "Drafts");
        EXPECT_EQ(desk.support->accountKey(), desk.accountID);
        await(desk.account->signOut());
        EXPECT_FALSE(desk.account->isSignedIn());
        EXPECT_TRUE(desk.defaults->contains(desk.draftKey()));  // a sign-out keeps the owner's data
    }
    {
        Desk desk;
        await(desk.account->deleteAccount());
        EXPECT_FALSE(desk.account->account().has_value()) << desk.account->noticeText().toStdString();
        EXPECT_FALSE(desk.defaults->contains(desk.draftKey()));
    }
    {
        // A desk released before the account ends: the hook does nothing, and the end goes on.
        Desk desk;
        const std::string key = desk.draftKey();
        desk.support.reset();
        await(desk.account->deleteAccount());
        EXPECT_FALSE(desk.account->account().has_value());
        EXPECT_TRUE(desk.defaults->contains(key));
    }
}

TEST(SupportSetup, ANewDeskReplacesTheEarlierHook) {
    Desk desk;
    const auto first = desk.support;
    SupportSetup::Options options;
    options.filesRoot = desk.folder / "Other";
    const auto second = SupportSetup::makeSupportModel(desk.account, desk.defaults, options);
    // The second desk's owner is the same account: its hook erases, and the first desk's is gone.
    await(desk.account->deleteAccount());
    EXPECT_FALSE(desk.defaults->contains(desk.draftKey()));
    EXPECT_NE(first, second);
}

TEST(SupportSetup, RegistrationFailsAtOnceOnTheNextTurnAndPermissionNeverThrows) {
    std::vector<std::string> failures;
    SupportSetup::setRegistrationFailureHandler([&](const std::string& error) { failures.push_back(error); });
    SupportSetup::registerForRemoteNotifications();
    EXPECT_TRUE(failures.empty());  // nothing during the call
    QCoreApplication::processEvents();
    EXPECT_EQ(failures, std::vector<std::string>{SupportSetup::noRemotePush});
    SupportSetup::setRegistrationFailureHandler({});
    SupportSetup::registerForRemoteNotifications();
    QCoreApplication::processEvents();  // nobody listens: nothing happens
    EXPECT_EQ(failures.size(), 1u);

    // Allowed exactly when a notification server answers on the session bus.
    const QDBusConnection bus = QDBusConnection::sessionBus();
    const bool server = bus.isConnected() && bus.interface()->isServiceRegistered("org.freedesktop.Notifications");
    EXPECT_EQ(await(SupportSetup::requestNotificationPermission()), server);
}

}  // namespace
}  // namespace SumvaleSupport

namespace SumvaleSupport {
namespace {

// The view host's tasks over the real desk: a show function that answers as told.
struct HostRig {
    Desk desk;
    SupportRequests requests;
    SumvaleSupportHost host;
    std::vector<std::string> asked;
    std::vector<std::shared_ptr<OrreryCore::SharedCompletion>> answers;

    HostRig() {
        host.setShowTicket([this](std::string ticket) -> QCoro::Task<bool> {
            asked.push_back(ticket);
            auto answer = std::make_shared<OrreryCore::SharedCompletion>();
            answers.push_back(answer);
            co_return co_await *answer;
        });
        host.setSupportModel(desk.support.get());
        host.setRequests(&requests);
    }
};

const std::string ticketOne = "0B7A2F7C-9D4E-4B8A-8C1D-2E3F4A5B6C7D";
const std::string ticketTwo = "5F0E1D2C-3B4A-4968-8776-A5B4C3D2E1F0";

TEST(SupportViewHost, OpensThePendingTicketWhileShownAndTriesAgainForANewOwner) {
    HostRig rig;
    rig.requests.request(ticketOne);
    EXPECT_TRUE(rig.asked.empty());  // not on screen yet

    rig.host.setActive(true);
    // Both tasks run as the desk comes on screen.
    ASSERT_EQ(rig.asked, (std::vector<std::string>{ticketOne, ticketOne}));
    for (auto& answer : rig.answers) answer->finish(false);
    EXPECT_EQ(rig.requests.pendingTicket(), ticketOne);

    // Signed out: the owner changed, and the owner's task tries again.
    const std::size_t before = rig.asked.size();
    await(rig.desk.account->signOut());
    rig.desk.support->syncOwner();
    ASSERT_EQ(rig.asked.size(), before + 1);
    rig.answers.back()->finish(true);
    EXPECT_EQ(rig.requests.pendingTicket(), std::nullopt);
}

TEST(SupportViewHost, ANewTicketReplacesTheRunningRunAndStaysPending) {
    HostRig rig;
    rig.host.setActive(true);
    rig.requests.request(ticketOne);
    ASSERT_EQ(rig.asked.back(), ticketOne);
    const auto first = rig.answers.back();
    rig.requests.request(ticketTwo);  // tapped while the first loads
    ASSERT_EQ(rig.asked.back(), ticketTwo);
    first->finish(true);
    EXPECT_EQ(rig.requests.pendingTicket(), ticketTwo);
    rig.answers.back()->finish(true);
    EXPECT_EQ(rig.requests.pendingTicket(), std::nullopt);

    // Off screen, or without a desk: nothing runs.
    rig.host.setActive(false);
    rig.requests.request(ticketOne);
    rig.host.setSupportModel(nullptr);
    rig.host.setActive(true);
    EXPECT_EQ(rig.asked.back(), ticketTwo);
}

}  // namespace
}  // namespace SumvaleSupport
