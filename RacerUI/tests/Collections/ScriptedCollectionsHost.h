/*
 * Stands in for the application behind CollectionsModel, so that tests can run the model without
 * storage or rendering. A test fills the public fields, builds the model on the host, calls the
 * model and then reads what came back through the overrides. Queries answer straight from the
 * fields at the time of the call, so a test may change a field while the model is in use. Only an
 * album command changes the racer, and it does so before it returns, which lets the model see the
 * shorter album at once.
 */
#pragma once
// A collections host the tests script: the edition, catalogue and racer they set, the season
// memory writes and album commands it records, the route, error and replay it is handed, and
// plain names and looks.

#include <optional>
#include <string>
#include <vector>

#include "RacerUI/Collections/CollectionsHost.h"

namespace RacerUI::CollectionsTests {

struct ScriptedCollectionsHost final : CollectionsHost {
    RavuzUzov::RacerTheme edition = RavuzUzov::RacerTheme::street;
    std::optional<RavuzUzov::GameContent> catalogue;
    std::optional<RacerStorage::ProfileState> current;
    std::optional<std::int64_t> level;
    bool pitStopOpen = false;
    bool plateHidden = false;
    std::vector<RacerStorage::LocalSeasonMetadata> saved;
    bool stickerBookShown = false;
    std::vector<RacerStorage::ProfileCommand> albumCommands;
    // What an album command does to the racer; by default a removal takes the postcard out.
    bool refuseAlbumCommands = false;
    std::optional<std::string> error;
    std::vector<PostcardReplay> replays;

    RavuzUzov::RacerTheme theme() const override { return edition; }
    // Points into the optional, and is null when it is empty. Resetting or replacing the catalogue
    // ends the pointer's life; the same goes for the racer below.
    const RavuzUzov::GameContent* content() const override { return catalogue ? &*catalogue : nullptr; }
    const RacerStorage::ProfileState* currentProfile() const override { return current ? &*current : nullptr; }
    std::optional<std::int64_t> experienceLevel() const override { return level; }
    void saveSeasonMetadata(const RacerStorage::LocalSeasonMetadata& metadata) override { saved.push_back(metadata); }
    void saveStickerMetadata(const RacerStorage::LocalStickerMetadata&) override {}
    void playCue(RacerRendering::RacerCue) override {}
    std::vector<RacerUI::TrophyShelf> trophyShelves() const override { return shelves; }
    std::vector<RacerUI::RecentRaceRow> recentRaces(std::int64_t limit) const override {
        // Recorded from a const query, which is why the field is mutable. It starts at -1, so a
        // test can tell that nobody asked.
        recentLimit = limit;
        return races;
    }
    std::optional<std::string> raceRecordText() const override { return recordText; }
    std::optional<RacerUI::ShownRaceResult> shownRaceResult() const override { return shown; }

    // The trophy room's answers, and the last limit of races asked for.
    std::vector<RacerUI::TrophyShelf> shelves;
    std::vector<RacerUI::RecentRaceRow> races;
    mutable std::int64_t recentLimit = -1;
    std::optional<std::string> recordText;
    std::optional<RacerUI::ShownRaceResult> shown;
    void showStickerBook() override { stickerBookShown = true; }
    std::string courseName(const std::string& courseID) const override { return "Course " + courseID; }
    std::string vehicleName(const std::string& vehicleID) const override { return "Car " + vehicleID; }
    bool isPitStopOpen() const override { return pitStopOpen; }
    RacerRendering::RaceVehicleLook raceVehicleLook(const RacerStorage::CosmeticLook& look,
                                                    std::optional<std::int64_t> shine) const override {
        auto drawn = RacerRendering::RaceVehicleLook::standard();
        drawn.shine = shine.value_or(0);
        // The plate takes the racer's present name, and stays as the standard look has it when
        // there is no racer or plateHidden is set.
        if (current && !plateHidden) drawn.plateName = current->settings.name;
        lastLook = look;
        return drawn;
    }
    std::string zeroMachineBody(const std::string&) const override { return "rugged"; }
    void performAlbumCommand(const RacerStorage::ProfileCommand& command, const RavuzUzov::Uuid&) override {
        // Recorded before the refusal, so a refused command still counts as sent.
        albumCommands.push_back(command);
        if (refuseAlbumCommands) {
            error = "refused";
            return;
        }
        // Commands other than a removal are recorded and change nothing. An id not in the album
        // erases nothing.
        if (const auto* removal = command.as<RacerStorage::ProfileCommand::RemovePostcard>(); removal && current) {
            std::erase_if(current->album, [&](const auto& card) { return card.id == removal->postcardID; });
        }
    }
    void setError(std::optional<std::string> message) override { error = std::move(message); }
    void presentPostcardReplay(PostcardReplay replay) override { replays.push_back(std::move(replay)); }

    mutable std::optional<RacerStorage::CosmeticLook> lastLook;
};

}  // namespace RacerUI::CollectionsTests
