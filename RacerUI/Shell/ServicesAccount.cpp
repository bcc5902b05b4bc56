#include "RacerUI/Shell/ServicesAccount.h"

#include "OrreryPromo/PromoModel.h"

namespace RacerUI {

ServicesAccount::ServicesAccount(std::shared_ptr<RacerServices::RacerAccount> services)
    : services_(std::move(services)), seam_(services_->model()) {}

ConfigureAccountHook servicesHook(const OrreryCore::ApplicationBundle& bundle) {
    return [bundle] {
        auto services = RacerServices::RacerAccount::make(bundle);
        // The catalogue reads only its cache here; it asks the service from the Our Apps page.
        auto ourApps = std::make_shared<OrreryPromo::PromoModel>(services->model()->client(),
                                                                 OrreryCore::UserDefaults::standard(),
                                                                 services->ourAppsCacheKey(), false);
        return RacerAccountWiring{std::make_shared<ServicesAccount>(std::move(services)), std::move(ourApps)};
    };
}

}  // namespace RacerUI
