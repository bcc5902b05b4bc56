#pragma once
// The home screen's state and the racer's experience: this device's celebration record, the
// level-up moment to show and the racer whose welcome shows, with the reads and notes of
// racing experience over them (the rules sit in RacerExperience).
//
// The shell model owns one for its life and reaches it through the home host. Main thread
// only. Observed fields notify only real changes: a value equal to the stored one is stored
// without a signal. The experience reads notify through `experienceChanged` whenever the
// catalogue, the racer or the record changes.

#include <optional>
#include <string>

#include <QObject>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "RavuzUzov/Base/Uuid.h"
#include "RacerStorage/Store/LocalExperienceMetadata.h"
#include "RacerUI/Kit/ExperienceGain.h"
#include "RacerUI/Kit/LevelUpEvent.h"

namespace RacerStorage {
struct SavedRace;
}

namespace RacerUI {

class HomeHost;
struct LaunchPadFacts;

class HomeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell model owns the home model.")

public:
    // The host outlives the model.
    explicit HomeModel(HomeHost& host, QObject* parent = nullptr);

    // --- Observed fields -----------------------------------------------------------------
    const RacerStorage::LocalExperienceMetadata& experienceMetadata() const { return experienceMetadata_; }
    void setExperienceMetadata(RacerStorage::LocalExperienceMetadata value);
    const std::optional<LevelUpEvent>& levelUp() const { return levelUp_; }
    void setLevelUp(std::optional<LevelUpEvent> value);
    const std::optional<RavuzUzov::Uuid>& welcomeShowing() const { return welcomeShowing_; }
    void setWelcomeShowing(std::optional<RavuzUzov::Uuid> value);

    // --- Experience reads ----------------------------------------------------------------
    std::optional<RavuzUzov::ExperienceRules::Progress> experienceProgress() const;
    std::optional<std::int64_t> agentZeroLevel() const;
    std::optional<ExperienceGain> experienceGain(const RacerStorage::SavedRace& race) const;
    std::optional<std::string> welcomeLine() const;

    // --- Operations --------------------------------------------------------------------------
    // After a race of the racer `profileID` was settled and its result shown: records and
    // saves the level reached, then publishes the moment, once per level on this device.
    void noteLevelUp(const RacerStorage::SavedRace& race, const RavuzUzov::Uuid& profileID);
    // The welcome line came on screen: it stays for this run and is recorded as shown.
    void noteWelcomeShown();
    // Reads the record of the store now open. With the record held before the store was
    // replaced, the listed racers' entries of that record are kept too (the larger count
    // wins) and the merge is saved when the store holds something else.
    void refreshExperienceMetadata(const std::optional<RacerStorage::LocalExperienceMetadata>& previous);
    // Saves the record as it is; a failure is dropped and the change stays in memory.
    void saveExperienceMetadata();
    // Called by the shell when the current racer changed: the previous racer's level-up
    // closes with it.
    void currentRacerChanged();
    // Called by the shell when the catalogue or the racer changed.
    void gameChanged() { emit experienceChanged(); }

    // --- The launch pad ------------------------------------------------------------------------
    // What the launch pad shows, read from the host now.
    LaunchPadFacts launchPadFacts() const;
    // The look the racer has for a vehicle, for its picture.
    QVariant vehicleLook(const std::string& vehicleID) const;
    // The cosmetics the racer wears on the profile by slot ("frame", "badge", "helmet",
    // "outfit", "meter"), each a CosmeticDefinition; a bare slot is left out.
    QVariantMap wornCosmetics() const;
    // The sentence of the last failed action; none without one.
    std::optional<std::string> actionError() const;
    // A launch pad control: a hero button ("finish", "getVehicle", "upgradeSpeed", "race",
    // "practice"), a tile ("garage", "trophies", "stickers"), the wanted card ("preview") or
    // the goal chip's button ("chooseGoal"). Anything else is ignored.
    void act(const std::string& action);
    // The symbol picker's choice: saved for the current racer. True when the sheet may close
    // (no error was left).
    bool pickSymbol(const std::string& avatarID);
    // Called by the shell whenever something the launch pad reads changed.
    void noteLaunchPadChanged() { emit launchPadChanged(); }

signals:
    void experienceMetadataChanged();
    void levelUpChanged();
    void welcomeShowingChanged();
    void experienceChanged();
    void launchPadChanged();

private:
    template <class T>
    void assign(T& slot, T value, void (HomeModel::*changed)()) {
        if (slot == value) return;
        slot = std::move(value);
        emit(this->*changed)();
    }

    HomeHost& host_;
    RacerStorage::LocalExperienceMetadata experienceMetadata_;
    std::optional<LevelUpEvent> levelUp_;
    std::optional<RavuzUzov::Uuid> welcomeShowing_;
};

}  // namespace RacerUI
