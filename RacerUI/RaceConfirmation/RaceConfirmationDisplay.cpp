/*
 * Turns flags and showdown values into the sheet's words and button states. Nothing is kept
 * between calls, so the caller asks again whenever its inputs change. Texts that depend on the
 * theme take their word from meterWord, and strength rows take their name from characteristicLook.
 */
#include "RacerUI/RaceConfirmation/RaceConfirmationDisplay.h"

#include "RacerUI/Kit/RacerMeterLook.h"
#include "RacerUI/Kit/StatValueText.h"
#include "RacerUI/Kit/VersusBars.h"

namespace RacerUI {

RaceConfirmationDisplay raceConfirmationDisplay(bool current, bool busy, bool attemptedStart, bool saveFailed) {
    RaceConfirmationDisplay display;
    // A failed save counts only after a tap on this sheet; saveFailed alone keeps "Let's race!"
    // and raises no notice.
    const bool retrying = attemptedStart && saveFailed;
    display.showsStart = current || busy;
    display.startEnabled = current && !busy;
    display.startText = retrying ? QStringLiteral("Try again") : QStringLiteral("Let's race!");
    display.secondText = current || busy ? QStringLiteral("Not yet") : QStringLiteral("Back to setup");
    // A mismatch while busy gives no setup notice: with current false and busy true the start
    // button shows disabled beside "Not yet", and the retry notice can still appear.
    if (!current && !busy) {
        display.notice = RaceConfirmationNotice::setupChanged;
    } else if (retrying) {
        display.notice = RaceConfirmationNotice::retry;
    }
    return display;
}

QString confirmationSeasonLine(std::int64_t season, std::int64_t number, std::int64_t showdownsPerSeason) {
    // Each arg call fills the lowest marker still left, so the order of the three calls must
    // follow the text.
    return QStringLiteral("Season %1 · Showdown %2 of %3").arg(season).arg(number).arg(showdownsPerSeason);
}

QString confirmationCourseTitle(const QString& courseTitle, const QString& courseName) {
    return courseTitle.isEmpty() ? courseName : courseTitle;
}

QString confirmationCostText(RavuzUzov::RacerTheme theme) {
    return QStringLiteral("Uses one full ") + meterWord(theme) + QStringLiteral(" meter");
}

std::string_view meterSymbol(RavuzUzov::RacerTheme theme) {
    return theme == RavuzUzov::RacerTheme::street ? "fuelpump.fill" : "bolt.fill";
}

QString confirmationItemsText(const std::vector<std::string>& items, const ItemNameLookup& name) {
    if (items.empty()) return QStringLiteral("No items packed.");
    QStringList names;
    for (const auto& item : items) {
        // The lookup may be empty; calling an empty std::function would throw, so the item then
        // falls back to its ID.
        const auto shown = name ? name(item) : std::nullopt;
        names << QString::fromStdString(shown.value_or(item));
    }
    return QStringLiteral("Packed: ") + names.join(QStringLiteral(", "));
}

QString confirmationRetryText(RavuzUzov::RacerTheme theme) {
    return QStringLiteral("That didn't save. Your ") + meterWord(theme) +
           QStringLiteral(" and items are safe. Try again when you're ready.");
}

QString confirmationStatRow(RavuzUzov::VehicleCharacteristic characteristic, double value,
                            const std::optional<std::string>& vehicleID) {
    const auto name = characteristicLook(characteristic).name;
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) + QStringLiteral(": ") +
           statValueText(value, vehicleID);
}

}  // namespace RacerUI
