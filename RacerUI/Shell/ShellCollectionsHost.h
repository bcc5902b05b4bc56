#pragma once
// The shell model as the collections see it: the edition, the catalogue and the current racer.

#include "RacerUI/Collections/CollectionsHost.h"

namespace RacerUI {

class RacerShellModel;

class ShellCollectionsHost final : public CollectionsHost {
public:
    explicit ShellCollectionsHost(RacerShellModel& model) : model_(model) {}

    RavuzUzov::RacerTheme theme() const override;
    const RavuzUzov::GameContent* content() const override;
    const RacerStorage::ProfileState* currentProfile() const override;

private:
    RacerShellModel& model_;
};

}  // namespace RacerUI
