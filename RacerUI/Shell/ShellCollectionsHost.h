#pragma once
// The shell model as the collections see it: the edition, the catalogue, the current racer
// with the home feature's experience level, the profile session's season and sticker memory,
// and the sound host's audio.

#include "RacerUI/Collections/CollectionsHost.h"

namespace RacerUI {

class RacerShellModel;

class ShellCollectionsHost final : public CollectionsHost {
public:
    explicit ShellCollectionsHost(RacerShellModel& model) : model_(model) {}

    RavuzUzov::RacerTheme theme() const override;
    const RavuzUzov::GameContent* content() const override;
    const RacerStorage::ProfileState* currentProfile() const override;
    std::optional<std::int64_t> experienceLevel() const override;
    void saveSeasonMetadata(const RacerStorage::LocalSeasonMetadata& metadata) override;
    void saveStickerMetadata(const RacerStorage::LocalStickerMetadata& metadata) override;
    void playCue(RacerRendering::RacerCue cue) override;

private:
    RacerShellModel& model_;
};

}  // namespace RacerUI
