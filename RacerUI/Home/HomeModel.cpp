// The rule headers come before any Qt header (Qt's keyword macro `slots`).
#include "RacerUI/Home/RacerExperience.h"
#include "RacerUI/Home/HomeHost.h"
#include "RacerUI/Home/LaunchPad.h"
#include "RacerUI/Home/HomeModel.h"

#include "RacerRendering/SharedArt/BundleImages.h"
#include "RacerUI/Kit/GroupedNumberText.h"

#include <tuple>

namespace RacerUI {

// The signals form a chain: a changed record or welcome emits experienceChanged, and that in turn
// emits launchPadChanged, so views bound to the launch pad need only the last one. levelUpChanged
// is not part of the chain, so publishing or closing a level-up does not make the launch pad
// reread its facts.
HomeModel::HomeModel(HomeHost& host, QObject* parent) : QObject(parent), host_(host) {
    connect(this, &HomeModel::experienceMetadataChanged, this, &HomeModel::experienceChanged);
    connect(this, &HomeModel::welcomeShowingChanged, this, &HomeModel::experienceChanged);
    connect(this, &HomeModel::experienceChanged, this, &HomeModel::launchPadChanged);
}

// When no level-up is held, assign finds nothing to change and no signal goes out.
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
    // The record and welcomeShowing_ are both inputs here, and a change to either emits
    // experienceChanged, so listeners know when to ask for the line again.
    return RacerUI::welcomeLine(host_.content(), host_.currentProfile(), experienceMetadata_, welcomeShowing_,
                                groupedNumberString);
}

// --- Operations ----------------------------------------------------------------------------

void HomeModel::noteLevelUp(const RacerStorage::SavedRace& race, const RavuzUzov::Uuid& profileID) {
    // The record goes in as an input, so a level stored below affects the next call. An empty
    // answer leaves both the record and a level-up already on show untouched.
    auto event = levelUpToCelebrate(host_.content(), host_.currentProfile(), race, profileID, experienceMetadata_);
    if (!event) return;
    // The record is written and saved before the moment is published, so no level is ever
    // offered twice on this device.
    auto record = experienceMetadata_;
    // The change is made on a copy because the setter compares with the stored record. Editing the
    // member in place would make the two equal and suppress the signal.
    record.celebratedLevels[profileID] = event->level;
    setExperienceMetadata(std::move(record));
    saveExperienceMetadata();
    // The event is moved from here, so its level has to be read before this line.
    setLevelUp(std::move(event));
}

void HomeModel::noteWelcomeShown() {
    const auto* profile = host_.currentProfile();
    // The null test comes first because the last test reads the profile. That last test makes a
    // repeated call for the same racer do nothing.
    if (!profile || !welcomeLine() || welcomeShowing_ == profile->id) return;
    // The ID is copied because the setters below run their listeners at once, and the profile
    // behind the pointer belongs to the host.
    const auto id = profile->id;
    // This is set before the record changes, so a listener that rereads welcomeLine() on the
    // record's signal already finds the racer whose welcome is showing.
    setWelcomeShowing(id);
    // A racer already in the record needs no second write; only the showing state was new.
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
        // A failed read leaves the record in memory as it was, so it is not replaced by an empty
        // one.
        return;
    }
    if (previous) {
        // The callers refresh before they reload the racers, so these are the racers listed
        // before the store changed.
        std::set<RavuzUzov::Uuid> listed;
        for (const auto& racer : host_.listedProfiles()) listed.insert(racer.id);
        loaded = mergeExperienceMetadata(std::move(loaded), *previous, listed);
        // Starts as true so that the merge is still written when the comparison read below throws.
        // The store is read a second time because the first result was moved into the merge.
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
    // Runs whether or not the write succeeded, and emits nothing when the result equals the record
    // already held.
    setExperienceMetadata(std::move(loaded));
}

void HomeModel::saveExperienceMetadata() {
    if (!host_.hasSession()) return;
    try {
        // The whole record is written, not just the latest change, so a later save also carries
        // what an earlier failed one dropped.
        host_.storeExperienceMetadata(experienceMetadata_);
    } catch (const std::exception&) {
        // Dropped without a word: only a celebration on this device is at stake, and the
        // change stays in memory for the next save.
    }
}

// --- The launch pad ----------------------------------------------------------------------------

LaunchPadFacts HomeModel::launchPadFacts() const {
    // A snapshot for immediate use: profile and content are pointers borrowed from the host, and
    // two of the callables capture this model. Keep it no longer than those live, and gather it
    // again after launchPadChanged.
    LaunchPadFacts facts;
    facts.theme = host_.theme();
    facts.profile = host_.currentProfile();
    facts.content = host_.content();
    // Without a racer the launch pad does not count as paused, and the host is not asked.
    facts.paused = facts.profile && host_.isSavePaused();
    facts.hasActiveRace = host_.hasActiveRace();
    facts.welcomeLine = welcomeLine();
    facts.raceStatus = host_.homeRaceStatus();
    // The hint is fetched only for an existing step; otherwise the line stays empty.
    if (facts.raceStatus) facts.raceStatusLine = host_.showdownHintLine(*facts.raceStatus);
    facts.coinsNeededLine = host_.coinsNeededLine();
    facts.hasRaceVehicle = host_.hasRaceVehicle();
    facts.meterFull = host_.isMeterFull();
    facts.starterPriceUnits = host_.starterVehiclePriceUnits();
    facts.progress = experienceProgress();
    facts.zeroLevel = agentZeroLevel();
    facts.vehicleName = [this](const std::string& id) { return host_.vehicleName(id); };
    facts.lookDescription = [this](const std::string& id) { return host_.lookDescription(id); };
    // A bare slot gives no name, and homeHeader then leaves that part out of its spoken list of
    // gear.
    const auto wornName = [this](RavuzUzov::CosmeticSlot slot) -> std::optional<std::string> {
        const auto worn = host_.profileCosmetic(slot);
        if (!worn) return std::nullopt;
        return host_.cosmeticName(worn->id);
    };
    facts.frameName = wornName(RavuzUzov::CosmeticSlot::frame);
    facts.badgeName = wornName(RavuzUzov::CosmeticSlot::badge);
    facts.helmetName = wornName(RavuzUzov::CosmeticSlot::helmet);
    facts.outfitName = wornName(RavuzUzov::CosmeticSlot::outfit);
    facts.nextEvent = host_.nextEvent();
    facts.nextCourseStyle = host_.nextEventCourseStyle();
    facts.nextEventName = host_.nextEventName();
    // Season and showdown must be filled before the headline below, which tests the season and
    // passes both on.
    std::tie(facts.season, facts.showdown) = host_.seasonPosition();
    facts.showdownsPerSeason = host_.showdownsPerSeason();
    // Without a next event the first one stands in, the same fallback ID that wantedCard uses.
    facts.machine = host_.agentZeroMachine(facts.nextEvent ? facts.nextEvent->id : std::string("event-01"));
    // In season 1 this stays empty, and wantedCard then builds its own headline and adds the
    // showdown count.
    if (facts.season >= 2) facts.seasonHeadline = host_.showdownTitle(facts.season, facts.showdown, facts.nextEventName);
    std::tie(facts.ownedGarageEntryCount, facts.garageEntryCount) = host_.garageCardCounts();
    facts.goalTurboPriceUnits = host_.goalTurboPriceUnits();
    facts.hasPicture = [](const std::string& name) { return RacerRendering::bundleImageExists(QString::fromStdString(name)); };
    return facts;
}

QVariant HomeModel::vehicleLook(const std::string& vehicleID) const {
    return QVariant::fromValue(host_.vehicleLook(vehicleID));
}

QVariantMap HomeModel::wornCosmetics() const {
    QVariantMap out;
    const std::pair<const char*, RavuzUzov::CosmeticSlot> slotNames[] = {
        {"frame", RavuzUzov::CosmeticSlot::frame},   {"badge", RavuzUzov::CosmeticSlot::badge},
        {"helmet", RavuzUzov::CosmeticSlot::helmet}, {"outfit", RavuzUzov::CosmeticSlot::outfit},
        {"meter", RavuzUzov::CosmeticSlot::meter}};
    for (const auto& [name, slot] : slotNames) {
        // Only slots with something worn get a key, so a reader must expect keys to be absent.
        if (auto worn = host_.profileCosmetic(slot)) out.insert(QString::fromLatin1(name), QVariant::fromValue(*worn));
    }
    return out;
}

std::optional<std::string> HomeModel::actionError() const { return host_.currentError(); }

// The strings must match the action values set in LaunchPad.cpp. A name changed on one side only
// matches no branch, and the control then does nothing without an error.
void HomeModel::act(const std::string& action) {
    using Destination = HomeHost::Destination;
    if (action == "finish") {
        host_.openActiveRace();
    } else if (action == "getVehicle") {
        host_.showStarterInGarage();
    } else if (action == "upgradeSpeed") {
        host_.showSelectedVehicleInGarage();
    } else if (action == "race" || action == "preview") {
        host_.show(Destination::preview);
    } else if (action == "practice") {
        host_.show(Destination::practice);
    } else if (action == "garage" || action == "chooseGoal") {
        host_.show(Destination::garage);
    } else if (action == "trophies") {
        host_.show(Destination::trophies);
    } else if (action == "stickers") {
        host_.openStickerBook();
    }
}

bool HomeModel::pickSymbol(const std::string& avatarID) {
    // An earlier failure's sentence would otherwise keep the sheet open after a save that
    // worked.
    host_.setError(std::nullopt);
    const auto* profile = host_.currentProfile();
    host_.setAvatarSymbol(avatarID, profile ? std::optional(profile->id) : std::nullopt);
    // Success is judged only by the host's error after the call, which is why it is cleared first
    // and why nothing else that could set it belongs in between.
    return !host_.currentError();
}

// --- Observed fields: each setter stores a changed value and emits its signal ----------------

void HomeModel::setExperienceMetadata(RacerStorage::LocalExperienceMetadata value) { assign(experienceMetadata_, std::move(value), &HomeModel::experienceMetadataChanged); }
void HomeModel::setLevelUp(std::optional<LevelUpEvent> value) { assign(levelUp_, std::move(value), &HomeModel::levelUpChanged); }
// assign stores the value before it emits, so a listener reading welcomeShowing() gets the new
// racer.
void HomeModel::setWelcomeShowing(std::optional<RavuzUzov::Uuid> value) { assign(welcomeShowing_, std::move(value), &HomeModel::welcomeShowingChanged); }

}  // namespace RacerUI
