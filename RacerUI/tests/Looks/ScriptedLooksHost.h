/*
 * Stands in for the shell behind the LooksHost interface, so looks code can run without a window,
 * audio or a store. A test sets the public fields that the getters answer from, runs the looks,
 * then reads the lists and counters that the other overrides fill. Some calls feed back into later
 * answers: moving the garage focus changes the focused vehicle, and storing a customize record
 * changes the one read next. racerWithCar builds a racer ready to be put in current.
 */
#pragma once
// The shell as the looks see it, scripted: the shipped catalogue (unless replaced), a
// current racer the test sets, whether the Customize tab is on screen, the garage's focus,
// and a record of cues, sounds, announcements, errors and the customize record's reads and
// writes, each of which can fail.

#include <optional>
#include <string>
#include <vector>

#include "RacerUI/Looks/LooksHost.h"
#include "RacerUI/tests/Support/ProfileBuilders.h"
#include "RavuzUzov/Catalogue/CatalogueLoader.h"

namespace RacerUI::LooksTests {

// The static loads the catalogue on the first call and keeps it until the program ends, so its
// address can be handed out freely and every test shares one copy.
inline const RavuzUzov::GameContent& shippedContent() {
    static const auto content = RavuzUzov::loadCurrentContent();
    return content;
}

struct ScriptedLooksHost final : LooksHost {
    // Not owned: a test that points this at its own content must keep that content alive as long
    // as the host.
    const RavuzUzov::GameContent* catalogue = &shippedContent();
    RavuzUzov::RacerTheme edition = RavuzUzov::RacerTheme::street;
    // currentProfile returns a pointer into this optional, so assigning or resetting it changes
    // what an earlier caller's pointer sees. Empty means no racer, and the pointer is then null.
    std::optional<RacerStorage::ProfileState> current;
    std::vector<RacerStorage::ProfileState> listed;
    bool customizeShown = true;
    std::optional<std::string> focused;
    std::vector<std::string> cues;
    std::vector<std::string> sounds;
    std::vector<std::string> announced;
    std::optional<std::string> error;
    bool session = true;
    RacerStorage::LocalCustomizeMetadata stored;
    bool readFails = false;
    bool saveFails = false;
    // Counts completed writes only, since a failing one throws before reaching the counter.
    int saves = 0;
    // IDs are handed out in sequence, uuid(0x600), then uuid(0x601) and so on, so a test can tell
    // in advance which operation gets which.
    int nextOperation = 0x600;

    ProfileCommandPath* commandPath() override { return nullptr; }
    bool reloadDurableState() override { return true; }
    const RacerStorage::ProfileState* currentProfile() const override { return current ? &*current : nullptr; }
    // The prefix shows that a message came through here and is not the raw exception text:
    // "unwritable" becomes "sentence: unwritable".
    std::string errorMessage(const std::exception& e) const override { return std::string("sentence: ") + e.what(); }
    void setError(std::optional<std::string> message) override { error = std::move(message); }
    RavuzUzov::Uuid newOperationID() override { return TestBuilders::uuid(nextOperation++); }

    const RavuzUzov::GameContent* content() const override { return catalogue; }
    RavuzUzov::RacerTheme theme() const override { return edition; }
    bool isCustomizeTabShown() const override { return customizeShown; }
    std::optional<std::string> focusedVehicleID() const override { return focused; }
    // Owning a vehicle means having an entry in the racer's economy, whatever its levels are.
    // Without a racer the list is empty.
    std::vector<std::string> ownedVehicleIDs() const override {
        std::vector<std::string> out;
        if (current) {
            for (const auto& [id, levels] : current->economy.vehicles) out.push_back(id);
        }
        return out;
    }
    std::string vehicleName(const std::string& vehicleID) const override { return "Car " + vehicleID; }
    std::vector<std::string> focusMoves;
    // Records the move and also makes it take effect for focusedVehicleID. The racer and the flag
    // are ignored, so a test can't check them here.
    void setGarageFocus(const std::string& vehicleID, const std::optional<RavuzUzov::Uuid>&, bool) override {
        focusMoves.push_back(vehicleID);
        focused = vehicleID;
    }
    const std::vector<RacerStorage::ProfileState>& listedProfiles() const override { return listed; }
    // Stored by raw name, which lets tests compare the cues with plain strings.
    void playCue(RacerRendering::RacerCue cue) override { cues.emplace_back(RacerRendering::racerCueRaw(cue)); }
    // Only the kind of sound is kept, here and for the engine sample. Which horn or engine was
    // asked for is not recorded.
    void playHorn(RavuzUzov::HornSound) override { sounds.emplace_back("horn"); }
    void playEngineSample(RavuzUzov::EngineSound) override { sounds.emplace_back("engine"); }
    void announce(const std::string& text) override { announced.push_back(text); }
    bool hasSession() const override { return session; }
    RacerStorage::LocalCustomizeMetadata storedCustomizeMetadata() override {
        if (readFails) throw std::runtime_error("unreadable");
        return stored;
    }
    // Throws before touching anything, so after a failed write both the stored record and the
    // count are as they were.
    void storeCustomizeMetadata(const RacerStorage::LocalCustomizeMetadata& record) override {
        if (saveFails) throw std::runtime_error("unwritable");
        stored = record;
        ++saves;
    }
};

// A racer past the opening wins who owns the starter car and `units` points units.
inline RacerStorage::ProfileState racerWithCar(std::int64_t units = 10'000 * 16) {
    auto racer = TestBuilders::racer(1);
    racer.completedWins = 4;
    // An entry with default levels is enough to count as owned, and it has to exist for the
    // vehicle selected on the next line.
    racer.economy.vehicles["balanced"] = {};
    racer.selectedVehicleID = "balanced";
    // The default is 10,000 × 16 = 160,000 units, so a test meant to run short of points must pass
    // a smaller amount.
    racer.economy.availablePointsUnits = units;
    return racer;
}

}  // namespace RacerUI::LooksTests
