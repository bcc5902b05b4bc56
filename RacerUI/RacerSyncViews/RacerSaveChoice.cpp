/*
 * Runs the page on which a grown-up picks one of a racer's competing saves. The class reaches sync
 * only through two functions in SaveChoiceSync, so it works without knowing the controller. load
 * must run first, as it fills saves_, the list that the texts, cards and indices all refer to.
 * keep then sends the pick together with the ids of all saves on show; if that fails it reads the
 * list again and leaves a note, so the page can carry on with current data.
 */
#include "RacerUI/RacerSyncViews/RacerSaveChoice.h"

#include <algorithm>
#include <utility>

#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Session/AdultAccessController.h"
#include "RacerStorage/Sync/RacerSyncController.h"

namespace RacerUI::RacerSyncViews {

using RacerSyncWords::Row;

SaveChoiceSync saveChoiceSync(std::shared_ptr<RacerStorage::RacerSyncController> controller, const Uuid& profileID,
                              const RacerStorage::AdultGrant& grant) {
    // Without a controller both functions stay empty. freshSaves then returns no saves, and keep
    // fails with a note instead of calling an empty function.
    if (controller == nullptr) return {};
    // Both lambdas hold the shared pointer, so the controller lives as long as the page's
    // functions do. The id and the grant are captured by value because the references end with
    // this call.
    return {[controller, profileID] { return controller->competingSaves(profileID); },
            [controller, profileID, grant](const Uuid& saveID, const std::set<Uuid>& candidates) {
                controller->choose(profileID, saveID, candidates, grant);
            }};
}

RacerSaveChoice::RacerSaveChoice(SaveChoiceSync sync, std::function<std::optional<QString>()> modelName,
                                 RavuzUzov::RacerTheme theme, RacerSyncWords::VehicleName vehicleName, QLocale locale,
                                 QTimeZone zone)
    : sync_(std::move(sync)),
      modelName_(std::move(modelName)),
      theme_(theme),
      vehicleName_(std::move(vehicleName)),
      locale_(std::move(locale)),
      zone_(std::move(zone)) {}

std::vector<RacerSaveSummary> RacerSaveChoice::freshSaves() const {
    return sync_.competingSaves ? sync_.competingSaves() : std::vector<RacerSaveSummary>{};
}

void RacerSaveChoice::load() {
    // Only the first call reads the saves. A repeat must not swap the list under indices the page
    // already shows; later reads happen in keep.
    if (loaded_) return;
    loaded_ = true;
    saves_ = freshSaves();
    // A choice needs at least two saves, so none or one means the matter is settled and the close
    // button becomes "Done".
    if (saves_.size() < 2) {
        resolved_ = true;
        note_ = alreadySortedNote();
    }
}

QString RacerSaveChoice::profileName() const {
    // The model's name wins; the first save's name and then a fixed phrase are fallbacks. As this
    // depends on saves_, the result can change after keep reloads the list.
    if (modelName_)
        if (auto name = modelName_()) return *name;
    if (!saves_.empty()) return QString::fromStdString(saves_.front().name);
    return QStringLiteral("This profile");
}

QString RacerSaveChoice::title() const {
    return QStringLiteral("Choose ") + profileName() + QStringLiteral("’s save");
}

QString RacerSaveChoice::closeLabel() const { return resolved_ ? QStringLiteral("Done") : QStringLiteral("Not now"); }

QString RacerSaveChoice::closeIdentifier() const {
    return resolved_ ? QStringLiteral("choice.done") : QStringLiteral("choice.cancel");
}

QString RacerSaveChoice::alreadySortedNote() const {
    const QString name = profileName();
    return name + QStringLiteral("’s saves are already sorted out, maybe on another device. ") + name +
           QStringLiteral(" is ready to play.");
}

QString RacerSaveChoice::ownerPhrase(const RacerSaveSummary& save) const {
    return RacerSyncWords::saveOwnerPhrase(save, RacerSyncWords::computerWord);
}

QString RacerSaveChoice::introduction() const {
    return RacerSyncWords::choiceExplanation(profileName(), saves_, theme_, RacerSyncWords::computerWord);
}

QString RacerSaveChoice::differenceLine() const { return RacerSyncWords::differenceLine(saves_, theme_); }

std::vector<Row> RacerSaveChoice::rows() const {
    const bool anyRace = std::ranges::any_of(saves_, [](const RacerSaveSummary& save) { return save.hasActiveRace; });
    std::vector<Row> rows = {Row::coins, Row::meter, Row::showdowns, Row::trophies};
    // The race row appears on every card as soon as one save has a race under way, so the cards
    // keep the same rows and can be compared line by line.
    if (anyRace) rows.push_back(Row::race);
    rows.push_back(Row::problems);
    rows.push_back(Row::vehicles);
    return rows;
}

bool RacerSaveChoice::differs(Row row) const {
    // The set keeps distinct texts only: values 5, 5 and 7 leave two entries, so the row differs.
    // With one save or none it never does.
    std::set<QString> values;
    for (const auto& save : saves_) values.insert(RacerSyncWords::comparisonValue(row, save));
    return values.size() > 1;
}

std::vector<SaveChoiceCard> RacerSaveChoice::cards() const {
    std::vector<SaveChoiceCard> cards;
    if (!showsComparison()) return cards;
    const auto shownRows = rows();
    // Whether a row differs depends on all saves together, so it is worked out once here rather
    // than again for each card.
    std::vector<std::pair<Row, bool>> rowDiffers;
    for (const Row row : shownRows) rowDiffers.emplace_back(row, differs(row));
    const QString device = RacerSyncWords::computerWord;
    for (std::size_t i = 0; i < saves_.size(); ++i) {
        const auto& save = saves_[i];
        const QString index = QString::number(i);
        SaveChoiceCard card;
        card.identifier = QStringLiteral("choice.card.") + index;
        card.symbol = RacerSyncWords::deviceSymbol(save, device);
        card.heading = RacerSyncWords::deviceHeading(save, device);
        card.headingIdentifier = QStringLiteral("choice.device.") + index;
        // The first save is marked newest by position alone; no dates are compared, so the mark
        // relies on the order sync_ delivers.
        card.newest = i == 0;
        card.lastPlayed = QStringLiteral("Last played ") + RacerSyncWords::shortDateTime(save.lastPlayed, locale_, zone_);
        card.keepAccessibleName = QStringLiteral("Keep ") + ownerPhrase(save);
        card.keepIdentifier = QStringLiteral("choice.keep.") + index;
        for (const auto& [row, rowDiffer] : rowDiffers) {
            SaveChoiceRowLine line;
            line.row = row;
            line.label = RacerSyncWords::rowLabel(row, theme_);
            line.differs = rowDiffer;
            // A save with no vehicles takes the other branch, so the row still gets a text from
            // rowValue instead of an empty list.
            if (row == Row::vehicles && !save.vehicles.empty()) {
                for (const auto& vehicle : save.vehicles)
                    line.vehicleLines.append(vehicleName_(vehicle.id) + QStringLiteral(": ") +
                                             RacerSyncWords::upgradePhrases(vehicle.upgradeLevels).join(QStringLiteral(", ")));
                line.accessibleValue = line.vehicleLines.join(QStringLiteral(". "));
            } else {
                line.value = RacerSyncWords::rowValue(row, save, vehicleName_, locale_);
                line.accessibleValue = line.value;
            }
            // Added last, after either branch has set the value, so the difference is heard as
            // well as seen.
            if (rowDiffer) line.accessibleValue += QStringLiteral(". Different from the other save");
            card.rows.push_back(std::move(line));
        }
        cards.push_back(std::move(card));
    }
    return cards;
}

bool RacerSaveChoice::showsSideBySide(double width, std::size_t count, bool accessibilitySize) {
    if (accessibilitySize || count < 2 || width <= 0) return false;
    const auto n = static_cast<double>(count);
    // Each card needs 320, each gap between cards 16, and 48 is taken off the width first. Two
    // cards need 656, so they fit from a width of 704; three need 992, so from 1040.
    return width - 48 >= 320 * n + 16 * (n - 1);
}

QString RacerSaveChoice::confirmationTitle(std::size_t index) const {
    if (index >= saves_.size()) return {};
    return QStringLiteral("Keep ") + ownerPhrase(saves_[index]) + QStringLiteral("?");
}

QString RacerSaveChoice::confirmationMessage(std::size_t index) const {
    if (index >= saves_.size()) return {};
    const auto& save = saves_[index];
    const bool several = saves_.size() >= 3;
    return profileName() + QStringLiteral(" continues from ") + ownerPhrase(save) + QStringLiteral(": ") +
           RacerSyncWords::saveTotals(save, true, locale_) + QStringLiteral(". ") +
           (several ? QStringLiteral("The other saves are kept as backups") : QStringLiteral("The other save is kept as a backup")) +
           QStringLiteral(", and you can restore ") + (several ? QStringLiteral("them") : QStringLiteral("it")) +
           QStringLiteral(" later in Grown-ups.");
}

std::optional<QString> RacerSaveChoice::keep(std::size_t index) {
    if (index >= saves_.size()) return std::nullopt;
    // Copies the save and the name now, since both are used after the call to choose, and the
    // result should name the save that was picked.
    const RacerSaveSummary kept = saves_[index];
    const QString name = profileName();
    std::set<Uuid> candidates;
    // Sends every save the grown-up could see, the kept one included, so the pick is tied to
    // exactly that set.
    for (const auto& save : saves_) candidates.insert(save.id);
    bool stale = false;
    try {
        if (!sync_.choose) throw RacerStorage::StorageError::recoveryRequired();
        sync_.choose(kept.id, candidates);
        // Success is reported by the returned sentence alone; saves_, note_ and resolved_ stay as
        // they were. Failures return nullopt and explain themselves in note_.
        return name + QStringLiteral(" continues from ") + ownerPhrase(kept) +
               QStringLiteral(". The other save is kept as a backup in Grown-ups.");
    } catch (const RacerStorage::StorageError& error) {
        // Only a stale revision means the saves changed in the meantime; other storage errors get
        // the general note.
        stale = error.kind == RacerStorage::StorageError::Kind::staleRevision;
    } catch (const std::exception&) {
        stale = false;
    }
    // Reloaded before the note is chosen, because the stale case depends on how many saves are
    // left: fewer than two settles the page, two or more ask for a new look. Indices from before
    // this point may now mean other saves.
    saves_ = freshSaves();
    if (!stale) {
        note_ = QStringLiteral("Something went wrong, and nothing changed. Please try again.");
    } else if (saves_.size() < 2) {
        resolved_ = true;
        note_ = alreadySortedNote();
    } else {
        note_ = QStringLiteral(
            "A newer save arrived while this page was open, so the saves below have changed. Look them over again, "
            "then choose.");
    }
    return std::nullopt;
}

}  // namespace RacerUI::RacerSyncViews
