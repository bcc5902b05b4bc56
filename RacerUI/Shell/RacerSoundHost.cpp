/*
 * Turns the current racer's settings, the shown route and speech reports into calls on one audio
 * control and one speech output. The constructor settles the audio first, because the choice of
 * speech depends on it, then subscribes to speech activity, which comes back through
 * speechActivity as a duck. Settings decide mute and levels while the route decides the track, and
 * either one can cut speech short.
 */
#include "RacerUI/Shell/RacerSoundHost.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QStringList>

#include "RacerUI/AppServices/SystemSpeech.h"

namespace RacerUI {

namespace {

// Gives an empty list while no application object exists, since Qt's arguments() needs one.
std::vector<std::string> launchArguments() {
    std::vector<std::string> out;
    if (!QCoreApplication::instance()) return out;
    for (const QString& argument : QCoreApplication::arguments()) out.push_back(argument.toStdString());
    return out;
}

RacerSoundHost::AudioMaker& audioMaker() {
    static RacerSoundHost::AudioMaker maker;
    return maker;
}

}  // namespace

void RacerSoundHost::setAudioMaker(AudioMaker maker) { audioMaker() = std::move(maker); }

RacerSoundHost::RacerSoundHost(RavuzUzov::RacerTheme theme, std::unique_ptr<RacerAudioControl> audio,
                               std::unique_ptr<RacerSpeechOutput> speech, QObject* parent)
    : QObject(parent), audio_(std::move(audio)), speech_(std::move(speech)) {
    // The maker is looked up at this moment, so setting another one later leaves existing hosts as
    // they are.
    if (!audio_) audio_ = audioMaker() ? audioMaker()(theme) : GameAudioControl::make(theme, launchArguments());
    if (!speech_) {
        // Null covers both silenced audio and audio without a game graph; either way speech_ ends
        // up set, so later code uses it unchecked.
        RacerRendering::RacerAudio* game = audio_->isSilenced() ? nullptr : audio_->gameAudio();
        if (game) {
            speech_ = std::make_unique<SystemSpeech>(*game);
        } else {
            speech_ = std::make_unique<SilentSpeech>();
        }
    }
    QPointer<RacerSoundHost> self(this);
    speech_->setOnActivity([self](bool speaking) {
        if (self) self->speechActivity(speaking);
    });
}

RacerSoundHost::~RacerSoundHost() {
    // A report still on its way finds the host gone; the speech must not call into it now.
    speech_->setOnActivity(nullptr);
}

std::optional<RacerRendering::RacerMusicTrack> RacerSoundHost::musicFor(RacerRoute route) {
    switch (route) {
        case RacerRoute::race:
            return RacerRendering::RacerMusicTrack::race;
        case RacerRoute::result:
        case RacerRoute::adult:
            return std::nullopt;
        case RacerRoute::home:
        case RacerRoute::practice:
        case RacerRoute::garage:
        case RacerRoute::preview:
        case RacerRoute::trophies:
        case RacerRoute::stickers:
            break;
    }
    // With no default case above, compiler switch warnings can point out a route added later;
    // until it is handled it plays the practice track.
    return RacerRendering::RacerMusicTrack::practice;
}

void RacerSoundHost::applyPreferences(const std::optional<RacerStorage::ProfileSettings>& settings) {
    if (!settings) {
        // Only mute changes here; the mix levels keep their last values until settings arrive
        // again.
        audio_->setMuted(true);
        speech_->stop();
        return;
    }
    audio_->setMuted(!settings->soundEnabled);
    if (!settings->soundEnabled) speech_->stop();
    audio_->setMusicVolume(settings->musicEnabled ? 1.0f : 0.0f);
    audio_->setEffectsVolume(settings->effectsEnabled ? 1.0f : 0.0f);
    // Sound on with effects off leaves the flag unset, so turning effects on later still preloads.
    // Silenced audio uses the flag up without loading.
    if (settings->soundEnabled && settings->effectsEnabled && !cuesPreloaded_) {
        cuesPreloaded_ = true;
        if (!audio_->isSilenced()) {
            // The caller does not wait: the cue files load in a later turn of the main loop.
            QPointer<RacerSoundHost> self(this);
            QMetaObject::invokeMethod(
                this,
                [self] {
                    if (self) self->audio_->preloadCues();
                },
                Qt::QueuedConnection);
        }
    }
}

void RacerSoundHost::showRoute(RacerRoute route, bool playsMusic) {
    // A line about the result or the race preview ends when the child leaves that screen.
    if (shownRoute_ && *shownRoute_ != route && (*shownRoute_ == RacerRoute::result || *shownRoute_ == RacerRoute::preview)) {
        speech_->stop();
    }
    // Stored after the comparison above, which needs the previous route; showing result twice in a
    // row lets its line finish.
    shownRoute_ = route;
    audio_->setMusic(playsMusic ? musicFor(route) : std::nullopt, musicTransition);
}

void RacerSoundHost::speechActivity(bool active) {
    // Drops repeated reports so begin and end stay paired: true, true, false gives one begin and
    // one end.
    if (active == speechDucked_) return;
    speechDucked_ = active;
    if (active) {
        audio_->beginSpeechDuck();
    } else {
        audio_->endSpeechDuck();
    }
}

}  // namespace RacerUI
