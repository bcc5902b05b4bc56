#pragma once
// The shell model as the collections see it: the edition, the catalogue, the current racer
// with the home feature's experience level, and the profile session's season memory.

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

private:
    RacerShellModel& model_;
};

}  // namespace RacerUI
