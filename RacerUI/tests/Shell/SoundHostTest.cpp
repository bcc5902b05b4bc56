// The sound host over recording audio and a speech output that writes down what it is asked.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdlib>

#include "RacerUI/Shell/RacerSoundHost.h"

namespace RacerUI {
namespace {

using Calls = std::vector<std::string>;

// QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so these are
// globals, defined ahead of it. The name is a writable array because argv takes plain char
// pointers.
int argc = 1;
char name[] = "RacerUIShellHostTests";
char* argv[] = {name, nullptr};
// Posted events need an application object. As a global it exists before any test runs.
QCoreApplication application(argc, argv);

// Writes each request into a log owned by the caller, which must outlive this object because only
// a reference is kept.
class ScriptedSpeech final : public RacerSpeechOutput {
public:
    explicit ScriptedSpeech(Calls& log) : log_(log) {}
    void speak(const std::string& text, bool lively) override { log_.push_back("speak " + text + (lively ? " lively" : " calm")); }
    void stop() override { log_.push_back("stop"); }
    // Plays the part of the speech engine telling the host that speech began or ended.
    void hear(bool speaking) const { report(speaking); }

private:
    Calls& log_;
};

// The host owns the audio and the speech, and the plain pointers only look in. They are taken
// before the moves, which leave the unique pointers empty, and are good for as long as the host
// lives. The speech log is declared before the host, so it is destroyed after the speech that
// writes to it.
struct Host {
    explicit Host(bool silenced = false) {
        auto recording = std::make_unique<RecordingAudio>(silenced);
        audio = recording.get();
        auto scripted = std::make_unique<ScriptedSpeech>(speechCalls);
        speech = scripted.get();
        host = std::make_unique<RacerSoundHost>(RavuzUzov::RacerTheme::street, std::move(recording), std::move(scripted));
    }
    // Runs the main-thread work the host queued (the preload).
    Calls drain() {
        QCoreApplication::sendPostedEvents();
        // Hands out the log and leaves it empty, so each call returns only what happened since the
        // last one. The speech log is not touched.
        return std::exchange(audio->calls, {});
    }

    Calls speechCalls;
    RecordingAudio* audio = nullptr;
    ScriptedSpeech* speech = nullptr;
    std::unique_ptr<RacerSoundHost> host;
};

RacerStorage::ProfileSettings settings(bool sound, bool music, bool effects) {
    RacerStorage::ProfileSettings out;
    out.soundEnabled = sound;
    out.musicEnabled = music;
    out.effectsEnabled = effects;
    return out;
}

// The two levels are sent even when sound is off, so the mute alone silences them. Speech stops
// whenever sound is off or there is no racer. The preload needs sound and effects both: either one
// alone leaves the cues unloaded.
TEST(SoundHost, PreferencesSetMuteLevelsAndPreload) {
    struct Case {
        const char* name;
        std::optional<RacerStorage::ProfileSettings> settings;
        Calls audio;
        bool speechStopped;
        bool preloaded;
    };
    const Case cases[] = {
        {"sound off, music on", settings(false, true, false),
         {"setMuted true", "setMusicVolume 1", "setEffectsVolume 0"}, true, false},
        {"sound off, effects on", settings(false, false, true),
         {"setMuted true", "setMusicVolume 0", "setEffectsVolume 1"}, true, false},
        {"everything on", settings(true, true, true),
         {"setMuted false", "setMusicVolume 1", "setEffectsVolume 1", "preloadCues"}, false, true},
        {"effects off", settings(true, true, false),
         {"setMuted false", "setMusicVolume 1", "setEffectsVolume 0"}, false, false},
        {"no racer", std::nullopt, {"setMuted true"}, true, false},
    };
    for (const Case& c : cases) {
        // A new host for each case, because the cues are preloaded once per host and a shared one
        // would hide the later cases.
        Host h;
        h.host->applyPreferences(c.settings);
        EXPECT_EQ(h.drain(), c.audio) << c.name;
        EXPECT_EQ(h.speechCalls, c.speechStopped ? Calls{"stop"} : Calls{}) << c.name;
        EXPECT_EQ(h.host->cuesPreloaded(), c.preloaded) << c.name;
    }
}

TEST(SoundHost, CuesArePreloadedOnceEverAndNeverWithSilencedAudio) {
    Host h;
    h.host->applyPreferences(settings(true, true, true));
    // The preload waits for a later turn of the main loop.
    EXPECT_EQ(h.audio->calls, (Calls{"setMuted false", "setMusicVolume 1", "setEffectsVolume 1"}));
    EXPECT_EQ(h.drain().back(), "preloadCues");
    // Sound goes off and on again, which would ask for a preload if the host did not remember the
    // first.
    h.host->applyPreferences(settings(false, true, true));
    h.host->applyPreferences(settings(true, true, true));
    for (const auto& call : h.drain()) EXPECT_NE(call, "preloadCues");

    Host silenced(true);
    silenced.host->applyPreferences(settings(true, true, true));
    // Silenced audio counts as preloaded although no such call reached it, so there is nothing
    // left to wait for.
    EXPECT_TRUE(silenced.host->cuesPreloaded());
    for (const auto& call : silenced.drain()) EXPECT_NE(call, "preloadCues");
}

TEST(SoundHost, EmptySettingsLeaveTheLevelsAlone) {
    Host h;
    h.host->applyPreferences(settings(true, false, true));
    // Throws away the calls of the first settings, so the next comparison sees only what the empty
    // ones send: a mute, with no music or effects level.
    h.drain();
    h.host->applyPreferences(std::nullopt);
    EXPECT_EQ(h.drain(), (Calls{"setMuted true"}));
    EXPECT_TRUE(h.audio->isMuted());
}

// Speech stops when the route changes away from result or preview, whatever comes next. The music
// follows the new route, and a false playsMusic turns it to none, as for race and stickers here.
TEST(SoundHost, RoutesChooseMusicAndLeavingResultOrPreviewStopsSpeech) {
    struct Step {
        RacerRoute route;
        bool playsMusic;
        const char* music;
        bool stopsSpeech;
    };
    const Step steps[] = {
        {RacerRoute::result, true, "setMusic none 0.6", false},  // the first route never stops speech
        {RacerRoute::home, true, "setMusic practice 0.6", true},
        {RacerRoute::race, true, "setMusic race 0.6", false},
        {RacerRoute::result, true, "setMusic none 0.6", false},
        {RacerRoute::result, true, "setMusic none 0.6", false},  // the same route asks again
        {RacerRoute::preview, true, "setMusic practice 0.6", true},
        {RacerRoute::race, false, "setMusic none 0.6", true},
        {RacerRoute::adult, true, "setMusic none 0.6", false},
        {RacerRoute::garage, true, "setMusic practice 0.6", false},
        {RacerRoute::stickers, false, "setMusic none 0.6", false},
        {RacerRoute::trophies, true, "setMusic practice 0.6", false},
    };
    // One host walks through all the steps, since whether speech stops depends on the route
    // before. Moving or removing a step changes what the one after it should expect.
    Host h;
    for (const Step& step : steps) {
        const std::string label(racerRouteRaw(step.route));
        // drain empties only the audio log, so a stop from an earlier step would otherwise be
        // counted again.
        h.speechCalls.clear();
        h.host->showRoute(step.route, step.playsMusic);
        EXPECT_EQ(h.drain(), Calls{step.music}) << label;
        EXPECT_EQ(h.speechCalls, step.stopsSpeech ? Calls{"stop"} : Calls{}) << label;
        EXPECT_EQ(h.host->shownRoute(), step.route);
    }
}

TEST(SoundHost, SpeechDucksOncePerChangeOfWhatIsHeard) {
    Host h;
    // Of the six reports three are changes: the first true begins a duck, the following false ends
    // it, and the last true begins another. The opening false and the repeats do nothing, which
    // keeps begin and end in pairs.
    for (bool speaking : {false, true, true, false, false, true}) h.speech->hear(speaking);
    EXPECT_EQ(h.drain(), (Calls{"beginSpeechDuck", "endSpeechDuck", "beginSpeechDuck"}));
    EXPECT_TRUE(h.host->speechDucked());
}

TEST(SoundHost, SilencedAudioGetsSilentSpeechThatNeverDucks) {
    auto recording = std::make_unique<RecordingAudio>(true);
    // The reference stays good after the move, because only the ownership passes to the host and
    // the object stays where it is.
    RecordingAudio& audio = *recording;
    // No speech output is given, so the host picks its own, and for silenced audio that is the
    // silent one.
    RacerSoundHost host(RavuzUzov::RacerTheme::street, std::move(recording));
    ASSERT_NE(dynamic_cast<SilentSpeech*>(&host.speech()), nullptr);
    host.speech().speak("Seven plus five", false);
    host.speech().stop();
    // Runs queued work before the check, so a call that was merely postponed would be seen too.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(audio.calls.empty());
    EXPECT_FALSE(host.speechDucked());
}

TEST(SoundHost, TheDefaultAudioIsSilencedUnderTheTestHarness) {
    ::setenv("RACER_UNDER_TESTS", "1", 1);
    // Built after the variable is set, so the host finds it whenever it looks. The variable stays
    // set for the rest of the process.
    RacerSoundHost host(RavuzUzov::RacerTheme::space);
    EXPECT_TRUE(host.audio().isSilenced());
    EXPECT_NE(dynamic_cast<SilentSpeech*>(&host.speech()), nullptr);
}

}  // namespace
}  // namespace RacerUI
