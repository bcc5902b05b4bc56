#pragma once
// The shell model as the collections see it: the edition, the catalogue, the current racer
// with the home feature's experience level, the profile session's season and sticker memory,
// the sound host's audio, the routes, names and looks the sticker book and its album show, the
// shell's action path for the album's command, the race screen for a postcard's replay, and
// the race flow's trophy shelves, newest races and result with the racer's cabinet look.

#include "RacerUI/Collections/CollectionsHost.h"

namespace RacerUI {

class RacerShellModel;

class ShellCollectionsHost final : public CollectionsHost {
public:
    explicit ShellCollectionsHost(RacerShellModel& model) : model_(model) {}

    RavuzUzov::RacerTheme theme() const override;
    const RavuzUzov::GameContent* content() const override;
    const RacerStorage::ProfileState* currentProfile() const override;
    std::optional<std::int64_t> experienceLevel() const override;
    void saveSeasonMetadata(const RacerStorage::LocalSeasonMetadata& metadata) override;
    void saveStickerMetadata(const RacerStorage::LocalStickerMetadata& metadata) override;
    void playCue(RacerRendering::RacerCue cue) override;
    void showStickerBook() override;
    std::string courseName(const std::string& courseID) const override;
    std::string vehicleName(const std::string& vehicleID) const override;
    bool isPitStopOpen() const override;
    RacerRendering::RaceVehicleLook raceVehicleLook(const RacerStorage::CosmeticLook& look,
                                                    std::optional<std::int64_t> shine) const override;
    std::string zeroMachineBody(const std::string& eventID) const override;
    void performAlbumCommand(const RacerStorage::ProfileCommand& command, const RavuzUzov::Uuid& profileID) override;
    void setError(std::optional<std::string> message) override;
    void presentPostcardReplay(PostcardReplay replay) override;
    std::vector<TrophyShelf> trophyShelves() const override;
    std::vector<RecentRaceRow> recentRaces(std::int64_t limit) const override;
    std::optional<std::string> raceRecordText() const override;
    std::optional<ShownRaceResult> shownRaceResult() const override;
    std::optional<RavuzUzov::CosmeticDefinition> cabinetCosmetic() const override;

private:
    RacerShellModel& model_;
};

}  // namespace RacerUI
