#pragma once
// The shell as the garage sees it, scripted: a catalogue (the shipped one unless replaced)
// and a current racer the test sets, the real upgrade rules over them, an optional command
// session, a reload the test decides, and a record of cues, goals, errors and the garage
// being shown.

#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "RavuzUzov/Catalogue/CatalogueLoader.h"
#include "RacerUI/Collections/UpgradeRules.h"
#include "RacerUI/Garage/GarageHost.h"
#include "RacerUI/tests/Support/ProfileBuilders.h"

namespace RacerUI::GarageTests {

inline const RavuzUzov::GameContent& shippedContent() {
    static const auto content = RavuzUzov::loadCurrentContent();
    return content;
}

struct ScriptedGarageHost final : GarageHost {
    const RavuzUzov::GameContent* catalogue = &shippedContent();
    std::optional<RacerStorage::ProfileState> current;
    GarageCommandSession* session = nullptr;
    // Answers each reload; true without touching the racer unless replaced.
    std::function<bool()> reload = [] { return true; };
    // What a savings goal does; it succeeds without changing the racer unless replaced.
    std::function<void(const std::string&)> goal = [](const std::string&) {};
    std::optional<std::string> error;
    std::vector<RacerRendering::RacerCue> cues;
    std::vector<std::string> calls;  // "garage", "reload", "goal <vehicle>"
    int nextOperation = 0x500;

    const RavuzUzov::GameContent* content() const override { return catalogue; }
    const RacerStorage::ProfileState* currentProfile() const override { return current ? &*current : nullptr; }
    void showGarage() override { calls.push_back("garage"); }
    RavuzUzov::Uuid newOperationID() override { return TestBuilders::uuid(nextOperation++); }
    RavuzUzov::RacerTheme edition = RavuzUzov::RacerTheme::street;
    RavuzUzov::RacerTheme theme() const override { return edition; }
    // The catalogue's names are the shell's business: here the ID, capitalised.
    std::string vehicleName(const std::string& vehicleID) const override {
        std::string name = vehicleID;
        if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        return name;
    }
    // Vehicle ID to the look its pictures wear; the standard look for any other.
    std::map<std::string, RacerRendering::RaceVehicleLook> looks;
    RacerRendering::RaceVehicleLook vehicleLook(const std::string& vehicleID) const override {
        const auto found = looks.find(vehicleID);
        return found == looks.end() ? RacerRendering::RaceVehicleLook::standard() : found->second;
    }
    bool onPractice = false;
    bool showsPractice() const override { return onPractice; }
    void showPractice() override {
        calls.push_back("practice");
        onPractice = true;
    }
    void showPreview() override { calls.push_back("preview"); }
    void endTryOns() override { calls.push_back("end try-ons"); }
    void selectVehicle(const std::string& vehicleID, const RavuzUzov::Uuid&) override {
        calls.push_back("select " + vehicleID);
    }

    UpgradeRules rules() const { return UpgradeRules(catalogue, currentProfile()); }
    std::int64_t unlockedMaximumLevel(const std::string& vehicleID) const override {
        return rules().unlockedMaximumLevel(vehicleID);
    }
    std::optional<std::int64_t> upgradePrice(const std::string& vehicleID, std::int64_t level) const override {
        return rules().upgradePrice(vehicleID, level);
    }
    bool levelNeedsGoldCup(const std::string& vehicleID, std::int64_t level) const override {
        return rules().levelNeedsGoldCup(vehicleID, level);
    }
    bool isClassOpen(RavuzUzov::VehicleClass vehicleClass) const override { return rules().isClassOpen(vehicleClass); }
    const RavuzUzov::GarageVehicle* garageVehicle(const std::string& vehicleID) const override {
        return rules().garageVehicle(vehicleID);
    }
    std::int64_t maximumUpgradeLevel(const std::string& vehicleID) const override {
        return rules().maximumUpgradeLevel(vehicleID);
    }
    bool hasGoldCup() const override { return rules().hasGoldCup(); }
    std::string upgradeLevelLabel(const std::string& vehicleID, std::int64_t level) const override {
        return rules().upgradeLevelLabel(vehicleID, level);
    }
    std::string upgradeTitle(RavuzUzov::VehicleCharacteristic characteristic, const std::string& vehicleID,
                             std::int64_t level) const override {
        return rules().upgradeTitle(characteristic, vehicleID, level);
    }
    std::optional<std::string> turboHint(const std::string& vehicleID,
                                         const std::vector<RavuzUzov::VehicleCharacteristic>& stats) const override {
        return rules().turboHint(vehicleID, stats);
    }

    GarageCommandSession* garageSession() override { return session; }
    bool reloadDurableState() override {
        calls.push_back("reload");
        return reload();
    }
    std::string errorMessage(const std::exception& failure) const override {
        return std::string("sentence for ") + failure.what();
    }
    std::optional<std::string> currentError() const override { return error; }
    void setError(std::optional<std::string> message) override { error = std::move(message); }
    void setSavingsGoal(const std::string& vehicleID, const RavuzUzov::Uuid&) override {
        calls.push_back("goal " + vehicleID);
        goal(vehicleID);
    }
    void playCue(RacerRendering::RacerCue cue) override { cues.push_back(cue); }

    // The next showdown: none unless the test sets one.
    std::optional<RavuzUzov::AssignedEvent> event;
    std::optional<RavuzUzov::CourseStyle> courseStyle;
    std::string eventName = "Your first event";
    std::optional<RavuzUzov::RaceParticipant> zero;
    std::optional<RavuzUzov::ExperienceRules::Progress> progress;
    std::optional<std::int64_t> zeroLevel;

    std::optional<RavuzUzov::AssignedEvent> nextEvent() const override { return event; }
    std::optional<RavuzUzov::CourseStyle> nextEventCourseStyle() const override { return courseStyle; }
    std::string nextEventName() const override { return eventName; }
    std::optional<RavuzUzov::RaceParticipant> zeroMachine() const override { return zero; }
    // Names the machine after the event and the rival's vehicle, so a test sees both arrive.
    AgentZeroMachine agentZeroMachine(const std::string& eventID,
                                      const std::optional<RavuzUzov::RaceParticipant>& rival) const override {
        return {"Zero at " + eventID, rival ? rival->vehicleID : "none"};
    }
    std::optional<RavuzUzov::ExperienceRules::Progress> experienceProgress() const override { return progress; }
    std::optional<std::int64_t> agentZeroLevel() const override { return zeroLevel; }
};

}  // namespace RacerUI::GarageTests
