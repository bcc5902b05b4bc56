// The shell model behind the garage model.
#include "RacerUI/Shell/ShellGarageHost.h"

#include "RacerUI/Shell/RacerShellModel.h"

namespace RacerUI {

const RacerStorage::ProfileState* ShellGarageHost::currentProfile() const {
    const auto& profile = model_.profile();
    return profile ? &*profile : nullptr;
}

void ShellGarageHost::showGarage() { model_.setRoute(RacerRoute::garage); }

}  // namespace RacerUI
