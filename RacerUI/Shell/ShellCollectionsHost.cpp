// The shell model behind the collections model.
#include "RacerUI/Shell/ShellCollectionsHost.h"

#include "RacerUI/Shell/RacerShellModel.h"

namespace RacerUI {

RavuzUzov::RacerTheme ShellCollectionsHost::theme() const { return model_.theme(); }

const RavuzUzov::GameContent* ShellCollectionsHost::content() const {
    const auto& content = model_.content();
    return content ? &*content : nullptr;
}

const RacerStorage::ProfileState* ShellCollectionsHost::currentProfile() const {
    const auto& profile = model_.profile();
    return profile ? &*profile : nullptr;
}

}  // namespace RacerUI
