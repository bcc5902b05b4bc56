/*
 * Lets the garage model work against an interface instead of the whole shell model. Calls are
 * forwarded to the shell model or to one of the models it holds, and the results come back with
 * little or no reshaping. Commands are the exception: garageSession() wraps the current profile
 * session in a small adapter that exposes one call of it. That adapter is the only state kept here
 * besides the reference to the shell model, so reads reflect whatever the model holds at that
 * moment.
 */
#pragma once
// The shell model as the garage sees it: the catalogue and the current racer, the upgrade
// rules of the collections over them, the profile session's garage path, the reload, the
// error wording and the savings goal, the sound host and the route to the garage, the next
// showdown and Zarov Edur's machine, and both racers' levels from the home model.

#include <memory>

#include "RacerUI/Garage/GarageHost.h"

namespace RacerUI {

// A forward declaration is enough because this header only holds a reference; the source file
// includes the full type.
class RacerShellModel;

class ShellGarageHost final : public GarageHost {
public:
    explicit ShellGarageHost(RacerShellModel& model);
    // Must stay declared without a body: ProfileGarageCommands is incomplete here, and commands_
    // could not be deleted from an inline destructor.
    ~ShellGarageHost() override;

    const RavuzUzov::GameContent* content() const override;
    const RacerStorage::ProfileState* currentProfile() const override;
    void showGarage() override;
    RavuzUzov::Uuid newOperationID() override;
    RavuzUzov::RacerTheme theme() const override;
    std::string vehicleName(const std::string& vehicleID) const override;
    RacerRendering::RaceVehicleLook vehicleLook(const std::string& vehicleID) const override;
    bool showsPractice() const override;
    void showPractice() override;
    void showPreview() override;
    void endTryOns() override;
    void selectVehicle(const std::string& vehicleID, const RavuzUzov::Uuid& profileID) override;
    std::int64_t unlockedMaximumLevel(const std::string& vehicleID) const override;
    std::optional<std::int64_t> upgradePrice(const std::string& vehicleID, std::int64_t level) const override;
    bool levelNeedsGoldCup(const std::string& vehicleID, std::int64_t level) const override;
    bool isClassOpen(RavuzUzov::VehicleClass vehicleClass) const override;
    const RavuzUzov::GarageVehicle* garageVehicle(const std::string& vehicleID) const override;
    std::int64_t maximumUpgradeLevel(const std::string& vehicleID) const override;
    bool hasGoldCup() const override;
    std::string upgradeLevelLabel(const std::string& vehicleID, std::int64_t level) const override;
    std::string upgradeTitle(RavuzUzov::VehicleCharacteristic characteristic, const std::string& vehicleID,
                             std::int64_t level) const override;
    std::optional<std::string> turboHint(const std::string& vehicleID,
                                         const std::vector<RavuzUzov::VehicleCharacteristic>& stats) const override;
    // The host keeps ownership of the returned object; the caller must test it for null and must
    // not delete it.
    GarageCommandSession* garageSession() override;
    bool reloadDurableState() override;
    std::string errorMessage(const std::exception& error) const override;
    std::optional<std::string> currentError() const override;
    void setError(std::optional<std::string> message) override;
    void setSavingsGoal(const std::string& vehicleID, const RavuzUzov::Uuid& profileID) override;
    void playCue(RacerRendering::RacerCue cue) override;
    std::optional<RavuzUzov::AssignedEvent> nextEvent() const override;
    std::optional<RavuzUzov::CourseStyle> nextEventCourseStyle() const override;
    std::string nextEventName() const override;
    std::optional<RavuzUzov::RaceParticipant> zeroMachine() const override;
    AgentZeroMachine agentZeroMachine(const std::string& eventID,
                                      const std::optional<RavuzUzov::RaceParticipant>& rival) const override;
    std::optional<RavuzUzov::ExperienceRules::Progress> experienceProgress() const override;
    std::optional<std::int64_t> agentZeroLevel() const override;

private:
    // Nested and private, so users of this header see only the GarageCommandSession interface and
    // need none of the session's headers.
    class ProfileGarageCommands;

    // Borrowed: the model must outlive this host.
    RacerShellModel& model_;
    // Empty until garageSession() first finds a session, then holding the adapter from the latest
    // successful call.
    std::unique_ptr<ProfileGarageCommands> commands_;
};

}  // namespace RacerUI
