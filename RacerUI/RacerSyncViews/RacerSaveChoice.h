#pragma once
// The decisions of the save choice screen: a grown-up compares the competing saves of one racer
// and keeps one. This works out every text, row, flag and identifier the screen shows and runs
// the choice; the view only lays them out. Main thread only, like the sync controller.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "RacerStorage/Sync/RacerSaveSummary.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include "RacerUI/RacerSyncWords/RacerSyncWords.h"

namespace RacerStorage {
class RacerSyncController;
struct AdultGrant;
}  // namespace RacerStorage

namespace RacerUI::RacerSyncViews {

using RacerStorage::RacerSaveSummary;
using RavuzUzov::Uuid;

// What the screen needs of the sync controller for one racer. Both empty when the game has no
// sync controller. `choose` throws what the controller throws.
struct SaveChoiceSync {
    std::function<std::vector<RacerSaveSummary>()> competingSaves;
    std::function<void(const Uuid& saveID, const std::set<Uuid>& candidates)> choose;
};

// The controller's competing saves of `profileID` and its choice under the grown-up's grant;
// empty for no controller. The result holds the controller.
SaveChoiceSync saveChoiceSync(std::shared_ptr<RacerStorage::RacerSyncController> controller, const Uuid& profileID,
                              const RacerStorage::AdultGrant& grant);

// One compared fact of one save.
struct SaveChoiceRowLine {
    RacerSyncWords::Row row;
    QString label;
    bool differs = false;
    QStringList vehicleLines;  // only for the vehicles row of a save with vehicles
    QString value;             // the shown value when there are no vehicle lines
    QString accessibleValue;
};

struct SaveChoiceCard {
    QString identifier;         // "choice.card.<i>"
    QString symbol;
    QString heading;
    QString headingIdentifier;  // "choice.device.<i>"
    bool newest = false;        // the first card only
    QString lastPlayed;         // "Last played …"
    std::vector<SaveChoiceRowLine> rows;
    QString keepAccessibleName;
    QString keepIdentifier;     // "choice.keep.<i>"
};

class RacerSaveChoice {
public:
    // `modelName`: the racer's name among the game's profiles, or none when it is not there;
    // asked each time, so a renamed racer reads right.
    RacerSaveChoice(SaveChoiceSync sync, std::function<std::optional<QString>()> modelName, RavuzUzov::RacerTheme theme,
                    RacerSyncWords::VehicleName vehicleName, QLocale locale = QLocale(),
                    QTimeZone zone = QTimeZone::systemTimeZone());

    // Reads the saves once per presentation; later calls do nothing.
    void load();

    const std::vector<RacerSaveSummary>& saves() const { return saves_; }
    const std::optional<QString>& note() const { return note_; }
    bool resolved() const { return resolved_; }
    bool loaded() const { return loaded_; }

    QString profileName() const;
    QString title() const;
    QString closeLabel() const;
    QString closeIdentifier() const;
    bool showsComparison() const { return !resolved_ && saves_.size() >= 2; }
    QString introduction() const;
    QString differenceLine() const;
    std::vector<RacerSyncWords::Row> rows() const;
    bool differs(RacerSyncWords::Row row) const;
    std::vector<SaveChoiceCard> cards() const;

    // The cards stand side by side when each gets 320 between the 24 margins with 16 gaps;
    // never at an accessibility text size, below two saves, or before the width is known.
    static bool showsSideBySide(double width, std::size_t count, bool accessibilitySize);

    // The confirmation alert for the save at `index`.
    QString confirmationTitle(std::size_t index) const;
    QString confirmationMessage(std::size_t index) const;

    // Keeps the save at `index` (confirmed). On success returns the sync notice to leave and the
    // screen closes; on failure the saves are read again and the note says what happened.
    std::optional<QString> keep(std::size_t index);

private:
    QString alreadySortedNote() const;
    QString ownerPhrase(const RacerSaveSummary& save) const;
    std::vector<RacerSaveSummary> freshSaves() const;

    SaveChoiceSync sync_;
    std::function<std::optional<QString>()> modelName_;
    RavuzUzov::RacerTheme theme_;
    RacerSyncWords::VehicleName vehicleName_;
    QLocale locale_;
    QTimeZone zone_;
    std::vector<RacerSaveSummary> saves_;
    std::optional<QString> note_;
    bool resolved_ = false;
    bool loaded_ = false;
};

}  // namespace RacerUI::RacerSyncViews
