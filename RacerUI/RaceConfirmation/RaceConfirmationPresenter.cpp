// The review and the profile state come before any Qt header (Qt's keyword macros).
#include "RacerUI/RaceConfirmation/RaceStartReview.h"
#include "RacerUI/RaceConfirmation/RaceConfirmationPresenter.h"

#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/RaceModel/RaceScreensModel.h"
#include "RavuzUzov/Base/Json.h"

#include <algorithm>

namespace RacerUI {

RaceConfirmationDisplay RaceConfirmationPresenter::display() const {
    // Only the exact note "saveFailed" counts as a failed save; any other note, or an empty one,
    // leaves the retry wording off.
    return raceConfirmationDisplay(current_, busy_, attemptedStart_, raceNote_ == QLatin1String("saveFailed"));
}

QString RaceConfirmationPresenter::retryText() const { return confirmationRetryText(themeFromText(theme_)); }

QString RaceConfirmationPresenter::costText() const { return confirmationCostText(themeFromText(theme_)); }

QString RaceConfirmationPresenter::costSymbol() const {
    const auto symbol = meterSymbol(themeFromText(theme_));
    // A string_view need not end in a null character, so its length is passed along.
    return QString::fromUtf8(symbol.data(), static_cast<qsizetype>(symbol.size()));
}

QString RaceConfirmationPresenter::itemsText() const {
    std::vector<std::string> ids;
    for (const auto& id : items_) ids.push_back(id.toStdString());
    const ItemNameLookup names = [this](const std::string& id) -> std::optional<std::string> {
        const auto found = itemNames_.constFind(QString::fromStdString(id));
        // An ID missing from the map yields no name, and confirmationItemsText then shows the ID
        // itself.
        if (found == itemNames_.constEnd()) return std::nullopt;
        return found->toString().toStdString();
    };
    return confirmationItemsText(ids, names);
}

QString RaceConfirmationPresenter::levelText(int level) {
    // Negative means that no level is known: showReview stores -1 for a missing one, which gives
    // an empty text, while 0 still reads "Level 0".
    return level < 0 ? QString() : QStringLiteral("Level %1").arg(level);
}

QStringList RaceConfirmationPresenter::statRows(const QVariantMap& stats, const QString& vehicleID) const {
    QStringList rows;
    // An empty map stands for missing statistics and gives no rows at all, not rows of zeros.
    if (stats.isEmpty()) return rows;
    const std::optional<std::string> id =
        vehicleID.isEmpty() ? std::nullopt : std::optional<std::string>(vehicleID.toStdString());
    for (const auto& raw : hintStats_) {
        const auto stat = RavuzUzov::Json::enumFromRaw<RavuzUzov::VehicleCharacteristic>(raw.toStdString());
        if (!stat) continue;
        // The rows follow the order of the hint's stats. A key absent from the map would read as
        // 0, so the keys written by statisticsMap have to equal the raw names of the
        // characteristics.
        rows << confirmationStatRow(*stat, stats.value(raw).toDouble(), id);
    }
    return rows;
}

namespace {

QVariantMap statisticsMap(const std::optional<RavuzUzov::VehicleStatistics>& stats) {
    if (!stats) return {};
    return {{"speed", stats->speed},
            {"acceleration", stats->acceleration},
            {"handling", stats->handling},
            {"ruggedness", stats->ruggedness}};
}

int clampedInt(std::int64_t value) {
    // Limits the value to 2^30 either way before narrowing, so it fits a 32-bit int: 3000000000
    // becomes 1073741824 instead of wrapping to another number.
    return static_cast<int>(std::clamp<std::int64_t>(value, -(1 << 30), 1 << 30));
}

}  // namespace

// Copies the review into the presenter's own fields, so nothing here points into the model's
// review after it is closed. It runs again at every refresh, which is why both lists are cleared
// before they are filled; otherwise the items would pile up.
void RaceConfirmationPresenter::showReview(const RaceStartReview& review, std::int64_t showdownsPerSeason,
                                           const QVariantMap& itemNames) {
    const auto& p = review.preview;
    season_ = clampedInt(p.season);
    number_ = clampedInt(p.number);
    showdownsPerSeason_ = clampedInt(showdownsPerSeason);
    courseTitle_ = QString::fromStdString(p.courseTitle);
    courseName_ = QString::fromStdString(p.courseName);
    hintText_ = QString::fromStdString(p.hint.text);
    hintSymbol_ = QString::fromStdString(p.hint.symbol);
    hintStats_.clear();
    for (auto stat : p.hint.stats) {
        const auto raw = RavuzUzov::Json::rawValue(stat);
        hintStats_ << QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
    }
    vehicleID_ = p.vehicleID ? QString::fromStdString(*p.vehicleID) : QString();
    vehicleName_ = QString::fromStdString(review.vehicleName);
    vehicleLook_ = QVariant::fromValue(review.vehicleLook);
    playerLevel_ = p.experience ? clampedInt(p.experience->level) : -1;
    vehicleStats_ = statisticsMap(p.vehicle);
    machineName_ = QString::fromStdString(p.machine.name);
    machineBodyID_ = QString::fromStdString(p.machine.bodyID);
    zeroLevel_ = p.zeroLevel ? clampedInt(*p.zeroLevel) : -1;
    rivalStats_ = statisticsMap(p.rival);
    items_.clear();
    for (const auto& item : review.items) items_ << QString::fromStdString(item);
    itemNames_ = itemNames;
    emit changed();
}

void RaceConfirmationPresenter::setModel(RaceConfirmationModel* model) {
    if (model == model_) return;
    // Without this the previous model would go on triggering refresh. On the first call the
    // connection is still empty and disconnect does nothing.
    disconnect(modelConnection_);
    model_ = model;
    if (model_) modelConnection_ = connect(model_, &RaceConfirmationModel::changed, this, &RaceConfirmationPresenter::refresh);
    emit modelChanged();
    refresh();
}

void RaceConfirmationPresenter::refresh() {
    // With no model or no review the fields keep their last values, so the texts do not go blank
    // when the model closes its review and signals the change.
    if (!model_ || !model_->review()) return;
    const auto& race = model_->race();
    // The theme is set before showReview, whose signal makes listeners read costText and
    // retryText, and both depend on it.
    theme_ = race.themeText();
    showReview(*model_->review(), race.showdownsPerSeason(), model_->itemNames());
    // The flags and notes come second, with a signal of their own, so listeners that read
    // display() settle on the state from this refresh.
    showGame(model_->isCurrent(), race.isBusy(), race.raceNoteText(), race.errorText());
}

void RaceConfirmationPresenter::showGame(bool current, bool busy, const QString& raceNote, const QString& error) {
    current_ = current;
    busy_ = busy;
    raceNote_ = raceNote;
    error_ = error;
    emit changed();
}

}  // namespace RacerUI
