#pragma once
// The shell model as the looks see it: the catalogue, the edition and the current racer, the
// profile session's garage path with the reload and the error wording, the route and the
// garage's tab and focus, the racer's vehicles in garage order, the sound host and the
// announcer, vehicle names, and this device's customize record through the session.

#include <memory>

#include "RacerUI/Looks/LooksHost.h"

namespace RacerUI {

class RacerShellModel;
class SessionCommandPath;

class ShellLooksHost final : public LooksHost {
public:
    explicit ShellLooksHost(RacerShellModel& model);
    ~ShellLooksHost() override;

    // PendingCommandHost
    ProfileCommandPath* commandPath() override;
    bool reloadDurableState() override;
    const RacerStorage::ProfileState* currentProfile() const override;
    std::string errorMessage(const std::exception& error) const override;
    void setError(std::optional<std::string> message) override;
    RavuzUzov::Uuid newOperationID() override;

    // LooksHost
    const RavuzUzov::GameContent* content() const override;
    RavuzUzov::RacerTheme theme() const override;
    bool isCustomizeTabShown() const override;
    std::optional<std::string> focusedVehicleID() const override;
    std::vector<std::string> ownedVehicleIDs() const override;
    std::string vehicleName(const std::string& vehicleID) const override;
    void setGarageFocus(const std::string& vehicleID, const std::optional<RavuzUzov::Uuid>& profileID,
                        bool playSound) override;
    const std::vector<RacerStorage::ProfileState>& listedProfiles() const override;
    void playCue(RacerRendering::RacerCue cue) override;
    void playHorn(RavuzUzov::HornSound horn) override;
    void playEngineSample(RavuzUzov::EngineSound sound) override;
    void announce(const std::string& text) override;
    bool hasSession() const override;
    RacerStorage::LocalCustomizeMetadata storedCustomizeMetadata() override;
    void storeCustomizeMetadata(const RacerStorage::LocalCustomizeMetadata& record) override;

private:
    RacerShellModel& model_;
    std::unique_ptr<SessionCommandPath> path_;
};

}  // namespace RacerUI
