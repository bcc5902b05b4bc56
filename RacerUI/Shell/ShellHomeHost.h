/*
 * Lets the home model read the shell and ask it to act without either header including the other's
 * model. The adapter keeps no copy of racers, content or errors: its one member is a reference to
 * the shell model. Const members are the questions a home screen asks; the routes, the error
 * setter and the avatar setter are non-const, because they ask for a change.
 */
#pragma once
// The shell model as the home model sees it: the catalogue, the current and listed racers,
// the profile session's experience record, and for the launch pad what the race flow, the
// garage, the looks and the collections say of the racer, with the routes out of it.

#include "RacerUI/Home/HomeHost.h"

namespace RacerUI {

class RacerShellModel;

// Final and bound to one shell model for life: the reference member cannot be reseated, so the
// class has no assignment. The forward declaration above is enough here, since the header never
// looks inside the model.
class ShellHomeHost final : public HomeHost {
public:
    // Only the reference is stored, so the model must outlive this host. Explicit, so a shell
    // model never turns into a host by implicit conversion.
    explicit ShellHomeHost(RacerShellModel& model) : model_(model) {}

    const RavuzUzov::GameContent* content() const override;
    const RacerStorage::ProfileState* currentProfile() const override;
    const std::vector<RacerStorage::ProfileState>& listedProfiles() const override;
    bool hasSession() const override;
    // The record travels by value on the way out and comes back whole through
    // storeExperienceMetadata(); editing the returned copy alone stores nothing.
    RacerStorage::LocalExperienceMetadata storedExperienceMetadata() override;
    void storeExperienceMetadata(const RacerStorage::LocalExperienceMetadata& record) override;

    RavuzUzov::RacerTheme theme() const override;
    bool isSavePaused() const override;
    bool hasActiveRace() const override;
    std::optional<HomeRaceStatus> homeRaceStatus() const override;
    std::string showdownHintLine(HomeRaceStatus status) const override;
    std::string coinsNeededLine() const override;
    bool hasRaceVehicle() const override;
    bool isMeterFull() const override;
    std::int64_t starterVehiclePriceUnits() const override;
    std::string vehicleName(const std::string& vehicleID) const override;
    RacerRendering::RaceVehicleLook vehicleLook(const std::string& vehicleID) const override;
    std::string lookDescription(const std::string& vehicleID) const override;
    std::optional<RavuzUzov::CosmeticDefinition> profileCosmetic(RavuzUzov::CosmeticSlot slot) const override;
    std::string cosmeticName(const std::string& id) const override;
    std::optional<RavuzUzov::AssignedEvent> nextEvent() const override;
    std::optional<RavuzUzov::CourseStyle> nextEventCourseStyle() const override;
    std::string nextEventName() const override;
    std::pair<std::int64_t, std::int64_t> seasonPosition() const override;
    std::int64_t showdownsPerSeason() const override;
    std::string showdownTitle(std::int64_t season, std::int64_t showdown, const std::string& courseName) const override;
    AgentZeroMachine agentZeroMachine(const std::string& eventID) const override;
    std::pair<std::int64_t, std::int64_t> garageCardCounts() const override;
    std::optional<std::int64_t> goalTurboPriceUnits() const override;
    std::optional<std::string> currentError() const override;
    // An empty optional and an empty string are different arguments here; the optional mirrors
    // currentError(), where no value means no error.
    void setError(std::optional<std::string> message) override;

    void show(Destination destination) override;
    void openStickerBook() override;
    void openActiveRace() override;
    void showStarterInGarage() override;
    void showSelectedVehicleInGarage() override;
    void setAvatarSymbol(const std::string& avatarID, const std::optional<RavuzUzov::Uuid>& profileID) override;

private:
    RacerShellModel& model_;
};

}  // namespace RacerUI
