/*
 * Replays a race whose whole course is already fixed in a timeline, turning the renderer's frame
 * times into race time. Each frame callback enters tick(), which advances the clock, draws the
 * timeline's frame for the new time, plays cues and announcements that fell due, and copies the
 * result into the notifying properties through publish(). makeRacePlayback() connects the
 * callback, and race time moves only after begin(). The lifecycle goes from presenting to
 * completed or stopped, and stop() is final. Sound goes through a weak reference, so a vanished
 * host just means silence.
 */
#include "RacerUI/RaceModel/RacerRacePlayback.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QPointer>

#include "RacerRendering/SpriteRaceRenderer/RaceCameraRig.h"
#include "RacerUI/Kit/QtText.h"
#include "RacerUI/RaceModel/RaceTaunt.h"
#include "RavuzUzov/Base/Json.h"

namespace RacerUI {

namespace {

using RacerRendering::RaceFrame;
using RacerRendering::RaceLead;
using RacerRendering::RacerCue;
using RavuzUzov::RaceOutcome;

// Negated, this stands for "never yet": subtracting it gives an infinite wait, so the first lead
// cue and the first publish after a forced one pass their spacing checks.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// The rival counts as right behind the player while the gap (rival − player) lies here.
constexpr double kRightBehindNearest = -2.0;
// Gaps are negative when the rival is behind, so the farther limit is the smaller number: -5 lies
// in the window, -1 and -20 do not.
constexpr double kRightBehindFarthest = -14.0;
// A curve of this size is the sharpest turn the ground chip knows.
constexpr double kSharpestCurve = 0.75;

constexpr std::string_view kGo = "Go!";
constexpr std::string_view kPlayerTookLead = "You took the lead!";
constexpr std::string_view kRivalTookLead = "Zarov Edur took the lead!";
constexpr std::string_view kHalfway = "Halfway!";
constexpr std::string_view kRivalFinished = "Zarov Edur finished!";
constexpr std::string_view kPlayerFinishedFirst = "You finished first!";
constexpr std::string_view kPhotoFinish = "Photo finish!";

template <class E>
QString rawName(E value) {
    // A value missing from the table gives an empty string.
    for (const auto& entry : rawValues(value)) {
        if (entry.value == value) return qtText(entry.raw);
    }
    return {};
}

// A progress share limited to 0…1; NaN counts as 0.
double share(double distance, double length) {
    // Division by zero is covered by the steps below: 0/0 is NaN and becomes 0, while 5/0 is
    // infinite and is clamped to 1.
    const double value = distance / length;
    if (std::isnan(value)) return 0;
    return std::clamp(value, 0.0, 1.0);
}

}  // namespace

// The initialisers of rivalArtID_ and clock_ read the members setup_ and timeline_, not the
// parameters, which have been moved from by then. Members initialise in declaration order, so
// setup_ and timeline_ must stay declared before the two that read them.
RacerRacePlayback::RacerRacePlayback(RavuzUzov::Uuid profileID, RavuzUzov::Uuid raceID,
                                     RacerRendering::RacePresentationTimeline timeline,
                                     RacerRendering::RaceSceneSetup setup, RacerRendering::RacerVehicleBody playerBody,
                                     std::vector<std::string> items,
                                     std::unique_ptr<RacerRendering::RaceRenderer> renderer,
                                     std::weak_ptr<RacePlaybackSound> sound, QObject* parent)
    : QObject(parent),
      profileID_(profileID),
      raceID_(raceID),
      timeline_(std::move(timeline)),
      setup_(std::move(setup)),
      playerBody_(playerBody),
      items_(std::move(items)),
      renderer_(std::move(renderer)),
      rivalArtID_(setup_.rivalArtID()),
      clock_(timeline_),
      sound_(std::move(sound)) {}

RacerRacePlayback::~RacerRacePlayback() {
    // A renderer that outlives nothing still must not call into a destroyed playback.
    if (renderer_) renderer_->onFrame() = nullptr;
}

void RacerRacePlayback::stopEngineSounds() {
    if (auto host = sound_.lock()) host->stopEngineSounds();
}

// MARK: - Operations

void RacerRacePlayback::begin() {
    // Only a ready clock can begin, so a second call does nothing.
    if (lifecycle_ != Lifecycle::presenting || clock_.state != State::ready) return;
    clock_.start();
    lastTime_.reset();
    lastCountdown_.reset();
    finishCuePlayed_ = false;
    lastLeadCue_ = -kInfinity;
    if (isActive_) {
        prepareEngines();
    } else {
        // Beginning while inactive leaves the clock paused instead of ready, which is the state
        // resume() requires once the playback is active again.
        clock_.pause();
    }
    publish(true, 0);
    // The publish above emits signals, and a handler may have stopped the playback, after which no
    // frame may be drawn.
    if (lifecycle_ != Lifecycle::stopped) presentFrame(clock_.time);
}

void RacerRacePlayback::prepareEngines() {
    // Both begin() and resume() come here; the flag makes the preparation happen once per
    // playback.
    if (enginesPrepared_) return;
    enginesPrepared_ = true;
    if (auto host = sound_.lock()) host->prepareEngineSounds(playerBody_, setup_.playerLook.engine);
}

// Handles one renderer frame at `now` seconds. The order matters: the clock moves first, then the
// frame, sounds and announcements use the new time, and completion comes last because its callback
// may release this object.
void RacerRacePlayback::tick(double now) {
    if (lifecycle_ != Lifecycle::presenting) return;
    // A completion may replace the presentation that holds us; the guard tells whether we
    // survived each outside call.
    const QPointer<RacerRacePlayback> self(this);
    // The first frame to arrive is the sign that the scene is being drawn. This emits a signal, so
    // survival and lifecycle are checked again right after it.
    setSceneReady(true);
    if (!self || lifecycle_ != Lifecycle::presenting) return;
    if (!isActive_) {
        // Forgetting the last frame time keeps the time spent inactive out of the race: the next
        // active frame has nothing to subtract from and steps by 0.
        lastTime_.reset();
        return;
    }
    double step = 0;
    if (lastTime_) {
        // A frame time that runs backwards gives 0, a long stall gives at most maximumStep, and a
        // non-finite difference gives 0, so race time can neither reverse nor leap.
        step = now - *lastTime_;
        step = std::isfinite(step) ? std::clamp(step, 0.0, maximumStep) : 0.0;
    }
    lastTime_ = now;
    if (!clock_.isRunning()) return;

    const double previous = clock_.time;
    // The timeline decides how much race time a frame step is worth, since its playback rate can
    // exceed 1. The clock takes a difference, hence the subtraction below.
    const double next = timeline_.playbackTime(previous, step);
    clock_.advance(next - previous);
    const RaceFrame frame = presentFrame(clock_.time);

    if (auto host = sound_.lock()) {
        host->updateEngineSounds(clock_.state == State::racing, frame.speed, frame.rivalSpeed, frame.gap());
    }

    // A tick sounds when the number differs from the last one heard: frames showing 3, 3, 2 tick
    // on the first and third. The first frame without a number then gives the start signal, and
    // clearing lastCountdown_ keeps it from repeating.
    if (const auto number = timeline_.countdownNumber(clock_.time)) {
        if (lastCountdown_ != number) {
            if (auto host = sound_.lock()) host->playCue(RacerCue::countdownTick);
            lastCountdown_ = number;
        }
    } else if (lastCountdown_) {
        if (auto host = sound_.lock()) host->playCue(RacerCue::countdownGo);
        announce(kGo);
        if (setup_.playerLook.horn) {
            if (auto host = sound_.lock()) host->playHorn(*setup_.playerLook.horn);
        }
        lastCountdown_.reset();
    }

    // Passing the time before and after this step lets a moment that falls between two frames
    // still be announced, and only once.
    announceMoments(previous, clock_.time);

    // The player's own finish triggers this cue, whatever the outcome; the clock may run on
    // afterwards until it reaches its finished state.
    if (!finishCuePlayed_ && clock_.time >= timeline_.playerFinishTime) {
        finishCuePlayed_ = true;
        if (auto host = sound_.lock()) host->playCue(RacerCue::finish);
    }

    publish(false, now);
    if (!self) return;

    if (clock_.state == State::finished) {
        stopEngineSounds();
        complete(now);
    }
}

void RacerRacePlayback::complete(double now) {
    if (lifecycle_ != Lifecycle::presenting) return;
    // Set before anything is emitted or called, so a tick() or skip() made from a handler finds
    // the race no longer presenting and cannot complete it twice.
    lifecycle_ = Lifecycle::completed;
    publish(true, now);
    // A copy: the completion may replace the presentation holding this playback, which
    // stops it (dropping onComplete_) while the call runs.
    if (auto onComplete = onComplete_) onComplete();
}

void RacerRacePlayback::pause() {
    if (lifecycle_ != Lifecycle::presenting || !clock_.isRunning()) return;
    clock_.pause();
    // Without this the first frame after resuming would count the pause as elapsed time, up to
    // maximumStep.
    lastTime_.reset();
    stopEngineSounds();
    if (auto host = sound_.lock()) host->playCue(RacerCue::pause);
    publish(true, 0);
}

void RacerRacePlayback::resume() {
    // An inactive playback refuses to resume, so the caller has to activate it first.
    if (lifecycle_ != Lifecycle::presenting || clock_.state != State::paused || !isActive_) return;
    // Needed for a race that began while inactive, because begin() skipped the preparation then.
    prepareEngines();
    clock_.resume();
    lastTime_.reset();
    if (auto host = sound_.lock()) host->playCue(RacerCue::resume);
    publish(true, 0);
}

// Jumps to the end and completes through the same path as a race that ran out. It bypasses tick(),
// so the finish cue and the announcements in between are not played.
void RacerRacePlayback::skip() {
    if (lifecycle_ != Lifecycle::presenting) return;
    clock_.finish();
    lastTime_.reset();
    stopEngineSounds();
    presentFrame(clock_.time);
    publish(true, 0);
    // The time is a placeholder: complete() only hands it to a forced publish, which ignores it.
    complete(0);
}

// Ends the playback for good and may be called repeatedly. Dropping onComplete_ means a stopped
// race never reports completion, and clearing the frame callback ends the ticks. Nothing is
// published, so the properties keep their last values.
void RacerRacePlayback::stop() {
    if (lifecycle_ == Lifecycle::stopped) return;
    lifecycle_ = Lifecycle::stopped;
    onComplete_ = nullptr;
    if (clock_.isRunning()) clock_.pause();
    renderer_->setActive(false);
    renderer_->onFrame() = nullptr;
    stopEngineSounds();
    lastTime_.reset();
}

// Deactivating pauses a running clock, but activating does not restart it; that takes a separate
// resume(). It still works after completion, though not after stop().
void RacerRacePlayback::setActive(bool active) {
    if (lifecycle_ == Lifecycle::stopped) return;
    setIsActive(active);
    if (!active) {
        if (clock_.isRunning()) clock_.pause();
        stopEngineSounds();
    }
    renderer_->setActive(active);
    lastTime_.reset();
    publish(true, 0);
}

void RacerRacePlayback::setReducedMotion(bool reducedMotion) {
    if (reducedMotion_ == reducedMotion) return;
    reducedMotion_ = reducedMotion;
    emit reducedMotionChanged();
    // Redraws at once, because a paused or finished race would otherwise keep showing the frame
    // drawn with the old setting.
    presentCurrentFrame();
}

// MARK: - Frames and options

RacerRendering::RacePresentationOptions RacerRacePlayback::presentationOptions(const RaceFrame& frame) const {
    RacerRendering::RacePresentationOptions options;
    options.reducedMotion = reducedMotion_;
    const bool running = clock_.state == State::countdown || clock_.state == State::racing || clock_.state == State::paused;
    // Before time 0, and in the ready and finished states, the set stays empty, so no item effect
    // is drawn or published. A paused race keeps its effects.
    if (clock_.time >= 0 && running) options.activeItems = RacerRendering::activeEffects(items_, frame, timeline_);
    return options;
}

RaceFrame RacerRacePlayback::presentFrame(double t) {
    const RaceFrame frame = timeline_.frame(t);
    renderer_->present(frame, presentationOptions(frame));
    return frame;
}

void RacerRacePlayback::presentCurrentFrame() {
    if (lifecycle_ == Lifecycle::stopped) return;
    presentFrame(clock_.time);
}

bool RacerRacePlayback::isRivalOnScreen(const RaceFrame& frame) const {
    // In first person the rival behind the player is never in view.
    if (setup_.camera == RacerRendering::RaceCameraMode::firstPerson) return false;
    const QSizeF size = renderer_->size();
    const double gap = frame.gap();
    const auto visible = [&](double at) {
        return RacerRendering::RaceChaseFraming::rivalVisibility(setup_.theme, setup_.rivalBody, rivalArtID_, at,
                                                                 size.width(), size.height()) > 0;
    };
    // The second test, half a unit further forward, adds a margin: at a gap of -5 the rival also
    // counts as on screen if it would be visible at -4.5.
    return visible(gap) || visible(gap + 0.5);
}

// MARK: - Moments and announcements

void RacerRacePlayback::announce(std::string_view text) {
    // Ids start at 1 and grow by one, so the same text announced twice in a row still makes two
    // distinct announcements.
    const std::int64_t id = (announcement_ ? announcement_->id : 0) + 1;
    announcement_ = RaceAnnouncement{id, text};
    emit announcementChanged();
}

// Announces what happened after `from` and up to and including `to`. With the start excluded, a
// moment exactly on a frame's time belongs to that frame and is not repeated by the next.
void RacerRacePlayback::announceMoments(double from, double to) {
    if (!(from < to)) return;
    for (const auto& change : timeline_.leadChanges) {
        if (change.time <= from) continue;
        // Stopping here relies on leadChanges being sorted by time.
        if (change.time > to) break;
        const bool playerLeads = change.leader == RaceLead::ahead;
        if (change.time - lastLeadCue_ >= leadCueSpacing) {
            lastLeadCue_ = change.time;
            if (auto host = sound_.lock()) host->playCue(playerLeads ? RacerCue::submit : RacerCue::zeroChallenge);
        }
        // Every change is announced; only the cue keeps its spacing.
        announce(playerLeads ? kPlayerTookLead : kRivalTookLead);
    }
    const double halfway = timeline_.halfwayTime;
    // Halfway is left out when either racer has finished by then, so it cannot follow a finish.
    if (from < halfway && halfway <= to && halfway < timeline_.playerFinishTime && halfway < timeline_.rivalFinishTime) {
        announce(kHalfway);
    }
    if (timeline_.outcome == RaceOutcome::rivalWin && from < timeline_.rivalFinishTime &&
        timeline_.rivalFinishTime <= to) {
        announce(kRivalFinished);
    }
    // After a rival win the player's own finish is not announced; a tie is announced at the
    // player's finish time.
    if (from < timeline_.playerFinishTime && timeline_.playerFinishTime <= to) {
        if (timeline_.outcome == RaceOutcome::playerWin) announce(kPlayerFinishedFirst);
        if (timeline_.outcome == RaceOutcome::tie) announce(kPhotoFinish);
    }
}

// Works out the banner, taunt and indicator from the time alone, apart from the on-screen test, so
// no timers need pausing or resetting. Negative times and NaN give the empty result.
RaceMoments RacerRacePlayback::momentsAt(double t) const {
    RaceMoments out;
    if (!(t >= 0)) return out;
    const double first = std::min(timeline_.playerFinishTime, timeline_.rivalFinishTime);
    out.fastForwarding = timeline_.playbackRate(t) > 1;
    if (t >= first) {
        switch (timeline_.outcome) {
            case RaceOutcome::playerWin:
                if (t >= timeline_.playerFinishTime) out.banner = RaceBanner::youFinishedFirst;
                break;
            case RaceOutcome::rivalWin:
                if (t >= timeline_.rivalFinishTime) out.banner = RaceBanner::zeroFinished;
                break;
            case RaceOutcome::tie: out.banner = RaceBanner::photoFinish; break;
        }
        return out;  // no taunt and no indicator after the first finish
    }
    if (timeline_.halfwayTime <= t && t < timeline_.halfwayTime + halfwayShownFor) out.banner = RaceBanner::halfway;

    // Only the latest lead change counts, so a taunt vanishes as soon as the player retakes the
    // lead, even within its display time.
    if (const auto change = timeline_.lastLeadChange(t);
        change && change->leader == RaceLead::behind && t - change->time < tauntShownFor) {
        std::uint64_t n = 0;
        for (const auto& earlier : timeline_.leadChanges) {
            if (earlier.time > change->time) break;
            // Counts the rival's overtakes up to and including this one. For changes behind,
            // ahead, behind, the last gives n = 2. The number stays the same on each frame of the
            // taunt, so its line does not change while shown.
            if (earlier.leader == RaceLead::behind) ++n;
        }
        out.taunt = rivalTauntLine(timeline_.raceID, n);
    }

    const RaceFrame frame = timeline_.frame(t);
    const double gap = frame.gap();
    // The warning needs the player ahead, the gap between -14 and -2 inclusive, and the rival out
    // of view; a visible rival needs no warning.
    out.zeroRightBehind = frame.lead == RaceLead::ahead && gap <= kRightBehindNearest && gap >= kRightBehindFarthest &&
                          !isRivalOnScreen(frame);
    return out;
}

// MARK: - Publishing

void RacerRacePlayback::publish(bool force, double now) {
    const double t = clock_.time;
    const std::optional<int> number = timeline_.countdownNumber(t);
    bool go = false;
    RaceLead standing = RaceLead::level;
    if (t >= 0 && t < goShownFor) {
        go = clock_.state != State::finished;
        standing = timeline_.lead(t);
    } else if (t >= 0) {
        standing = timeline_.lead(t);
    }
    const RaceMoments moments = momentsAt(t);

    // Discrete values publish on the frame they change; continuous ones at most every
    // publishInterval of frame time.
    if (!force && number == countdown_ && go == showsGo_ && standing == lead_ && clock_.state == state_ &&
        moments == moments_ && now - lastPublish_ < publishInterval) {
        return;
    }
    // After a forced publish the next one always goes through, wherever the frame clock
    // starts: a forced publish has no frame time of its own.
    lastPublish_ = force ? -kInfinity : now;

    const QPointer<RacerRacePlayback> self(this);
    const RaceFrame frame = timeline_.frame(t);
    setActiveItemEffects(presentationOptions(frame).activeItems);
    setCountdown(number);
    setShowsGo(go);
    setLead(standing);
    setState(clock_.state);
    setMoments(moments);
    if (!self) return;
    setProgress(share(frame.playerDistance, frame.courseLength));
    setRivalProgress(share(frame.rivalDistance, frame.courseLength));
    // Left and right turns count alike because the sign is dropped: a curve of -0.375 gives 0.5.
    setGround(classifyRaceGround(frame.roughness, std::abs(frame.curve) / kSharpestCurve));
}

// MARK: - Setters

void RacerRacePlayback::setState(State state) {
    if (state_ == state) return;
    // isCountingDown() is derived, so it is compared before and after the change and its signal
    // fires only when the answer flips. setCountdown() does the same.
    const bool wasCounting = isCountingDown();
    state_ = state;
    emit stateChanged();
    if (wasCounting != isCountingDown()) emit isCountingDownChanged();
}

void RacerRacePlayback::setCountdown(std::optional<int> countdown) {
    if (countdown_ == countdown) return;
    const bool wasCounting = isCountingDown();
    countdown_ = countdown;
    emit countdownChanged();
    if (wasCounting != isCountingDown()) emit isCountingDownChanged();
}

void RacerRacePlayback::setShowsGo(bool showsGo) {
    if (showsGo_ == showsGo) return;
    showsGo_ = showsGo;
    emit showsGoChanged();
}

void RacerRacePlayback::setLead(RaceLead lead) {
    if (lead_ == lead) return;
    lead_ = lead;
    emit leadChanged();
}

// Doubles notify on a different value or a NaN.
void RacerRacePlayback::setProgress(double progress) {
    if (progress_ == progress) return;
    progress_ = progress;
    emit progressChanged();
}

void RacerRacePlayback::setRivalProgress(double progress) {
    if (rivalProgress_ == progress) return;
    rivalProgress_ = progress;
    emit rivalProgressChanged();
}

void RacerRacePlayback::setGround(RaceGround ground) {
    if (ground_ == ground) return;
    ground_ = ground;
    emit groundChanged();
}

void RacerRacePlayback::setActiveItemEffects(std::set<RacerRendering::RaceItemEffect> effects) {
    if (activeItemEffects_ == effects) return;
    activeItemEffects_ = std::move(effects);
    emit activeItemEffectsChanged();
}

void RacerRacePlayback::setMoments(const RaceMoments& moments) {
    if (moments_ == moments) return;
    moments_ = moments;
    emit momentsChanged();
}

void RacerRacePlayback::setSceneReady(bool ready) {
    if (sceneReady_ == ready) return;
    sceneReady_ = ready;
    emit sceneReadyChanged();
}

// Changes only the flag and its signal; pausing, silencing and telling the renderer are done by
// setActive().
void RacerRacePlayback::setIsActive(bool active) {
    if (isActive_ == active) return;
    isActive_ = active;
    emit isActiveChanged();
}

// MARK: - QML texts

QString RacerRacePlayback::profileIDText() const { return QString::fromStdString(profileID_.text()); }

QString RacerRacePlayback::raceIDText() const { return QString::fromStdString(raceID_.text()); }

QString RacerRacePlayback::stateName() const { return rawName(state_); }

QString RacerRacePlayback::leadName() const { return rawName(lead_); }

QString RacerRacePlayback::groundName() const {
    switch (ground_) {
        case RaceGround::straights: return QStringLiteral("straights");
        case RaceGround::turns: return QStringLiteral("turns");
        case RaceGround::rough: return QStringLiteral("rough");
    }
    return {};
}

QStringList RacerRacePlayback::activeItemEffectNames() const {
    QStringList names;
    for (const auto effect : activeItemEffects_) names.append(qtText(RacerRendering::raceItemEffectText(effect)));
    return names;
}

QStringList RacerRacePlayback::itemList() const {
    QStringList ids;
    for (const auto& id : items_) ids.append(qtText(id));
    return ids;
}

// Builds a playback with its frame callback connected and its release handled. The renderer must
// not be null, as it is used straight away.
std::shared_ptr<RacerRacePlayback> makeRacePlayback(RavuzUzov::Uuid profileID, RavuzUzov::Uuid raceID,
                                                    RacerRendering::RacePresentationTimeline timeline,
                                                    RacerRendering::RaceSceneSetup setup,
                                                    RacerRendering::RacerVehicleBody playerBody,
                                                    std::vector<std::string> items,
                                                    std::unique_ptr<RacerRendering::RaceRenderer> renderer,
                                                    std::weak_ptr<RacePlaybackSound> sound) {
    // Taken before ownership moves into the playback; the renderer itself stays at the same
    // address, so the pointer remains valid below.
    auto* rendererPointer = renderer.get();
    std::shared_ptr<RacerRacePlayback> playback(
        new RacerRacePlayback(profileID, raceID, std::move(timeline), std::move(setup), playerBody, std::move(items),
                              std::move(renderer), std::move(sound)),
        [](RacerRacePlayback* released) {
            // Stopping first cuts the frame callback and the sounds at the moment of release. The
            // deletion is deferred because the last owner may let go from inside the completion
            // callback, while tick() and complete() are still on the stack.
            released->stop();
            released->deleteLater();
        });
    // The playback owns the renderer that stores this callback, so capturing the shared pointer
    // would form a cycle and neither would be freed.
    const QPointer<RacerRacePlayback> weakPlayback(playback.get());
    rendererPointer->onFrame() = [weakPlayback](double seconds) {
        if (weakPlayback) weakPlayback->tick(seconds);
    };
    // Draws the opening frame now, so that there is a picture before begin() is called.
    playback->presentCurrentFrame();
    return playback;
}

}  // namespace RacerUI
