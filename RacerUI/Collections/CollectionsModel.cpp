#include "RacerUI/Collections/CollectionsModel.h"

#include <QVariantMap>

#include "RacerUI/Collections/ClassProgressCard.h"
#include "RacerUI/Kit/GroupedNumberText.h"
#include "RacerUI/Kit/QtText.h"

namespace RacerUI {

CollectionsModel::CollectionsModel(CollectionsHost& host, QObject* parent) : QObject(parent), host_(host) {}

void CollectionsModel::currentRacerChanged() {
    setSeasonStart(std::nullopt);
    setRollups({});
}

// --- Seasons, cups and roll-ups ----------------------------------------------------------------

RavuzUzov::SeasonRules CollectionsModel::seasonRules() const {
    const auto* content = host_.content();
    if (content && content->depth) return content->depth->seasons;
    return RavuzUzov::SeasonRules::standard();
}

SeasonSpot CollectionsModel::seasonPosition() const {
    const auto* profile = host_.currentProfile();
    return RacerUI::seasonPosition(seasonRules(), profile ? profile->completedWins : 0);
}

std::optional<RavuzUzov::DepthThemePresentation> CollectionsModel::themePresentation() const {
    const auto* content = host_.content();
    if (!content || !content->depth) return std::nullopt;
    return content->depth->themePresentation(host_.theme());
}

std::string CollectionsModel::cupName(const RavuzUzov::CupKind& cup) const {
    const auto presentation = themePresentation();
    return RacerUI::cupName(presentation ? &*presentation : nullptr, cup);
}

std::string CollectionsModel::seasonCourseName(const std::string& courseName, std::int64_t season) const {
    const auto presentation = themePresentation();
    return RacerUI::seasonCourseName(courseName, seasonLook(presentation ? &*presentation : nullptr, season));
}

std::string CollectionsModel::showdownTitle(std::int64_t season, std::int64_t showdown,
                                            const std::string& courseName) const {
    const auto presentation = themePresentation();
    return RacerUI::showdownTitle(presentation ? &*presentation : nullptr, season, showdown, courseName);
}

std::string CollectionsModel::rollupText(const RollupEvent::Shelf& shelf, std::int64_t value) const {
    const auto presentation = themePresentation();
    return RacerUI::rollupText(presentation ? &*presentation : nullptr, shelf, value, groupedNumberString);
}

CabinetCups CollectionsModel::cupCabinet() const {
    const auto* profile = host_.currentProfile();
    const auto presentation = themePresentation();
    return RacerUI::cupCabinet(presentation ? &*presentation : nullptr,
                               profile ? profile->cupCounts() : RacerStorage::ProfileState::CupCounts{},
                               seasonPosition().season);
}

void CollectionsModel::raceEvents(const RacerStorage::SavedRace& race, const RavuzUzov::Uuid& profileID) {
    const auto* profile = host_.currentProfile();
    if (!profile || profile->id != profileID || !race.settledAt ||
        race.summary.outcome != RavuzUzov::RaceOutcome::playerWin) {
        return;
    }
    SeasonWin win;
    win.raceID = race.id;
    win.profileID = profileID;
    win.wins = race.progression.completedWins;
    win.racerWins = profile->completedWins;
    win.courseID = race.attempt.course.id;
    const auto tallies = profile->courseWins();
    if (const auto tally = tallies.find(win.courseID); tally != tallies.end()) win.courseTally = tally->second;
    win.cups = profile->cupCounts();
    win.level = host_.experienceLevel().value_or(5);

    const auto presentation = themePresentation();
    auto metadata = seasonMetadata_;
    auto events = seasonEvents(win, seasonRules(), presentation ? &*presentation : nullptr, metadata,
                               groupedNumberString);
    if (events.seasonStart) setSeasonStart(std::move(events.seasonStart));
    if (!events.rollups.empty()) setRollups(std::move(events.rollups));
    if (!events.marked) return;
    setSeasonMetadata(std::move(metadata));
    persistSeasonMetadata();
}

// --- Upgrade levels, Turbo and class progress: each a fresh read of the rules -----------------

const RavuzUzov::GarageVehicle* CollectionsModel::garageVehicle(std::string_view vehicleID) const { return upgradeRules().garageVehicle(vehicleID); }
std::int64_t CollectionsModel::maximumUpgradeLevel(std::string_view vehicleID) const { return upgradeRules().maximumUpgradeLevel(vehicleID); }
bool CollectionsModel::hasGoldCup() const { return upgradeRules().hasGoldCup(); }
std::int64_t CollectionsModel::unlockedMaximumLevel(std::string_view vehicleID) const { return upgradeRules().unlockedMaximumLevel(vehicleID); }
bool CollectionsModel::levelNeedsGoldCup(std::string_view vehicleID, std::int64_t level) const { return upgradeRules().levelNeedsGoldCup(vehicleID, level); }
std::optional<std::int64_t> CollectionsModel::upgradePrice(std::string_view vehicleID, std::int64_t level) const { return upgradeRules().upgradePrice(vehicleID, level); }
std::string CollectionsModel::upgradeLevelLabel(std::string_view vehicleID, std::int64_t level) const { return upgradeRules().upgradeLevelLabel(vehicleID, level); }
std::string CollectionsModel::upgradeTitle(RavuzUzov::VehicleCharacteristic characteristic, std::string_view vehicleID, std::int64_t level) const { return upgradeRules().upgradeTitle(characteristic, vehicleID, level); }
std::optional<std::string> CollectionsModel::turboHint(const std::optional<std::string>& vehicleID, std::span<const RavuzUzov::VehicleCharacteristic> stats) const { return upgradeRules().turboHint(vehicleID, stats); }
bool CollectionsModel::isClassOpen(RavuzUzov::VehicleClass vehicleClass) const { return upgradeRules().isClassOpen(vehicleClass); }
bool CollectionsModel::isLegendOpen() const { return upgradeRules().isLegendOpen(); }
bool CollectionsModel::isProOpen() const { return upgradeRules().isProOpen(); }
std::optional<ClassProgress> CollectionsModel::classProgress() const { return upgradeRules().classProgress(); }
std::int64_t CollectionsModel::upgradeLevelTotals() const { return upgradeRules().upgradeLevelTotals(); }
std::optional<TurboLevelTotals> CollectionsModel::turboLevelTotals() const { return upgradeRules().turboLevelTotals(); }
std::optional<std::int64_t> CollectionsModel::goalTurboPrice() const { return upgradeRules().goalTurboPrice(); }

std::string CollectionsModel::classProgressCaption(const ClassProgress& progress) const {
    return RacerUI::classProgressCaption(progress, host_.theme());
}

QVariant CollectionsModel::classProgressValue() const {
    const auto progress = classProgress();
    if (!progress) return {};
    return QVariantMap{{"owned", static_cast<double>(progress->owned)},
                       {"total", static_cast<double>(progress->total)},
                       {"vehicleClass", rawText(progress->vehicleClass)}};
}

// --- Observed fields: each setter stores a changed value and emits its signal ----------------

void CollectionsModel::setSeasonMetadata(RacerStorage::LocalSeasonMetadata value) { assign(seasonMetadata_, std::move(value), &CollectionsModel::seasonMetadataChanged); }
void CollectionsModel::setSeasonStart(std::optional<SeasonStartEvent> value) { assign(seasonStart_, std::move(value), &CollectionsModel::seasonStartChanged); }
void CollectionsModel::setRollups(std::vector<RollupEvent> value) { assign(rollups_, std::move(value), &CollectionsModel::rollupsChanged); }
void CollectionsModel::setStickerBookTab(StickerBookTab value) { assign(stickerBookTab_, std::move(value), &CollectionsModel::stickerBookTabChanged); }
void CollectionsModel::setStickerPage(StickerPage value) { assign(stickerPage_, std::move(value), &CollectionsModel::stickerPageChanged); }
void CollectionsModel::setAlbumPageIndex(std::int64_t value) { assign(albumPageIndex_, std::move(value), &CollectionsModel::albumPageIndexChanged); }
void CollectionsModel::setStickerMetadata(RacerStorage::LocalStickerMetadata value) { assign(stickerMetadata_, std::move(value), &CollectionsModel::stickerMetadataChanged); }
void CollectionsModel::setStickerPeelShowing(std::optional<StickerMoment> value) { assign(stickerPeelShowing_, std::move(value), &CollectionsModel::stickerPeelShowingChanged); }

}  // namespace RacerUI
