#pragma once
// The playback of one captured race whose outcome is already decided. The renderer's
// frames drive it: each frame advances the clock, presents the frame, drives the engine
// sounds and the race cues, notices the race's moments and republishes the few values the
// race screen draws. The playback decides nothing about the race; its own decisions are
// timing (the frame-step cut, the publish throttle, the spacing of lead cues), the moments
// shown to the child and its lifecycle. Main thread only.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

#include "RacerRendering/RacePresentation/RaceItemEffect.h"
#include "RacerRendering/RacePresentation/RaceLead.h"
#include "RacerRendering/RacePresentation/RacePlaybackClock.h"
#include "RacerRendering/RacePresentation/RacePresentationTimeline.h"
#include "RacerRendering/RacePresentation/RaceSceneSetup.h"
#include "RacerRendering/RacePresentation/RacerVehicleBody.h"
#include "RacerRendering/SpriteRaceRenderer/RaceRenderer.h"
#include "RacerUI/Kit/RaceGround.h"
#include "RacerUI/RaceModel/RaceMoments.h"
#include "RacerUI/RaceModel/RacePlaybackSound.h"
#include "RavuzUzov/Base/Uuid.h"

namespace RacerUI {

class RacerRacePlayback : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString profileID READ profileIDText CONSTANT)
    Q_PROPERTY(QString raceID READ raceIDText CONSTANT)
    Q_PROPERTY(QString state READ stateName NOTIFY stateChanged)
    Q_PROPERTY(int countdown READ countdownNumber NOTIFY countdownChanged)
    Q_PROPERTY(bool showsGo READ showsGo NOTIFY showsGoChanged)
    Q_PROPERTY(QString lead READ leadName NOTIFY leadChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(double rivalProgress READ rivalProgress NOTIFY rivalProgressChanged)
    Q_PROPERTY(QString ground READ groundName NOTIFY groundChanged)
    Q_PROPERTY(QStringList activeItemEffects READ activeItemEffectNames NOTIFY activeItemEffectsChanged)
    // The item IDs the race took, in order.
    Q_PROPERTY(QStringList items READ itemList CONSTANT)
    Q_PROPERTY(RacerUI::RaceMoments moments READ moments NOTIFY momentsChanged)
    Q_PROPERTY(bool sceneReady READ sceneReady NOTIFY sceneReadyChanged)
    Q_PROPERTY(RacerUI::RaceAnnouncement announcement READ announcementValue NOTIFY announcementChanged)
    Q_PROPERTY(bool hasAnnouncement READ hasAnnouncement NOTIFY announcementChanged)
    Q_PROPERTY(bool isActive READ isActive NOTIFY isActiveChanged)
    Q_PROPERTY(bool reducedMotion READ reducedMotion WRITE setReducedMotion NOTIFY reducedMotionChanged)
    Q_PROPERTY(bool isCountingDown READ isCountingDown NOTIFY isCountingDownChanged)

public:
    enum class Lifecycle { presenting, completed, stopped };

    using State = RacerRendering::RacePlaybackClock::State;

    // The frame step is cut to this many seconds: a stalled frame never jumps the race.
    static constexpr double maximumStep = 0.25;
    // Continuous values republish at most this often (frame-time seconds).
    static constexpr double publishInterval = 0.1;
    static constexpr double leadCueSpacing = 2.5;
    static constexpr double goShownFor = 0.8;
    static constexpr double halfwayShownFor = 1.8;
    static constexpr double tauntShownFor = 2.6;

    // The playback in its initial state: clock ready at −countdown, nothing published yet.
    RacerRacePlayback(RavuzUzov::Uuid profileID, RavuzUzov::Uuid raceID, RacerRendering::RacePresentationTimeline timeline,
                      RacerRendering::RaceSceneSetup setup, RacerRendering::RacerVehicleBody playerBody,
                      std::vector<std::string> items, std::unique_ptr<RacerRendering::RaceRenderer> renderer,
                      std::weak_ptr<RacePlaybackSound> sound, QObject* parent = nullptr);
    ~RacerRacePlayback() override;

    const RavuzUzov::Uuid& profileID() const { return profileID_; }
    const RavuzUzov::Uuid& raceID() const { return raceID_; }
    const RacerRendering::RacePresentationTimeline& timeline() const { return timeline_; }
    const RacerRendering::RaceSceneSetup& setup() const { return setup_; }
    RacerRendering::RacerVehicleBody playerBody() const { return playerBody_; }
    const std::vector<std::string>& items() const { return items_; }
    RacerRendering::RaceRenderer& renderer() const { return *renderer_; }
    const RacerRendering::RacePlaybackClock& clock() const { return clock_; }
    Lifecycle lifecycle() const { return lifecycle_; }

    void setSound(std::weak_ptr<RacePlaybackSound> sound) { sound_ = std::move(sound); }
    // Called at most once, when the playback completes; dropped by stop().
    void setOnComplete(std::function<void()> onComplete) { onComplete_ = std::move(onComplete); }

    State state() const { return state_; }
    std::optional<int> countdown() const { return countdown_; }
    bool showsGo() const { return showsGo_; }
    RacerRendering::RaceLead lead() const { return lead_; }
    double progress() const { return progress_; }
    double rivalProgress() const { return rivalProgress_; }
    RaceGround ground() const { return ground_; }
    const std::set<RacerRendering::RaceItemEffect>& activeItemEffects() const { return activeItemEffects_; }
    const RaceMoments& moments() const { return moments_; }
    bool sceneReady() const { return sceneReady_; }
    const std::optional<RaceAnnouncement>& announcement() const { return announcement_; }
    bool isActive() const { return isActive_; }
    bool reducedMotion() const { return reducedMotion_; }
    void setReducedMotion(bool reducedMotion);
    // The state is ready or a countdown number shows.
    bool isCountingDown() const { return state_ == State::ready || countdown_.has_value(); }

    // Starts the race once (the race screen calls it when shown).
    Q_INVOKABLE void begin();
    // One renderer frame at `now` seconds of frame time.
    void tick(double now);
    Q_INVOKABLE void pause();
    Q_INVOKABLE void resume();
    Q_INVOKABLE void skip();
    // The scene became active or inactive. Becoming active again leaves a paused race paused:
    // the child resumes it.
    Q_INVOKABLE void setActive(bool active);
    // Ends the playback for good: no more frames, sounds or completion. Safe to repeat.
    Q_INVOKABLE void stop();

    // Presents the frame at the clock's time again (nothing once stopped).
    void presentCurrentFrame();

    // The renderer options for a frame: the reduced-motion flag and, once the race runs,
    // the effects of the packed items.
    RacerRendering::RacePresentationOptions presentationOptions(const RacerRendering::RaceFrame& frame) const;

    // For QML.
    QString profileIDText() const;
    QString raceIDText() const;
    QString stateName() const;
    int countdownNumber() const { return countdown_.value_or(0); }
    QString leadName() const;
    QString groundName() const;
    QStringList activeItemEffectNames() const;
    QStringList itemList() const;
    RaceAnnouncement announcementValue() const { return announcement_.value_or(RaceAnnouncement{}); }
    bool hasAnnouncement() const { return announcement_.has_value(); }

signals:
    void stateChanged();
    void countdownChanged();
    void showsGoChanged();
    void leadChanged();
    void progressChanged();
    void rivalProgressChanged();
    void groundChanged();
    void activeItemEffectsChanged();
    void momentsChanged();
    void sceneReadyChanged();
    void announcementChanged();
    void isActiveChanged();
    void reducedMotionChanged();
    void isCountingDownChanged();

private:
    void publish(bool force, double now);
    void announceMoments(double from, double to);
    RaceMoments momentsAt(double t) const;
    RacerRendering::RaceFrame presentFrame(double t);
    bool isRivalOnScreen(const RacerRendering::RaceFrame& frame) const;
    void announce(std::string_view text);
    void complete(double now);
    void stopEngineSounds();
    // Once per race: the engine voices of the player's vehicle.
    void prepareEngines();

    // Equality-guarded setters: each notifies only on a change.
    void setState(State state);
    void setCountdown(std::optional<int> countdown);
    void setShowsGo(bool showsGo);
    void setLead(RacerRendering::RaceLead lead);
    void setProgress(double progress);
    void setRivalProgress(double progress);
    void setGround(RaceGround ground);
    void setActiveItemEffects(std::set<RacerRendering::RaceItemEffect> effects);
    void setMoments(const RaceMoments& moments);
    void setSceneReady(bool ready);
    void setIsActive(bool active);

    const RavuzUzov::Uuid profileID_;
    const RavuzUzov::Uuid raceID_;
    const RacerRendering::RacePresentationTimeline timeline_;
    const RacerRendering::RaceSceneSetup setup_;
    const RacerRendering::RacerVehicleBody playerBody_;
    const std::vector<std::string> items_;
    const std::unique_ptr<RacerRendering::RaceRenderer> renderer_;
    const std::string rivalArtID_;
    RacerRendering::RacePlaybackClock clock_;
    std::weak_ptr<RacePlaybackSound> sound_;
    std::function<void()> onComplete_;

    State state_ = State::ready;
    std::optional<int> countdown_;
    bool showsGo_ = false;
    RacerRendering::RaceLead lead_ = RacerRendering::RaceLead::level;
    double progress_ = 0;
    double rivalProgress_ = 0;
    RaceGround ground_ = RaceGround::straights;
    std::set<RacerRendering::RaceItemEffect> activeItemEffects_;
    RaceMoments moments_;
    bool sceneReady_ = false;
    std::optional<RaceAnnouncement> announcement_;
    bool isActive_ = true;
    bool reducedMotion_ = false;

    std::optional<double> lastTime_;
    double lastPublish_ = -std::numeric_limits<double>::infinity();
    std::optional<int> lastCountdown_;
    bool finishCuePlayed_ = false;
    // A race begun while the scene was inactive makes its engine sounds when it first resumes.
    bool enginesPrepared_ = false;
    Lifecycle lifecycle_ = Lifecycle::presenting;
    double lastLeadCue_ = -std::numeric_limits<double>::infinity();
};

// A playback as the race screen shows it, a live race's and a postcard's alike: its renderer's
// frames tick it (holding it weakly), its first frame (the clock at minus the countdown) is
// presented at once, and it is stopped and released only after control returns to the event
// loop, since it may be replaced from inside its own frame. The caller sets `onComplete`.
std::shared_ptr<RacerRacePlayback> makeRacePlayback(RavuzUzov::Uuid profileID, RavuzUzov::Uuid raceID,
                                                    RacerRendering::RacePresentationTimeline timeline,
                                                    RacerRendering::RaceSceneSetup setup,
                                                    RacerRendering::RacerVehicleBody playerBody,
                                                    std::vector<std::string> items,
                                                    std::unique_ptr<RacerRendering::RaceRenderer> renderer,
                                                    std::weak_ptr<RacePlaybackSound> sound);

}  // namespace RacerUI
