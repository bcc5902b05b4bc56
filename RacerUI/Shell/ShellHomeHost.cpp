// The shell model behind the home model.
#include "RacerUI/Shell/ShellHomeHost.h"

#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerUI/Shell/RacerShellModel.h"

namespace RacerUI {

const RavuzUzov::GameContent* ShellHomeHost::content() const {
    const auto& content = model_.content();
    return content ? &*content : nullptr;
}

const RacerStorage::ProfileState* ShellHomeHost::currentProfile() const {
    const auto& profile = model_.profile();
    return profile ? &*profile : nullptr;
}

const std::vector<RacerStorage::ProfileState>& ShellHomeHost::listedProfiles() const { return model_.profiles(); }

bool ShellHomeHost::hasSession() const { return model_.session() != nullptr; }

RacerStorage::LocalExperienceMetadata ShellHomeHost::storedExperienceMetadata() {
    return model_.session()->experienceMetadata();
}

void ShellHomeHost::storeExperienceMetadata(const RacerStorage::LocalExperienceMetadata& record) {
    model_.session()->saveExperienceMetadata(record);
}

}  // namespace RacerUI
