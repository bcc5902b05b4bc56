/*
 * Turns the confirmation screen's fields into finished text and a display state, leaving the
 * wording to free functions. The theme stays as text in theme_ and is parsed again on each call
 * that needs it, so no parsed copy can fall out of step. Item and stat names go to and from
 * std::string on the way.
 */
#include "RacerUI/RacerRaceConfirmation/RaceConfirmationPresenter.h"

#include "RacerUI/Kit/RacerPalette.h"
#include "RavuzUzov/Base/Json.h"

namespace RacerUI {

RaceConfirmationDisplay RaceConfirmationPresenter::display() const {
    // Only the exact note "saveFailed" sets the last flag; another note counts as no failure.
    return raceConfirmationDisplay(current_, busy_, attemptedStart_, raceNote_ == QLatin1String("saveFailed"));
}

QString RaceConfirmationPresenter::retryText() const { return confirmationRetryText(themeFromText(theme_)); }

QString RaceConfirmationPresenter::costText() const { return confirmationCostText(themeFromText(theme_)); }

QString RaceConfirmationPresenter::costSymbol() const {
    const auto symbol = meterSymbol(themeFromText(theme_));
    return QString::fromUtf8(symbol.data(), static_cast<qsizetype>(symbol.size()));
}

QString RaceConfirmationPresenter::itemsText() const {
    std::vector<std::string> ids;
    for (const auto& id : items_) ids.push_back(id.toStdString());
    const ItemNameLookup names = [this](const std::string& id) -> std::optional<std::string> {
        const auto found = itemNames_.constFind(QString::fromStdString(id));
        // An unknown id is reported as nullopt rather than an empty name, so confirmationItemsText
        // can tell the two apart.
        if (found == itemNames_.constEnd()) return std::nullopt;
        return found->toString().toStdString();
    };
    return confirmationItemsText(ids, names);
}

QString RaceConfirmationPresenter::levelText(int level) {
    return level < 0 ? QString() : QStringLiteral("Level %1").arg(level);
}

QStringList RaceConfirmationPresenter::statRows(const QVariantMap& stats, const QString& vehicleID) const {
    QStringList rows;
    if (stats.isEmpty()) return rows;
    const std::optional<std::string> id =
        vehicleID.isEmpty() ? std::nullopt : std::optional<std::string>(vehicleID.toStdString());
    for (const auto& raw : hintStats_) {
        const auto stat = RavuzUzov::Json::enumFromRaw<RavuzUzov::VehicleCharacteristic>(raw.toStdString());
        // A hint that matches no characteristic is skipped, so there can be fewer rows than hints.
        // A known one missing from stats gives a row with 0.
        if (!stat) continue;
        rows << confirmationStatRow(*stat, stats.value(raw).toDouble(), id);
    }
    return rows;
}

}  // namespace RacerUI
