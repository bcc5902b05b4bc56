// The profile state behind the readiness comes before any Qt header (Qt's keyword macros).
#include "RacerUI/RaceModel/RaceReadiness.h"
#include "RacerUI/RaceModel/ShowdownPreview.h"
#include "RacerUI/RaceViews/RacePreviewPresenter.h"

#include "RacerUI/Kit/CoinAmountText.h"
#include "RacerUI/Kit/QmlNumbers.h"
#include "RacerUI/Kit/QtText.h"
#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/RaceConfirmation/RaceConfirmationDisplay.h"
#include "RacerUI/RaceViews/PreviewRules.h"
#include "RavuzUzov/Base/Json.h"

#include <algorithm>

namespace RacerUI {

namespace {

// Anything unrecognised, an empty text included, is treated as needing charge.
RaceReadiness readinessFromText(const QString& raw) {
    if (raw == QLatin1String("ready")) return RaceReadiness::ready;
    if (raw == QLatin1String("savedRace")) return RaceReadiness::savedRace;
    if (raw == QLatin1String("needsCoins")) return RaceReadiness::needsCoins;
    if (raw == QLatin1String("canBuyVehicle")) return RaceReadiness::canBuyVehicle;
    return RaceReadiness::needsCharge;
}

// QML receives the action as text and acts on it, so these strings must stay in step with the QML
// that compares them.
QString actionName(PreviewHeroAction action) {
    switch (action) {
    case PreviewHeroAction::reviewRace: return QStringLiteral("reviewRace");
    case PreviewHeroAction::openCapturedRace: return QStringLiteral("openCapturedRace");
    case PreviewHeroAction::practice: return QStringLiteral("practice");
    case PreviewHeroAction::showStarterInGarage: return QStringLiteral("showStarterInGarage");
    }
    // Reached only by a value outside the listed actions; the switch has no default, which lets a
    // compiler warn when a new action is not handled.
    return QStringLiteral("practice");
}

}  // namespace

// Gathers the preview's display values into one map, so QML takes them together from a single
// call.
QVariantMap RacePreviewPresenter::look() const {
    const auto theme = themeFromText(theme_);
    QVariantMap m;
    m["empty"] = !hasPreview_;
    // With no preview the map holds "empty" alone. The other keys are missing, not blank, so QML
    // has to test "empty" before reading them.
    if (!hasPreview_) return m;
    const auto heading = previewHeading(season_, number_, showdownsPerSeason_);
    m["title"] = heading.title;
    m["subtitle"] = heading.subtitle;
    m["bannerTitle"] = confirmationCourseTitle(courseTitle_, courseName_);
    const AgentZeroPortraitLook rival = previewRivalPortrait(compact_);
    m["rivalMood"] = qtText(agentZeroMoodRaw(rival.mood));
    m["rivalPortraitSize"] = rival.size;
    m["bannerSubtitle"] = previewBannerSubtitle(season_, number_, tier_);
    m["rivalName"] = QStringLiteral("Zarov Edur");
    m["machineText"] = previewMachineText(machineName_);
    // The vehicle's ID and its statistics are tracked separately because a preview may have one
    // without the other.
    m["ownVehicle"] = previewShowsOwnVehicle(hasVehicleID_, hasVehicleStatistics_);
    m["yourVehicleText"] = previewYourVehicleText(theme);
    m["needVehicleText"] = previewNeedVehicleText(theme);
    // The price is kept as a double for QML and turned back into whole units here, before it is
    // formatted.
    m["starterPriceText"] =
        previewStarterPriceText(theme, starterName_, coinAmountText(int64FromQmlNumber(starterPriceUnits_)));
    m["showsItems"] = previewShowsItems(showsPreviewItems_, hasVehicleID_, hasCapturedRace_);
    // Retry is offered for this one note; every other note leaves it off.
    m["showsRetry"] = raceNote_ == QLatin1String("saveFailed");
    m["retryText"] = previewRetryText(theme);
    return m;
}

// The readiness and theme choose the whole hero look, while being busy changes only "enabled", so
// the words stay put during work.
QVariantMap RacePreviewHeroPresenter::look() const {
    const auto hero = previewHero(readinessFromText(readiness_), themeFromText(theme_),
                                  coinAmountText(int64FromQmlNumber(starterPriceUnits_)));
    return {{"text", hero.text},
            {"symbol", QString::fromUtf8(hero.symbol.data(), static_cast<qsizetype>(hero.symbol.size()))},
            {"hint", hero.hint},
            {"action", actionName(hero.action)},
            {"enabled", !busy_}};
}

namespace {

// Missing statistics give an empty map and not four zeros, so QML can tell "no vehicle" from a
// very weak one.
QVariantMap previewStatisticsMap(const std::optional<RavuzUzov::VehicleStatistics>& stats) {
    if (!stats) return {};
    return {{"speed", stats->speed},
            {"acceleration", stats->acceleration},
            {"handling", stats->handling},
            {"ruggedness", stats->ruggedness}};
}

// Narrows to int without overflow by limiting the value to plus or minus 1073741824 first:
// 5000000000 becomes 1073741824, while 12 stays 12.
int clampedPreviewInt(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, -(1 << 30), 1 << 30)); }

}  // namespace

// Copies everything it needs out of the preview, so the pointer has to be valid only during the
// call. A null preview means there is no showdown to present; the general values are still
// updated.
void RacePreviewPresenter::show(const ShowdownPreview* preview, std::int64_t showdownsPerSeason,
                                const QString& vehicleName, const QString& starterName, std::int64_t starterPriceUnits,
                                bool showsPreviewItems, bool hasCapturedRace, const QString& raceNote,
                                const QString& turboHint) {
    hasPreview_ = preview != nullptr;
    showdownsPerSeason_ = clampedPreviewInt(showdownsPerSeason);
    starterName_ = starterName;
    // QML numbers are doubles, which hold whole numbers exactly up to 2 to the power of 53.
    starterPriceUnits_ = static_cast<double>(starterPriceUnits);
    showsPreviewItems_ = showsPreviewItems;
    hasCapturedRace_ = hasCapturedRace;
    raceNote_ = raceNote;
    turboHint_ = turboHint;
    vehicleName_ = vehicleName;
    // Without a preview these fields keep their previous values; hasPreview_ is what stops look()
    // from using them.
    if (preview) {
        const auto& p = *preview;
        season_ = clampedPreviewInt(p.season);
        number_ = clampedPreviewInt(p.number);
        tier_ = clampedPreviewInt(p.tier);
        courseTitle_ = QString::fromStdString(p.courseTitle);
        courseName_ = QString::fromStdString(p.courseName);
        machineName_ = QString::fromStdString(p.machine.name);
        machineBodyID_ = QString::fromStdString(p.machine.bodyID);
        hasVehicleID_ = p.vehicleID.has_value();
        hasVehicleStatistics_ = p.vehicle.has_value();
        vehicleID_ = p.vehicleID ? QString::fromStdString(*p.vehicleID) : QString();
        courseStyle_ = rawText(p.style);
        raceLook_ = rawText(p.look);
        condition_ = QString::fromStdString(p.condition);
        hintText_ = QString::fromStdString(p.hint.text);
        hintSymbol_ = QString::fromStdString(p.hint.symbol);
        // Emptied first because the loop appends; otherwise each refresh would add the stats
        // again.
        hintStats_.clear();
        for (auto stat : p.hint.stats) hintStats_ << rawText(stat);
        line_ = QString::fromStdString(p.line);
        vehicleStats_ = previewStatisticsMap(p.vehicle);
        rivalStats_ = previewStatisticsMap(p.rival);
        // The flag matters because the stand-by values below, level 1 with 0 experience, could
        // also belong to a real beginner.
        hasExperience_ = p.experience.has_value();
        level_ = p.experience ? static_cast<double>(p.experience->level) : 1;
        levelLabel_ = p.experience ? QString::fromStdString(p.experience->label) : QString();
        experience_ = p.experience ? static_cast<double>(p.experience->experience) : 0;
        nextLevelAt_ = p.experience ? static_cast<double>(p.experience->nextLevelAt) : 0;
        hasZeroLevel_ = p.zeroLevel.has_value();
        zeroLevel_ = p.zeroLevel ? static_cast<double>(*p.zeroLevel) : 1;
    }
    // Emitted once, after the last field is written, so a binding never reads half of an old
    // preview and half of a new one.
    emit changed();
}

}  // namespace RacerUI

namespace RacerUI {

// MARK: - Following the race screens' model

void RacePreviewPresenter::setModel(RaceScreensModel* model) {
    // Setting the same model again does nothing, which avoids a needless refresh and a second
    // connection.
    if (model == model_) return;
    // Must come before the new connection is stored, as the handle to the old one would be lost
    // and the former model would go on triggering refreshes. Disconnecting an empty handle is
    // harmless.
    disconnect(modelConnection_);
    model_ = model;
    if (model_) modelConnection_ = connect(model_, &RaceScreensModel::changed, this, &RacePreviewPresenter::refresh);
    emit modelChanged();
    // The signal reports only later changes, so the model's present values are fetched at once.
    refresh();
}

// Pulls a fresh snapshot from the model. The fields set here are written before show(), because
// show() emits changed and bindings read them then. With no model it returns early, leaving the
// last values and emitting nothing.
void RacePreviewPresenter::refresh() {
    if (!model_) return;
    const auto& race = *model_;
    const auto preview = race.nextShowdownPreview();
    // Guards each dereference of the vehicle ID below: it is true only when there is a preview and
    // that preview names a vehicle.
    const bool hasVehicle = preview && preview->vehicleID;
    theme_ = race.themeText();
    vehicleLook_ = hasVehicle ? race.vehicleLook(*preview->vehicleID) : QVariant();
    const auto* racer = race.currentProfile();
    hasRacer_ = racer != nullptr;
    // With no racer the amounts are 0, and hasRacer_ tells that apart from a racer who has
    // nothing.
    racerCoinUnits_ = racer ? static_cast<double>(racer->economy.availablePointsUnits) : 0;
    racerChargeUnits_ = racer ? static_cast<double>(racer->economy.chargeUnits) : 0;
    racerCompletedWins_ = racer ? static_cast<double>(racer->completedWins) : 0;
    // The preview is a local optional, so the address passed here lasts just until this function
    // returns.
    show(preview ? &*preview : nullptr, race.showdownsPerSeason(),
         hasVehicle ? QString::fromStdString(race.vehicleName(*preview->vehicleID)) : QString(),
         QString::fromStdString(race.vehicleName("balanced")), race.starterPriceUnits(), race.showsPreviewItems(), race.hasCapturedRace(),
         race.raceNoteText(), preview ? race.turboHint(*preview) : QString());
}

// Follows the same steps as the preview presenter: drop the old connection, store the model,
// connect, announce it, then refresh.
void RacePreviewHeroPresenter::setModel(RaceScreensModel* model) {
    if (model == model_) return;
    disconnect(modelConnection_);
    model_ = model;
    if (model_) modelConnection_ = connect(model_, &RaceScreensModel::changed, this, &RacePreviewHeroPresenter::refresh);
    emit modelChanged();
    refresh();
}

// Copies all four inputs of look() before the single signal, so the button's text, action and
// enabled flag come from the same moment.
void RacePreviewHeroPresenter::refresh() {
    if (!model_) return;
    theme_ = model_->themeText();
    readiness_ = model_->readinessText();
    busy_ = model_->isBusy();
    starterPriceUnits_ = static_cast<double>(model_->starterPriceUnits());
    emit changed();
}

}  // namespace RacerUI
