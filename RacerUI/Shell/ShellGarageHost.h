#pragma once
// The shell model as the garage sees it: the current racer and the route to the garage.

#include "RacerUI/Garage/GarageHost.h"

namespace RacerUI {

class RacerShellModel;

class ShellGarageHost final : public GarageHost {
public:
    explicit ShellGarageHost(RacerShellModel& model) : model_(model) {}

    const RacerStorage::ProfileState* currentProfile() const override;
    void showGarage() override;

private:
    RacerShellModel& model_;
};

}  // namespace RacerUI
