#pragma once
// Joins the game audio with spoken output. The shell model owns one host for its life; the
// root view tells it which screen is shown and which sound settings the current racer has,
// and the host turns that into mute, mix levels, music per screen, one preload of the cue
// files, and a duck of music and effects while speech is heard. Main thread only.

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RacerRendering/RacerAudio/RacerMusicTrack.h"
#include "RacerStorage/Profile/ProfileSettings.h"
#include "RacerUI/AppServices/RacerAudioControl.h"
#include "RacerUI/Shell/RacerRoute.h"
#include "RacerUI/AppServices/RacerSpeechOutput.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

class RacerSoundHost : public QObject {
    Q_OBJECT

public:
    static constexpr double musicTransition = 0.6;

    // Without `audio`, the edition's game audio over the application's sound files and the
    // process's launch arguments. Without `speech`, silent speech when that audio is
    // silenced (or is a stand-in), else the system's speech over the game audio.
    explicit RacerSoundHost(RavuzUzov::RacerTheme theme, std::unique_ptr<RacerAudioControl> audio = nullptr,
                            std::unique_ptr<RacerSpeechOutput> speech = nullptr, QObject* parent = nullptr);
    ~RacerSoundHost() override;

    // What a host made without `audio` plays through: unset, the edition's game audio. The
    // tests that drive the whole game window set a recording stand-in before the game's
    // model is made.
    using AudioMaker = std::function<std::unique_ptr<RacerAudioControl>(RavuzUzov::RacerTheme)>;
    static void setAudioMaker(AudioMaker maker);

    RacerAudioControl& audio() const { return *audio_; }
    RacerSpeechOutput& speech() const { return *speech_; }
    bool speechDucked() const { return speechDucked_; }
    std::optional<RacerRoute> shownRoute() const { return shownRoute_; }
    bool cuesPreloaded() const { return cuesPreloaded_; }

    // The current racer's settings, or none while no racer is current.
    void applyPreferences(const std::optional<RacerStorage::ProfileSettings>& settings);
    // `playsMusic` is true only while a game screen is shown (saves open, intro done, a racer
    // current); false asks for silence on every route.
    void showRoute(RacerRoute route, bool playsMusic);
    // Called through the speech output's activity reports.
    void speechActivity(bool active);

    // The music of a route's screen.
    static std::optional<RacerRendering::RacerMusicTrack> musicFor(RacerRoute route);

private:
    // Destroyed in reverse: the speech (which may play on the audio's graph) goes first.
    std::unique_ptr<RacerAudioControl> audio_;
    std::unique_ptr<RacerSpeechOutput> speech_;
    bool speechDucked_ = false;
    std::optional<RacerRoute> shownRoute_;
    bool cuesPreloaded_ = false;
};

}  // namespace RacerUI
