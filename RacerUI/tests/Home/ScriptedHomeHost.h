/*
 * Answers a home screen's questions from public fields that a test sets directly, so a test can
 * change a field and the next read sees it. Reads that take no part in scripting return fixed
 * plain values. Navigation requests and avatar changes go into one list of strings in call order,
 * while the experience record makes a round trip through one stored copy. Failures are switched on
 * by flags: the record's read and save throw, whereas a failed avatar save only sets the error
 * text.
 */
#pragma once
// A home host a test scripts: the racers, the catalogue and a stored experience record (every
// save counted, and able to fail), a plain launch pad whose meter, vehicle and step the test
// sets, and the launch pad's ways out written down.

#include <optional>
#include <string>
#include <vector>

#include "ExperienceFixtures.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerUI/Home/HomeHost.h"

namespace RacerUI {

using RacerStorage::LocalExperienceMetadata;

struct ScriptedHomeHost final : HomeHost {
    std::optional<RavuzUzov::GameContent> catalogue = ExperienceTests::shippedContent();
    // Independent of the list below: setting the current racer does not list it, so a test that
    // needs both fills both.
    std::optional<ExperienceTests::ProfileState> current;
    std::vector<ExperienceTests::ProfileState> listed;
    bool session = true;
    LocalExperienceMetadata stored;
    bool readFails = false;
    bool saveFails = false;
    // Counts attempts, failed ones included.
    int saves = 0;

    // The pointer leads into the optional's own storage, so it is valid only until the test resets
    // the catalogue; an empty one gives null.
    const RavuzUzov::GameContent* content() const override { return catalogue ? &*catalogue : nullptr; }
    const ExperienceTests::ProfileState* currentProfile() const override { return current ? &*current : nullptr; }
    const std::vector<ExperienceTests::ProfileState>& listedProfiles() const override { return listed; }
    bool hasSession() const override { return session; }
    LocalExperienceMetadata storedExperienceMetadata() override {
        if (readFails) throw RacerStorage::StorageError::injectedFailure();
        return stored;
    }
    void storeExperienceMetadata(const LocalExperienceMetadata& record) override {
        // Counted before the throw, so a failing save still shows up here while the stored record
        // keeps its earlier value.
        ++saves;
        if (saveFails) throw RacerStorage::StorageError::injectedFailure();
        stored = record;
    }

    // The launch pad's reads: a plain racer; its ways out are written down.
    std::optional<std::string> error;
    // Exact strings in call order, for example "show garage" then "stickers"; setting an error is
    // not logged.
    std::vector<std::string> calls;
    bool avatarSaveFails = false;
    RavuzUzov::RacerTheme theme() const override { return RavuzUzov::RacerTheme::street; }
    bool isSavePaused() const override { return false; }
    bool hasActiveRace() const override { return false; }
    std::optional<HomeRaceStatus> homeRaceStatus() const override { return status; }
    std::string showdownHintLine(HomeRaceStatus) const override { return ""; }
    std::string coinsNeededLine() const override { return ""; }
    bool hasRaceVehicle() const override { return raceVehicle; }
    bool isMeterFull() const override { return meterFull; }
    std::int64_t starterVehiclePriceUnits() const override { return 1600; }
    // Echoing the id lets a test tell from the displayed name which vehicle was asked for.
    std::string vehicleName(const std::string& id) const override { return id; }
    RacerRendering::RaceVehicleLook vehicleLook(const std::string&) const override {
        return RacerRendering::RaceVehicleLook::standard();
    }
    std::string lookDescription(const std::string&) const override { return "as it came"; }
    std::optional<RavuzUzov::CosmeticDefinition> profileCosmetic(RavuzUzov::CosmeticSlot) const override {
        return std::nullopt;
    }
    std::string cosmeticName(const std::string& id) const override { return id; }
    std::optional<RavuzUzov::AssignedEvent> nextEvent() const override { return std::nullopt; }
    std::optional<RavuzUzov::CourseStyle> nextEventCourseStyle() const override { return std::nullopt; }
    std::string nextEventName() const override { return "Your first event"; }
    // Only the season is scripted; the showdown within it stays 1.
    std::pair<std::int64_t, std::int64_t> seasonPosition() const override { return {season, 1}; }
    std::int64_t showdownsPerSeason() const override { return 12; }
    // Season 2, showdown 3 and course "Bay" give "Season 2 · Showdown 3: Bay".
    std::string showdownTitle(std::int64_t s, std::int64_t m, const std::string& course) const override {
        return "Season " + std::to_string(s) + " \u00B7 Showdown " + std::to_string(m) + ": " + course;
    }
    // The event id is kept in the name, so a test can see which event the machine was requested
    // for.
    AgentZeroMachine agentZeroMachine(const std::string& eventID) const override { return {"Machine of " + eventID, "balanced"}; }
    std::pair<std::int64_t, std::int64_t> garageCardCounts() const override { return {0, 4}; }
    std::optional<std::int64_t> goalTurboPriceUnits() const override { return std::nullopt; }
    std::optional<std::string> currentError() const override { return error; }
    void setError(std::optional<std::string> message) override { error = std::move(message); }
    void show(Destination destination) override {
        // Indexed by the destination's numeric value, so these four names must stay in the
        // enumeration's order, and a fifth destination would need its own entry.
        const char* names[] = {"preview", "garage", "trophies", "practice"};
        calls.push_back(std::string("show ") + names[static_cast<int>(destination)]);
    }
    void openStickerBook() override { calls.push_back("stickers"); }
    void openActiveRace() override { calls.push_back("openActiveRace"); }
    void showStarterInGarage() override { calls.push_back("starter"); }
    void showSelectedVehicleInGarage() override { calls.push_back("selected"); }
    void setAvatarSymbol(const std::string& avatarID, const std::optional<RavuzUzov::Uuid>& profileID) override {
        // Logged before the failure flag is looked at, so a failed save leaves both the call and
        // the error text. Only the presence of a profile id is recorded, not which one.
        calls.push_back("avatar " + avatarID + (profileID ? " for the racer" : " for nobody"));
        if (avatarSaveFails) error = "That did not work.";
    }
    std::int64_t season = 1;
    bool meterFull = false;
    bool raceVehicle = false;
    std::optional<HomeRaceStatus> status;
};

}  // namespace RacerUI
