// The account model behind the shell's account seam: the reads follow the model, one change
// signal for every change, and the card's actions start the model's operations.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <deque>

#include "OrreryCore/AppleWebSignIn.h"
#include "OrreryCore/TestSupport/QtTasks.h"
#include "RavuzUzov/Base/Json.h"
#include "OrreryTransport/tests/ClientTestSupport.h"
#include "RacerUI/AppServices/AccountModelSeam.h"

namespace {

using namespace RacerUI;
using OrreryAccount::AccountModel;
using OrreryCore::StoredAccount;

void settleAccount() {
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The service: a browser sign-in's start is answered with Apple's page for its own state and
// nonce; a sign-out's end of the session is taken; anything else follows the script.
class ServiceTransport final : public OrreryTransport::Transport {
public:
    QCoro::Task<OrreryTransport::TransportResponse> send(OrreryTransport::OrreryRequest request,
                                                         std::optional<std::filesystem::path>,
                                                         std::stop_token) override {
        sent.push_back(request.method + " " + request.url->substr(request.url->find("/v1/") + 4));
        if (sent.back() == "POST auth/apple/start") {
            const auto body = RavuzUzov::Json::Value::parse(*request.body);
            co_return OrreryTransport::TransportResponse::make(
                200, {},
                R"({"authorizationURL":"https://)" + OrreryCore::AppleWebSignIn::authorizationHost() +
                    "/auth/authorize?state=" + body["state"].get<std::string>() +
                    "&nonce=" + body["nonceHash"].get<std::string>() + "\"}");
        }
        if (sent.back() == "DELETE account/session") co_return OrreryTransport::TransportResponse::make(204, {}, "");
        if (answers.empty()) throw std::logic_error("no answer");
        auto next = answers.front();
        answers.pop_front();
        co_return OrreryTransport::TransportResponse::make(200, {}, next);
    }
    std::vector<std::string> sent;
    std::deque<std::string> answers;
};

struct SeamFixture {
    std::shared_ptr<ServiceTransport> transport = std::make_shared<ServiceTransport>();
    std::shared_ptr<OrreryAccount::InMemoryAccountStore> store = std::make_shared<OrreryAccount::InMemoryAccountStore>(
        StoredAccount{"acct-1234567", "token-a", "apple.1", "ann@example.com", "Ann"});
    bool browserWaits = false;
    std::shared_ptr<AccountModel> model = [this] {
        OrreryTransport::OrreryClient client(OrreryTransportTests::configurationFor("http://127.0.0.1:9"),
                                             OrreryTransportTests::testIdentity(), transport, [] { return true; });
        // The browser step waits until the stop closes it.
        AccountModel::OpenBrowser browser = [](std::string, std::string, QWindow*,
                                               std::stop_token stop) -> QCoro::Task<std::optional<std::string>> {
            auto closed = std::make_shared<OrreryAccount::SharedCompletion>();
            std::stop_callback onStop(stop, [closed] { closed->finish(false); });
            co_await *closed;
            co_return std::nullopt;
        };
        return AccountModel::create({client, store, std::make_shared<OrreryCore::UserDefaults>(),
                                     AccountModel::Storage("t"), OrreryCore::DeviceDescription{"D", "M", "O", "L"},
                                     nullptr, "Sumvale", {}, {}, true, browser, {}});
    }();
    AccountModelSeam seam{model};
};

TEST(AccountModelSeam, TheReadsFollowTheModelAndEachChangeIsSignalled) {
    SeamFixture fixture;
    AccountModelControl& control = fixture.seam.model();
    QSignalSpy changed(&control, &AccountModelControl::changed);
    EXPECT_TRUE(control.hasStoredAccount());
    EXPECT_TRUE(control.isSignedIn());
    EXPECT_TRUE(control.isOnline());
    EXPECT_EQ(control.activity(), AccountActivity::idle);
    EXPECT_EQ(control.serviceStatus(), std::nullopt);
    EXPECT_EQ(control.distributionChannel(), OrreryCore::DistributionChannel{"mac-direct"});

    fixture.model->setNotice(AccountModel::Notice{"Title", "Text"});
    EXPECT_EQ(control.notice(), (AccountNotice{"Title", "Text"}));
    EXPECT_EQ(changed.count(), 1);
    fixture.seam.dismissNotice();
    EXPECT_EQ(control.notice(), std::nullopt);
    EXPECT_EQ(changed.count(), 2);

    fixture.transport->answers.push_back(R"({"isPrerelease":false,"productionVersion":"1.0.0","session":"expired"})");
    TaskTesting::await(fixture.model->checkIn({}));
    settleAccount();
    EXPECT_TRUE(control.isProductionRelease());
    EXPECT_TRUE(control.hasStoredAccount());
    EXPECT_FALSE(control.isSignedIn());  // the service ended the session
    EXPECT_GE(changed.count(), 4);
}

TEST(AccountModelSeam, TheCardsActionsStartTheModelsOperations) {
    SeamFixture fixture;
    AccountModelControl& control = fixture.seam.model();
    // The sign-in waits on its browser step: the model shows it, and a sign-out now does
    // nothing.
    fixture.seam.signInInBrowser(nullptr);
    settleAccount();
    EXPECT_EQ(control.activity(), AccountActivity::signingIn);
    fixture.seam.signOut();
    settleAccount();
    EXPECT_TRUE(control.hasStoredAccount());

    // Cancel ends it as a closed browser: no notice.
    fixture.seam.cancelSignIn();
    settleAccount();
    EXPECT_EQ(control.activity(), AccountActivity::idle);
    EXPECT_EQ(control.notice(), std::nullopt);

    fixture.seam.signOut();
    EXPECT_FALSE(control.hasStoredAccount());
    // The service hears of it once the keyring let go of the account.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fixture.transport->sent.size() == 2; }, 5000));
    EXPECT_EQ(fixture.transport->sent, (std::vector<std::string>{"POST auth/apple/start", "DELETE account/session"}));
}

}  // namespace
