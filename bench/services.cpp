// The game's service configuration and account wiring at load, keyring and network left out:
// the information dictionary checked, the account model made over a store in memory with this
// computer's description given, and the wiring with the support desk beside it (its model and
// its will-end hook). The target is at most 20 ms median, within the one-second cold start.

#include <benchmark/benchmark.h>

#include <chrono>
#include <mutex>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "LatencySamples.h"
#include "OrreryAccount/AccountStore.h"
#include "OrreryCore/OrreryConfiguration.h"
#include "OrreryTransport/QtNetworkTransport.h"
#include "RacerServices/RacerAccount.h"
#include "RavuzUzov/Base/Json.h"

namespace {

// Keeps the guest token in memory, so the support desk can be wired without the keyring. A new
// store holds no token, and load returns nullopt until save is given one; saving nullopt clears it
// again.
class MemoryGuestStore final : public OrreryAccount::SupportGuestStore {
public:
    std::optional<std::string> load() override {
        const std::lock_guard lock(mutex_);
        // The copy to return is made while the lock is held, so a save on another thread cannot
        // change the string halfway through.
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

void BM_ServiceConfigurationAndWiring(benchmark::State& state) {
    // QCoreApplication keeps references to argc and argv, so they are static like the application
    // itself and outlive this call.
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    // Declared before the defaults, so the folder is removed only after this function's hold on
    // them is released.
    QTemporaryDir folder;

    RavuzUzov::Json::Value info = OrreryCore::ApplicationBundle::main().infoDictionary();
    // Set before the bundle is built from the dictionary. The dereference relies on the production
    // URL having a host.
    info["RacerAPIHost"] = *OrreryCore::OrreryConfiguration::productionBaseURL().host();
    const OrreryCore::ApplicationBundle bundle(info);
    // Defaults and logs are made once and shared by all iterations, so their creation is not in
    // the figures.
    auto defaults = std::make_shared<OrreryCore::UserDefaults>(folder.filePath("defaults.json").toStdString());
    auto logs = OrreryCore::DiagnosticLogStore::make({});

    RacerBench::LatencySamples samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const RacerServices::RacerServiceConfiguration configuration(bundle);
        // The same prefix goes to the model's storage and to the wiring below, so both work under
        // one set of names.
        const std::string prefix = RacerServices::RacerAccount::storagePrefix(configuration.environment);
        OrreryTransport::OrreryClient client(
            OrreryCore::OrreryConfiguration{configuration.projectID, configuration.serviceBaseURL(),
                                            configuration.authCallbackScheme},
            configuration.clientIdentity(bundle), std::make_shared<OrreryTransport::QtNetworkTransport>(),
            [] { return true; });
        auto model = OrreryAccount::AccountModel::create(
            {std::move(client), std::make_shared<OrreryAccount::InMemoryAccountStore>(), defaults,
             OrreryAccount::AccountModel::Storage(prefix),
             OrreryCore::DeviceDescription{"DEVICEID-0123456789", "Linux", "Debian 12", "en_GB"}, nullptr, "Sumvale", {},
             {}, true, {}, {}});
        RacerServices::RacerAccount::SupportOptions options;
        options.guestStore = std::make_shared<MemoryGuestStore>();
        options.filesRoot = folder.filePath("Drafts").toStdString();
        RacerServices::RacerAccount wiring(std::move(model), logs, defaults, std::move(options), prefix);
        // The span ends here, before the wiring, the options and the configuration are destroyed
        // at the end of the pass, so teardown is not counted.
        samples.add(state, std::chrono::steady_clock::now() - start);
        benchmark::DoNotOptimize(wiring.support().get());
    }
    samples.report(state);
}
BENCHMARK(BM_ServiceConfigurationAndWiring)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
