/*
 * Builds the account wiring that the shell receives through a hook. Both hooks return a callable
 * that does no work until it runs; it then settles on a bundle and hands it to makeWiring, which
 * creates the account first and the catalogue from that account's client and cache key.
 */
#include "RacerUI/Shell/ServicesAccount.h"

#include "OrreryPromo/PromoModel.h"
#include "OrreryCore/UserDefaults.h"
#include "RacerServices/ServiceFile.h"
#include <cstdlib>
#include <string_view>

namespace RacerUI {

// The parameter is empty after the move, so seam_ takes the model from services_, which is
// declared before it and so set first. The pointer must not be null.
ServicesAccount::ServicesAccount(std::shared_ptr<RacerServices::RacerAccount> services)
    : services_(std::move(services)), seam_(services_->model()) {}

namespace {

RacerAccountWiring makeWiring(const OrreryCore::ApplicationBundle& bundle) {
    auto services = RacerServices::RacerAccount::make(bundle);
    // The catalogue reads only its cache here; it asks the service from the Our Apps page.
    auto ourApps = std::make_shared<OrreryPromo::PromoModel>(services->model()->client(), OrreryCore::UserDefaults::standard(),
                                                             services->ourAppsCacheKey(), false);
    // The account is moved only now, once the catalogue has read from it.
    return RacerAccountWiring{std::make_shared<ServicesAccount>(std::move(services)), std::move(ourApps)};
}

}  // namespace

ConfigureAccountHook servicesHook() {
    return [] {
        const OrreryCore::ApplicationBundle& application = OrreryCore::ApplicationBundle::main();
        const std::filesystem::path file = RacerServices::ServiceFile::path(
            OrreryCore::UserDefaults::configFolder(), application.identifier().value_or("com.tindle.Orrery"));
        const char* underTests = std::getenv("RACER_UNDER_TESTS");
        auto applied = RacerServices::ServiceFile::apply(application.infoDictionary(), file,
                                                         underTests && std::string_view(underTests) == "1");
        // A refusal leaves by exception before any wiring exists.
        if (applied.outcome == RacerServices::ServiceFile::Outcome::refused) {
            throw RacerServices::ServiceFile::Refused(file, applied.reason);
        }
        return makeWiring(OrreryCore::ApplicationBundle(std::move(applied.dictionary)));
    };
}

ConfigureAccountHook servicesHook(const OrreryCore::ApplicationBundle& bundle) {
    // The bundle is copied into the callable, which may outlive the caller's own.
    return [bundle] { return makeWiring(bundle); };
}

}  // namespace RacerUI
