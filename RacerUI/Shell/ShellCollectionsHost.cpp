// The shell model behind the collections model.
#include "RacerUI/Shell/ShellCollectionsHost.h"

#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerUI/Home/HomeModel.h"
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

std::optional<std::int64_t> ShellCollectionsHost::experienceLevel() const {
    const auto progress = model_.home().experienceProgress();
    if (!progress) return std::nullopt;
    return progress->level;
}

void ShellCollectionsHost::saveSeasonMetadata(const RacerStorage::LocalSeasonMetadata& metadata) {
    const auto& session = model_.session();
    if (!session) return;
    try {
        session->saveSeasonMetadata(metadata);
    } catch (const std::exception&) {
        // Dropped: the memory stays and the next change or merge writes it again.
    }
}

void ShellCollectionsHost::saveStickerMetadata(const RacerStorage::LocalStickerMetadata& metadata) {
    const auto& session = model_.session();
    if (!session) return;
    try {
        session->saveStickerMetadata(metadata);
    } catch (const std::exception&) {
        // Dropped: the queue in memory is what the screens follow, and the next change writes
        // it again.
    }
}

void ShellCollectionsHost::playCue(RacerRendering::RacerCue cue) { model_.sound().audio().playCue(cue); }

}  // namespace RacerUI
