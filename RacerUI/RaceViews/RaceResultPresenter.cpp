// The result and the profile state come before any Qt header (Qt's keyword macros).
#include "RacerStorage/Profile/ProfileState.h"
#include "RacerUI/RaceModel/RaceResultPresentation.h"

#include "RacerUI/RaceViews/RaceResultPresenter.h"

#include "RacerUI/Kit/VersusBars.h"

#include <algorithm>

#include "RacerUI/Kit/CoinAmountText.h"
#include "RacerUI/Kit/QmlNumbers.h"
#include "RacerUI/Kit/QtText.h"
#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/Kit/RacerResourceStrip.h"
#include "RacerUI/RaceConfirmation/RaceConfirmationDisplay.h"
#include "RacerUI/RaceViews/RaceChrome.h"
#include "RacerUI/RaceViews/ResultRules.h"
#include "RavuzUzov/Base/Json.h"

namespace RacerUI {

using RavuzUzov::RaceOutcome;

namespace {

// Text that names no outcome reads as a tie. The outcome is a writable QML property, so look() has
// to cope with strings that show() did not write.
RaceOutcome outcomeFromText(const QString& raw) {
    return RavuzUzov::Json::enumFromRaw<RaceOutcome>(raw.toStdString()).value_or(RaceOutcome::tie);
}

// Turns the property text back into the cup kind, using the spellings show() writes. The season
// matters only for "top": "top" with 3 gives top(3), while "silver" with 3 is plain silver. Other
// text, such as the "" of a result without a cup, gives no cup.
std::optional<RavuzUzov::CupKind> cupFromText(const QString& raw, int season) {
    if (raw == QLatin1String("bronze")) return RavuzUzov::CupKind::bronze();
    if (raw == QLatin1String("silver")) return RavuzUzov::CupKind::silver();
    if (raw == QLatin1String("top")) return RavuzUzov::CupKind::top(season);
    return std::nullopt;
}

// These names go out as `action` in the hero's look, so a renamed string has to be changed in the
// QML that reads it too.
QString actionName(ResultHeroAction action) {
    switch (action) {
    case ResultHeroAction::backHome: return QStringLiteral("backHome");
    case ResultHeroAction::settleAgain: return QStringLiteral("settleAgain");
    case ResultHeroAction::collectTrophy: return QStringLiteral("collectTrophy");
    case ResultHeroAction::powerUp: return QStringLiteral("powerUp");
    case ResultHeroAction::raceAgain: return QStringLiteral("raceAgain");
    }
    // The switch has no default, so a compiler that warns about switches can point out an action
    // missing above. This line is reached only by a value outside the listed ones.
    return QStringLiteral("backHome");
}

}  // namespace

// Builds the whole map afresh from the fields on each call and changes nothing. Most texts are
// filled in whether or not their section shows, so a reader has to go by the matching shows… flag
// and not by whether a text is present.
QVariantMap RaceResultPresenter::look() const {
    const auto theme = themeFromText(theme_);
    const auto outcome = outcomeFromText(outcome_);
    QVariantMap m;
    m["empty"] = !showsResult_;
    m["emptyTitle"] = QStringLiteral("No race to show");
    m["emptyBody"] = QStringLiteral("Your finished races are in the trophy cabinet.");
    // Without a racer the setting is passed as absent, not as false, so the rule can tell "no
    // racer" from "a racer who has it off".
    const bool reduced = effectiveReducedMotion(systemReducedMotion_, hasRacer_ ? std::optional<bool>(racerReducedMotion_) : std::nullopt);
    m["reducedMotion"] = reduced;
    // The empty card gets just the keys set so far. Stopping here also keeps out values of an
    // earlier result, which show() leaves in the fields when there is nothing to show.
    if (!showsResult_) return m;

    m["title"] = resultTitle(outcome);
    m["titleColour"] = resultTitleColour(outcome, theme).toQColor();
    const auto cup = cupFromText(cup_, cupSeason_);
    // The values are matched to the struct's fields by position, and nearly all are bools, so two
    // swapped ones would still compile and show the wrong sections.
    const auto sections = resultSections({outcome, isSettled_, trophyAwarded_, hasExperience_, cup.has_value(),
                                          racerHasSelectedVehicle_, hasRollups_, hasSeasonStart_});
    m["showsVehicle"] = sections.vehicle;
    m["showsTrophy"] = sections.trophy;
    m["showsExperience"] = sections.experience;
    m["showsRollups"] = sections.rollups;
    m["showsCup"] = sections.cup;
    m["showsSeason"] = sections.season;
    m["trophyText"] = resultTrophyText(courseName_);
    m["rivalName"] = QStringLiteral("Zarov Edur");
    const AgentZeroPortraitLook rival = resultRivalPortrait(outcome, compact_);
    m["rivalMood"] = qtText(agentZeroMoodRaw(rival.mood));
    m["rivalPortraitSize"] = rival.size;
    const AgentZeroPortraitLook season = seasonRivalPortrait(compact_);
    m["seasonMood"] = qtText(agentZeroMoodRaw(season.mood));
    m["seasonPortraitSize"] = season.size;
    // The cup keys exist only with a cup; without one they read as undefined in QML.
    if (cup) {
        m["cupTitle"] = cupTitle(cupName_);
        m["cupHeadline"] = cupHeadline(*cup, season_);
        // A cup kind that has no tier of its own counts as tier 3.
        m["cupTier"] = static_cast<int>(cup->tier().value_or(3));
    }
    m["hasCupLine"] = !cupLine_.isEmpty();
    m["seasonFinished"] = seasonFinishedText(seasonFinished_, showdownsPerSeason_);
    m["seasonNext"] = seasonNextText(seasonStarting_, nextTopCupName_.isEmpty() ? fallbackTopCupName(seasonStarting_)
                                                                                : nextTopCupName_);
    m["explanationColour"] = resultExplanationColour(outcome, theme).toQColor();
    // The bars need a stat to compare, so a loss whose explanation names none shows the loss block
    // without them.
    m["showsVersusBars"] = outcome == RaceOutcome::rivalWin && !explanationStat_.isEmpty();
    m["showsLossBlock"] = outcome == RaceOutcome::rivalWin;
    m["meterUsedText"] = resultMeterUsedText(theme);
    m["practiceText"] = QStringLiteral("Practice");
    // A tie that is not settled yet shows the meter but no refund; the refund appears once the
    // race is settled.
    m["showsRefund"] = outcome == RaceOutcome::tie && isSettled_;
    m["showsMeter"] = outcome == RaceOutcome::tie;
    m["refundText"] = resultRefundText(theme, coinAmountText(int64FromQmlNumber(refundUnits_)));
    m["meterSymbol"] = qtText(meterSymbol(theme));
    m["meterFull"] = static_cast<double>(hasRacer_ ? meterFullUnits(completedWins_) : 1600);
    m["showsRecord"] = outcome == RaceOutcome::playerWin && hasRacer_ && !recordText_.isEmpty();
    // Below zero means there is no bigger meter. Zero still counts as an amount and would show.
    m["showsBiggerMeter"] = outcome == RaceOutcome::playerWin && biggerMeterUnits_ >= 0;
    m["biggerMeterText"] = resultBiggerMeterText(theme, coinAmountText(int64FromQmlNumber(biggerMeterUnits_)));
    m["showsRetryNote"] = settleFailed_;
    m["retryNoteText"] = QStringLiteral("Your race result is safe. Tap Try again to save it.");
    m["announcement"] = resultRevealAnnouncement(outcome, trophyAwarded_, courseName_);
    return m;
}

QVariantMap RaceResultHeroPresenter::look() const {
    std::optional<ResultHeroSubject> subject;
    // The subject stays absent when no result is on show, which is a different case for resultHero
    // from a result that belongs to another racer.
    if (showsResult_) subject = ResultHeroSubject{belongsToRacer_, isSettled_, outcomeFromText(outcome_)};
    const auto hero = resultHero(subject, themeFromText(theme_));
    // The button is off only when the action asks for it and a command is running; other actions
    // stay enabled while busy.
    return {{"text", hero.text},
            {"symbol", qtText(hero.symbol)},
            {"action", actionName(hero.action)},
            {"enabled", !(hero.disabledWhileBusy && busy_)},
            {"hint", hero.hint}};
}

namespace {

double statValue(const RavuzUzov::VehicleStatistics& s, RavuzUzov::VehicleCharacteristic c) {
    switch (c) {
    case RavuzUzov::VehicleCharacteristic::speed: return s.speed;
    case RavuzUzov::VehicleCharacteristic::acceleration: return s.acceleration;
    case RavuzUzov::VehicleCharacteristic::handling: return s.handling;
    case RavuzUzov::VehicleCharacteristic::ruggedness: return s.ruggedness;
    }
    return 0;
}

}  // namespace

// Writes the members directly and emits `changed` once at the end, so bindings don't see a
// half-filled mix of two results. Racer values are set even when no result shows.
void RaceResultPresenter::show(const RaceResultPresentation* result, const std::optional<Racer>& racer,
                               const QString& vehicleName, bool settleFailed) {
    hasRacer_ = racer.has_value();
    racerReducedMotion_ = racer && racer->reducedMotion;
    racerHasSelectedVehicle_ = racer && racer->hasSelectedVehicle;
    // Capped before narrowing so that a large count can't overflow the int: 5,000,000,000 wins
    // become 1,073,741,824 (1 << 30).
    completedWins_ = racer ? static_cast<int>(std::min<std::int64_t>(racer->completedWins, 1 << 30)) : 0;
    recordText_ = racer && racer->recordText ? qtText(*racer->recordText) : QString();
    settleFailed_ = settleFailed;
    // Only the current racer's own result is shown.
    showsResult_ = result && racer && result->profileID == racer->id;
    if (showsResult_) {
        const auto& p = *result;
        outcome_ = rawText(p.outcome);
        isSettled_ = p.isSettled;
        trophyAwarded_ = p.trophyAwarded;
        courseName_ = qtText(p.courseName);
        season_ = static_cast<int>(p.season);
        hasExperience_ = p.experience.has_value();
        // Cleared first, because the previous result may have left a cup here and the block below
        // runs only when this one has a cup.
        cup_.clear();
        cupSeason_ = 0;
        if (p.cup) {
            using Case = RavuzUzov::CupKind::Case;
            // The spellings must match cupFromText(), which reads them back in look(). Any kind
            // other than bronze or silver is written as "top".
            cup_ = p.cup->kind == Case::bronze   ? QStringLiteral("bronze")
                   : p.cup->kind == Case::silver ? QStringLiteral("silver")
                                                 : QStringLiteral("top");
            cupSeason_ = static_cast<int>(p.cup->season);
        }
        cupName_ = p.cupName ? qtText(*p.cupName) : QString();
        cupLine_ = p.cupLine ? qtText(*p.cupLine) : QString();
        explanationStat_ = p.explanation.stat ? rawText(*p.explanation.stat) : QString();
        refundUnits_ = static_cast<double>(p.refundUnits);
        // -1 stands for "none", since a plain double property can't be absent; look() tests for it
        // with >= 0.
        biggerMeterUnits_ = p.biggerMeterUnits ? static_cast<double>(*p.biggerMeterUnits) : -1;
        line_ = qtText(p.line);
        explanationText_ = qtText(p.explanation.text);
        explanationSymbol_ = qtText(p.explanation.symbol);
        style_ = rawText(p.style);
        // Both sides read the same stat, so the bars compare like with like. Without a stat both
        // are 0, and the empty explanationStat_ keeps the bars hidden.
        statYou_ = p.explanation.stat ? statValue(p.player, *p.explanation.stat) : 0;
        statZero_ = p.explanation.stat ? statValue(p.rival, *p.explanation.stat) : 0;
        youName_ = vehicleName;
        zeroName_ = qtText(p.machine.name);
        youVehicleID_ = qtText(p.vehicleID);
        zeroVehicleID_ = qtText(p.machine.bodyID);
        raceID_ = p.raceIDText();
        itemsResult_ = {{"settled", p.isSettled},
                        {"profileID", p.profileIDText()},
                        {"raceID", p.raceIDText()},
                        {"fireworks", p.fireworks},
                        {"items", p.itemList()},
                        {"itemLine", p.itemLineText()},
                        {"itemsBack", p.itemsBackList()}};
    } else {
        // The cards that read these two don't go through look() and its empty check, so they are
        // cleared here, while the other result fields keep their old values.
        raceID_.clear();
        itemsResult_.clear();
    }
    emit changed();
}

void RaceResultHeroPresenter::show(const RaceResultPresentation* result,
                                   const std::optional<RavuzUzov::Uuid>& racerID, bool busy) {
    // Unlike the screen's presenter, another racer's result still counts as shown here;
    // belongsToRacer_ carries the difference to the hero rule.
    showsResult_ = result != nullptr;
    belongsToRacer_ = result && racerID && result->profileID == *racerID;
    isSettled_ = result && result->isSettled;
    outcome_ = result ? rawText(result->outcome) : QStringLiteral("tie");
    busy_ = busy;
    emit changed();
}

}  // namespace RacerUI

namespace RacerUI {

// MARK: - Following the race screens' model

void RaceResultPresenter::setModel(RaceScreensModel* model) {
    // Setting the same model again does nothing, which avoids a needless refresh and signal.
    if (model == model_) return;
    // The old connection has to go before the model is replaced, or the former model would keep
    // triggering refresh(). On the first call there is none yet, and disconnecting is harmless.
    disconnect(modelConnection_);
    model_ = model;
    if (model_) modelConnection_ = connect(model_, &RaceScreensModel::changed, this, &RaceResultPresenter::refresh);
    emit modelChanged();
    // Reads the model's present state at once, since the connection reports only later changes.
    refresh();
}

// Sets what show() doesn't cover, then calls show() last, because its `changed` signal announces
// both groups together.
void RaceResultPresenter::refresh() {
    if (!model_) return;
    const auto& race = *model_;
    const auto* profile = race.currentProfile();
    std::optional<Racer> racer;
    if (profile) {
        racer = Racer{profile->id, profile->settings.reducedMotion, profile->selectedVehicleID.has_value(),
                      profile->completedWins, race.recordText()};
    }
    // The conditional yields a temporary optional, which the reference keeps alive until the
    // function ends. It is a copy, not a view into the profile.
    const auto& selected = profile ? profile->selectedVehicleID : std::nullopt;
    theme_ = race.themeText();
    racerVehicleID_ = selected ? qtText(*selected) : QString();
    racerVehicleName_ = selected ? qtText(race.vehicleName(*selected)) : QString();
    racerVehicleLook_ = selected ? race.vehicleLook(*selected) : QVariant();
    racerChargeUnits_ = profile ? static_cast<double>(profile->economy.chargeUnits) : 0;
    hasRollups_ = race.hasRollups();
    hasSeasonStart_ = race.hasSeasonStart();
    // Without a season start the numbers and cup name keep their last values; hasSeasonStart_
    // tells the section rule that there is none.
    if (const auto start = race.resultSeasonStart()) {
        // Keeps the counts in int range and not negative: -5 becomes 0 and 3,000,000,000 becomes
        // 1,073,741,824.
        const auto clamped = [](std::int64_t n) { return static_cast<int>(std::clamp<std::int64_t>(n, 0, 1 << 30)); };
        seasonFinished_ = clamped(start->finished);
        seasonStarting_ = clamped(start->season);
        showdownsPerSeason_ = clamped(start->showdownsPerSeason);
        nextTopCupName_ = qtText(start->topCupName);
        seasonLine_ = qtText(start->line);
    } else {
        seasonLine_.clear();
    }
    const auto* result = race.presentedResult();
    // Reset on every refresh, so a celebration doesn't outlive the win it belongs to.
    celebration_ = QVariant();
    celebrationKey_.clear();
    if (result && profile && result->profileID == profile->id && result->isSettled &&
        result->outcome == RavuzUzov::RaceOutcome::playerWin) {
        if (const auto celebration = race.celebrationCosmetic()) {
            celebration_ = QVariant::fromValue(*celebration);
            // The race's ID stays the same when the model changes again during one result, so the
            // key does not change and the celebration can be told apart from a new one.
            celebrationKey_ = result->raceIDText();
        }
    }
    show(result, racer, result ? qtText(race.vehicleName(result->vehicleID)) : QString(), race.settleFailed());
}

void RaceResultHeroPresenter::setModel(RaceScreensModel* model) {
    if (model == model_) return;
    disconnect(modelConnection_);
    model_ = model;
    if (model_) modelConnection_ = connect(model_, &RaceScreensModel::changed, this, &RaceResultHeroPresenter::refresh);
    emit modelChanged();
    refresh();
}

// A model without a profile passes no ID, so show() marks the result as not belonging to the
// racer.
void RaceResultHeroPresenter::refresh() {
    if (!model_) return;
    const auto* profile = model_->currentProfile();
    theme_ = model_->themeText();
    show(model_->presentedResult(), profile ? std::optional(profile->id) : std::nullopt, model_->isBusy());
}

}  // namespace RacerUI
