// The rule headers come before any Qt header (Qt's keyword macro `slots`).
#include "RacerUI/Home/RacerExperience.h"
#include "RacerUI/Home/HomeHost.h"
#include "RacerUI/Home/HomeModel.h"

#include "RacerUI/Kit/GroupedNumberText.h"

namespace RacerUI {

HomeModel::HomeModel(HomeHost& host, QObject* parent) : QObject(parent), host_(host) {
    connect(this, &HomeModel::experienceMetadataChanged, this, &HomeModel::experienceChanged);
    connect(this, &HomeModel::welcomeShowingChanged, this, &HomeModel::experienceChanged);
}

void HomeModel::currentRacerChanged() { setLevelUp(std::nullopt); }

// --- Experience reads ----------------------------------------------------------------------

std::optional<RavuzUzov::ExperienceRules::Progress> HomeModel::experienceProgress() const {
    return RacerUI::experienceProgress(host_.content(), host_.currentProfile());
}

std::optional<std::int64_t> HomeModel::agentZeroLevel() const {
    return RacerUI::agentZeroLevel(host_.content(), host_.currentProfile());
}

std::optional<ExperienceGain> HomeModel::experienceGain(const RacerStorage::SavedRace& race) const {
    return RacerUI::experienceGain(host_.content(), host_.currentProfile(), race);
}

std::optional<std::string> HomeModel::welcomeLine() const {
    return RacerUI::welcomeLine(host_.content(), host_.currentProfile(), experienceMetadata_, welcomeShowing_,
                                groupedNumberString);
}

// --- Operations ----------------------------------------------------------------------------

void HomeModel::noteLevelUp(const RacerStorage::SavedRace& race, const RavuzUzov::Uuid& profileID) {
    auto event = levelUpToCelebrate(host_.content(), host_.currentProfile(), race, profileID, experienceMetadata_);
    if (!event) return;
    // The record is written and saved before the moment is published, so no level is ever
    // offered twice on this device.
    auto record = experienceMetadata_;
    record.celebratedLevels[profileID] = event->level;
    setExperienceMetadata(std::move(record));
    saveExperienceMetadata();
    setLevelUp(std::move(event));
}

void HomeModel::noteWelcomeShown() {
    const auto* profile = host_.currentProfile();
    if (!profile || !welcomeLine() || welcomeShowing_ == profile->id) return;
    const auto id = profile->id;
    setWelcomeShowing(id);
    if (experienceMetadata_.welcomed.contains(id)) return;
    auto record = experienceMetadata_;
    record.welcomed.insert(id);
    setExperienceMetadata(std::move(record));
    saveExperienceMetadata();
}

void HomeModel::refreshExperienceMetadata(const std::optional<RacerStorage::LocalExperienceMetadata>& previous) {
    if (!host_.hasSession()) return;
    RacerStorage::LocalExperienceMetadata loaded;
    try {
        loaded = host_.storedExperienceMetadata();
    } catch (const std::exception&) {
        return;
    }
    if (previous) {
        // The callers refresh before they reload the racers, so these are the racers listed
        // before the store changed.
        std::set<RavuzUzov::Uuid> listed;
        for (const auto& racer : host_.listedProfiles()) listed.insert(racer.id);
        loaded = mergeExperienceMetadata(std::move(loaded), *previous, listed);
        bool differs = true;
        try {
            differs = host_.storedExperienceMetadata() != loaded;
        } catch (const std::exception&) {
        }
        if (differs) {
            try {
                host_.storeExperienceMetadata(loaded);
            } catch (const std::exception&) {
                // Only a celebration on this device is at stake; the merge stays in memory.
            }
        }
    }
    setExperienceMetadata(std::move(loaded));
}

void HomeModel::saveExperienceMetadata() {
    if (!host_.hasSession()) return;
    try {
        host_.storeExperienceMetadata(experienceMetadata_);
    } catch (const std::exception&) {
        // Dropped without a word: only a celebration on this device is at stake, and the
        // change stays in memory for the next save.
    }
}

// --- Observed fields: each setter stores a changed value and emits its signal ----------------

void HomeModel::setExperienceMetadata(RacerStorage::LocalExperienceMetadata value) { assign(experienceMetadata_, std::move(value), &HomeModel::experienceMetadataChanged); }
void HomeModel::setLevelUp(std::optional<LevelUpEvent> value) { assign(levelUp_, std::move(value), &HomeModel::levelUpChanged); }
void HomeModel::setWelcomeShowing(std::optional<RavuzUzov::Uuid> value) { assign(welcomeShowing_, std::move(value), &HomeModel::welcomeShowingChanged); }

}  // namespace RacerUI
