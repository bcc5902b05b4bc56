#pragma once
// A real account model in a chosen state for the account pane's tests and gallery: an
// account in memory (none, signed in, or with its sign-in lapsed), online or offline, the
// service's last word on the account feature (none, configured, not configured), the build's
// channel (direct or not), and busy: a sign-out held at its start until released. The
// client talks to `base` (by default an address where nothing answers).

#include <memory>
#include <optional>
#include <string>

#include "OrreryAccount/AccountModel.h"
#include "OrreryCore/ServiceStatus.h"
#include "OrreryDevice/NetworkConnectivity.h"
#include "OrreryTransport/QtNetworkTransport.h"
#include "RavuzUzov/Base/Json.h"

namespace OrreryUI::TestSupport {

struct SampleAccountState {
    enum class Account { none, signedIn, lapsed };
    enum class Service { unknown, configured, notConfigured };
    Account account = Account::none;
    bool online = true;
    Service service = Service::unknown;
    bool direct = true;
    std::string name = "Ann Example";
    std::string email = "ann@example.com";
    bool diagnosticsEnabled = true;
};

// A path monitor that never reports: the model stays offline.
class SilentMonitor final : public OrreryDevice::PathMonitor {
public:
    void start(std::function<void(bool)>) override {}
    void cancel() override {}
};

inline OrreryCore::ClientIdentity sampleIdentity(bool direct) {
    return OrreryCore::ClientIdentity{"com.tindle.Sumvale.Kerbdash", "1.0.0", "7",
                                      direct ? OrreryCore::DistributionChannel::direct()
                                             : OrreryCore::DistributionChannel::appStore(),
                                      OrreryCore::ClientPlatform::macos};
}

struct SampleAccount {
    std::shared_ptr<OrreryCore::UserDefaults> defaults = std::make_shared<OrreryCore::UserDefaults>();
    std::shared_ptr<OrreryAccount::InMemoryAccountStore> store;
    std::shared_ptr<OrreryAccount::AccountModel> model;
    std::shared_ptr<OrreryAccount::SharedCompletion> busyGate;

    explicit SampleAccount(const SampleAccountState& state, const std::string& base = "http://127.0.0.1:9",
                           OrreryAccount::AccountModel::OpenBrowser openBrowser = {}) {
        std::optional<OrreryCore::StoredAccount> account;
        if (state.account != SampleAccountState::Account::none) {
            account = OrreryCore::StoredAccount{"acct-5a1e0042", "", "apple.0042", state.email, state.name};
            if (state.account == SampleAccountState::Account::signedIn) account->token = "sample-session-token";
        }
        store = std::make_shared<OrreryAccount::InMemoryAccountStore>(account);
        const auto identity = sampleIdentity(state.direct);
        if (state.service != SampleAccountState::Service::unknown || !state.diagnosticsEnabled) {
            OrreryCore::ServiceSnapshot snapshot;
            snapshot.status.accountConfigured = state.service == SampleAccountState::Service::configured;
            snapshot.status.diagnosticsEnabled = state.diagnosticsEnabled;
            snapshot.bundleID = identity.bundleID;
            snapshot.appVersion = identity.version;
            snapshot.channel = identity.channel;
            snapshot.checkedAt = RavuzUzov::Timestamp::fromUnixSeconds(1'760'000'000);
            defaults->setValue("Sumvale.sample.serviceSnapshot", OrreryCore::toJson(snapshot));
        }
        OrreryTransport::OrreryClient client(
            OrreryCore::OrreryConfiguration{"sumvale", *OrreryCore::Url::parse(base), "com.tindle.sumvale.kerbdash.auth"},
            identity, std::make_shared<OrreryTransport::QtNetworkTransport>(), [online = state.online] { return online; });
        std::shared_ptr<OrreryDevice::NetworkConnectivity> connectivity;
        if (!state.online) {
            connectivity = std::make_shared<OrreryDevice::NetworkConnectivity>(
                [] { return std::make_shared<SilentMonitor>(); });
        }
        model = OrreryAccount::AccountModel::create(
            {client, store, defaults, OrreryAccount::AccountModel::Storage("Sumvale.sample"),
             OrreryCore::DeviceDescription{"DEVICE42-0123456789", "Linux", "Debian 12", "en_US"}, connectivity,
             "Sumvale", {}, {}, true, std::move(openBrowser), {}});
    }
    // A held sign-out let go after the model is gone ends without touching it.
    ~SampleAccount() {
        model.reset();
        release();
    }

    // Starts a sign-out that waits at its start until `release`: the model is busy.
    void makeBusy() {
        busyGate = std::make_shared<OrreryAccount::SharedCompletion>();
        auto gate = busyGate;
        model->setAccountWillEnd([gate](OrreryAccount::AccountModel::Ending) -> QCoro::Task<> { co_await *gate; });
        [](std::weak_ptr<OrreryAccount::AccountModel> weak) -> QCoro::Task<> {
            auto held = weak.lock();
            if (!held) co_return;
            auto signingOut = held->signOut();
            held.reset();
            co_await std::move(signingOut);
        }(model);
    }
    void release() {
        if (busyGate && !busyGate->isDone()) busyGate->finish(false);
    }
};

}  // namespace OrreryUI::TestSupport
