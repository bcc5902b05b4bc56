/*
 * Feeds the experience card from either the race model or sample maps, both passing through
 * show(). Until start() is called the gain and race ID follow each update; afterwards they stay
 * fixed, so the running card keeps its numbers. The level-up event is worked out again on every
 * update, even after the start. Its announcement waits for both the event and the start, whichever
 * comes last, and is made once in the presenter's life.
 */
#include "RacerUI/RaceViews/ExperienceCardPresenter.h"

#include "RacerStorage/Profile/ProfileState.h"
#include "RacerUI/Kit/Announcer.h"
#include "RacerUI/Kit/QmlNumbers.h"
#include "RacerUI/RaceModel/RaceResultPresentation.h"
#include "RacerUI/RaceViews/ExperienceCardRules.h"

namespace RacerUI {

namespace {

// An absent key converts to 0 or an empty string, except the level, which falls back to 1.
RavuzUzov::ExperienceRules::Progress progressFromMap(const QVariantMap& map) {
    RavuzUzov::ExperienceRules::Progress p;
    p.experience = int64FromQmlNumber(map.value("experience").toDouble());
    p.level = int64FromQmlNumber(map.value("level", 1).toDouble());
    p.label = map.value("label").toString().toStdString();
    p.levelStart = int64FromQmlNumber(map.value("levelStart").toDouble());
    p.nextLevelAt = int64FromQmlNumber(map.value("nextLevelAt").toDouble());
    return p;
}

}  // namespace

void ExperienceCardPresenter::setModel(RaceScreensModel* model) {
    if (model == model_) return;
    // The old model is cut off before the new one is stored; otherwise its changes would go on
    // triggering refreshes that read the new model.
    disconnect(modelConnection_);
    model_ = model;
    if (model_) modelConnection_ = connect(model_, &RaceScreensModel::changed, this, &ExperienceCardPresenter::refresh);
    emit modelChanged();
    // With a null model this returns at once, so the card keeps what it last showed.
    refresh();
}

void ExperienceCardPresenter::refresh() {
    if (!model_) return;
    theme_ = model_->themeText();
    const auto* result = model_->presentedResult();
    const auto* profile = model_->currentProfile();
    std::optional<ExperienceGain> gain;
    RavuzUzov::Uuid raceID;
    // An unsettled result counts as none: the gain stays empty and the race ID nil.
    if (result && result->isSettled) {
        gain = result->experience;
        raceID = result->raceID;
    }
    show(gain, raceID, profile ? std::optional(profile->id) : std::nullopt, model_->levelUp());
}

void ExperienceCardPresenter::show(const std::optional<ExperienceGain>& gain, const RavuzUzov::Uuid& raceID,
                                   const std::optional<RavuzUzov::Uuid>& currentProfileID,
                                   const std::optional<LevelUpEvent>& levelUp) {
    // Guards only the gain and the race ID. A refresh for another race after the start therefore
    // can't replace the numbers on the card.
    if (!started_) {
        gain_ = gain;
        raceID_ = raceID;
    }
    // Uses the stored race ID and not the argument, so after the start a level-up is still judged
    // against the race the card shows.
    event_ = experienceCardEvent(levelUp, raceID_, currentProfileID);
    showLevelUp();
    emit changed();
}

void ExperienceCardPresenter::showSample(const QVariantMap& gain, const QVariantMap& levelUp) {
    ExperienceGain g;
    g.points = int64FromQmlNumber(gain.value("points").toDouble());
    g.before = progressFromMap(gain.value("before").toMap());
    g.after = progressFromMap(gain.value("after").toMap());
    const RavuzUzov::Uuid sample;  // the nil ID stands for both the race and the racer
    std::optional<LevelUpEvent> event;
    if (!levelUp.isEmpty()) {
        event = LevelUpEvent{sample, sample, int64FromQmlNumber(levelUp.value("level").toDouble()), g.after.label,
                             std::nullopt};
        // The event is built without a new title, and an empty string leaves it so.
        const auto newLabel = levelUp.value("newLabel").toString();
        if (!newLabel.isEmpty()) event->newLabel = newLabel.toStdString();
    }
    // The same ID goes in as race and current racer, matching both IDs inside the sample event.
    // Called after the start, this can change the event but not the gain.
    show(g, sample, sample, event);
}

bool ExperienceCardPresenter::start() {
    if (started_) return false;
    // Set before showLevelUp(), which does nothing while this is false. An event already stored is
    // announced now; one that arrives later is announced from show().
    started_ = true;
    showLevelUp();
    emit changed();
    return true;
}

void ExperienceCardPresenter::showLevelUp() {
    if (!event_ || levelUpShown_ || !started_) return;
    // Latched before announcing, so later updates with the same or another event stay silent.
    levelUpShown_ = true;
    Announcer::shared().announce(levelUpAnnouncement(*event_));
}

double ExperienceCardPresenter::points() const { return gain_ ? static_cast<double>(gain_->points) : 0; }

// Without a gain the getters give a resting card: level 1, an empty ring, zero points and blank
// texts.
double ExperienceCardPresenter::baseLevel() const { return gain_ ? static_cast<double>(gain_->before.level) : 1; }

double ExperienceCardPresenter::initialRing() const { return gain_ ? experienceLevelFraction(gain_->before) : 0; }

double ExperienceCardPresenter::ringTarget() const { return gain_ ? experienceRingTarget(*gain_).target : 0; }

int ExperienceCardPresenter::ringMilliseconds() const { return gain_ ? experienceRingMilliseconds(*gain_) : 800; }

int ExperienceCardPresenter::countMilliseconds() const { return experienceCountMilliseconds; }

int ExperienceCardPresenter::bannerDelayMilliseconds() const { return levelUpBannerDelayMilliseconds; }

QString ExperienceCardPresenter::ringLabel() const { return gain_ ? experienceCardTexts(*gain_).ringLabel : QString(); }

QString ExperienceCardPresenter::ringValue() const { return gain_ ? experienceCardTexts(*gain_).ringValue : QString(); }

QString ExperienceCardPresenter::experienceLabel() const {
    return gain_ ? experienceCardTexts(*gain_).experienceLabel : QString();
}

QString ExperienceCardPresenter::toNextLevel() const { return gain_ ? experienceCardTexts(*gain_).toNextLevel : QString(); }

// The banner texts depend on the event alone, so they can appear or vanish on an update while the
// gain stays fixed.
QString ExperienceCardPresenter::bannerTitle() const { return event_ ? levelUpTitle(*event_) : QString(); }

QString ExperienceCardPresenter::newTitleLine() const { return event_ ? levelUpNewTitleLine(*event_) : QString(); }

}  // namespace RacerUI
