#pragma once
// The shell model as the home model sees it: the catalogue, the current and listed racers,
// and the profile session's experience record.

#include "RacerUI/Home/HomeHost.h"

namespace RacerUI {

class RacerShellModel;

class ShellHomeHost final : public HomeHost {
public:
    explicit ShellHomeHost(RacerShellModel& model) : model_(model) {}

    const RavuzUzov::GameContent* content() const override;
    const RacerStorage::ProfileState* currentProfile() const override;
    const std::vector<RacerStorage::ProfileState>& listedProfiles() const override;
    bool hasSession() const override;
    RacerStorage::LocalExperienceMetadata storedExperienceMetadata() override;
    void storeExperienceMetadata(const RacerStorage::LocalExperienceMetadata& record) override;

private:
    RacerShellModel& model_;
};

}  // namespace RacerUI
