#pragma once
// The home screen's state: the racers' local experience metadata, the level-up moment to
// show and the racer whose welcome shows.
//
// Stands in until the home and progression screens exist: the fields are stored, cleared and
// handed on, typed by the folder's stand-in values.
//
// The shell model owns one for its life. Main thread only. Observed fields notify only real
// changes: a value equal to the stored one is stored without a signal.

#include <optional>

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "RavuzUzov/Base/Uuid.h"
#include "RacerStorage/Store/LocalExperienceMetadata.h"
#include "RacerUI/Home/LevelUpEvent.h"

namespace RacerUI {

class HomeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell model owns the home model.")

public:
    explicit HomeModel(QObject* parent = nullptr);

    // --- Observed fields -----------------------------------------------------------------
    const RacerStorage::LocalExperienceMetadata& experienceMetadata() const { return experienceMetadata_; }
    void setExperienceMetadata(RacerStorage::LocalExperienceMetadata value);
    const std::optional<LevelUpEvent>& levelUp() const { return levelUp_; }
    void setLevelUp(std::optional<LevelUpEvent> value);
    const std::optional<RavuzUzov::Uuid>& welcomeShowing() const { return welcomeShowing_; }
    void setWelcomeShowing(std::optional<RavuzUzov::Uuid> value);

    // --- Operations --------------------------------------------------------------------------
    // Called by the shell when the current racer changed: the previous racer's level-up
    // closes with it.
    void currentRacerChanged();

signals:
    void experienceMetadataChanged();
    void levelUpChanged();
    void welcomeShowingChanged();

private:
    template <class T>
    void assign(T& slot, T value, void (HomeModel::*changed)()) {
        if (slot == value) return;
        slot = std::move(value);
        emit(this->*changed)();
    }

    RacerStorage::LocalExperienceMetadata experienceMetadata_;
    std::optional<LevelUpEvent> levelUp_;
    std::optional<RavuzUzov::Uuid> welcomeShowing_;
};

}  // namespace RacerUI
