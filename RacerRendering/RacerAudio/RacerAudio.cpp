/*
 * Decides what is heard at each moment: it fetches or synthesizes buffers for cues, horns, engines
 * and music and sends commands to a graph. A sound passes a guard, gets its buffer, then asks
 * activeGraph for the graph, which is built and started on first need. Fades live in a map of
 * ramps that applyMix multiplies with the levels, repeated by a timer while a fade runs. The
 * wanted track is stored apart from the playing one, so music stopped by mute or inactivity can
 * return. prepareEngineSounds must come before updateEngineSounds.
 */
#include "RacerRendering/RacerAudio/RacerAudio.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

#include "RacerRendering/RacerAudio/RacerAudioCatalog.h"
#include "RacerRendering/RacerAudio/RacerEngineMapping.h"
#include "RacerRendering/RacerAudio/RacerSynth.h"
#include "RacerRendering/RacerAudio/RacerSpeechVoice.h"
#include "RacerRendering/RacerAudio/WavFile.h"

namespace RacerRendering {

using RavuzUzov::EngineSound;
using RavuzUzov::HornSound;

namespace {

using Key = RacerAudio::RampKey;
constexpr Key kMusicDuck{Key::Kind::musicDuck, 0};
constexpr Key kEffectsDuck{Key::Kind::effectsDuck, 0};
constexpr Key kPlayerLoop{Key::Kind::playerLoop, 0};
constexpr Key kRivalLoop{Key::Kind::rivalLoop, 0};

const std::array<std::string, 3> kCoinNames{"shared.cue.coin.1", "shared.cue.coin.2", "shared.cue.coin.3"};

// The base body whose loop voices an engine sound, and its pitch factor on the player's loop.
RacerVehicleBody baseBody(EngineSound sound) { return RacerSynth::recipe(sound).body; }
// With no engine sound chosen the body's loop keeps its own pitch, factor 1.
float pitchFactor(std::optional<EngineSound> sound) { return sound ? RacerSynth::recipe(*sound).rate : 1.0f; }

// Runs the graph's commit when an operation ends, so every command of the operation
// reaches the mixer at one period boundary.
class CommitAtEnd {
public:
    // The pointer is held by reference, not copied as a raw pointer, so a graph that activeGraph
    // builds during the operation is committed too.
    explicit CommitAtEnd(const std::unique_ptr<RacerAudioGraph>& graph) : graph_(graph) {}
    ~CommitAtEnd() {
        if (graph_) graph_->commit();
    }

private:
    const std::unique_ptr<RacerAudioGraph>& graph_;
};

}  // namespace

RacerAudio::RacerAudio(RavuzUzov::RacerTheme theme, RacerAudioResources resources,
                       std::unique_ptr<RacerAudioSessionControlling> session, bool silenced, RacerAudioEnvironment environment)
    : theme_(theme),
      silenced_(silenced),
      resources_(std::move(resources)),
      session_(std::move(session)),
      environment_(std::move(environment)),
      rivalLoopName_(RacerAudioCatalog::engineLoopFile(RacerEngineVoice::rival(), theme_)) {
    // Both ducks start fully open and all players silent. Every key the controller uses is entered
    // here, so later assignments replace values and do not grow the map.
    ramps_[kMusicDuck] = GainRamp{1.0f, 1.0f, 0, 0};
    ramps_[kEffectsDuck] = GainRamp{1.0f, 1.0f, 0, 0};
    ramps_[RampKey::music(0)] = GainRamp{0, 0, 0, 0};
    ramps_[RampKey::music(1)] = GainRamp{0, 0, 0, 0};
    ramps_[kPlayerLoop] = GainRamp{0, 0, 0, 0};
    ramps_[kRivalLoop] = GainRamp{0, 0, 0, 0};
    // Each key is listed at most once, so this capacity is enough and adding a key later does not
    // allocate.
    stopWhenSilent_.reserve(ramps_.size());
    static_assert(std::tuple_size_v<std::remove_cvref_t<decltype(allRacerCues())>> == cueCount);
    for (RacerCue cue : allRacerCues()) cueFiles_[static_cast<std::size_t>(cue)] = RacerAudioCatalog::files(cue, theme_);
    // Minus infinity makes the time since the last play infinite, so the first key tap always
    // passes its interval test.
    lastPlayed_.fill(-std::numeric_limits<double>::infinity());
}

RacerAudio::~RacerAudio() {
    // The hooks go first, so nothing calls back into a controller being taken apart.
    rampTimer_.reset();
    hookTokens_.clear();
}

std::unique_ptr<RacerAudio> makeRacerAudio(RavuzUzov::RacerTheme theme, RacerAudioResources resources,
                                           const std::vector<std::string>& arguments, RacerAudioEnvironment environment) {
    bool silenced = false;
    for (const auto& argument : arguments) {
        if (argument == "-RacerPrototypeMuted" || argument == "-RacerAudioSilent") silenced = true;
    }
    // Only the exact value "1" silences; "0", "true" or an empty value does not.
    if (const char* underTests = std::getenv("RACER_UNDER_TESTS"); underTests && std::string(underTests) == "1") silenced = true;
    return std::make_unique<RacerAudio>(theme, std::move(resources), std::make_unique<SystemAudioSession>(), silenced,
                                        std::move(environment));
}

// ------------------------------------------------------------------ guards and buffers

bool RacerAudio::effectsGuard() const {
    // Callers ask this before they load a buffer or touch the graph, so an inaudible effect costs
    // neither.
    if (silenced_ || levels_.muted || !applicationActive_) return false;
    const float gain = clampedLevel(levels_.effectsVolume) * (levels_.speechDucked ? RacerMixLevels::effectsDuckedGain : 1.0f);
    return gain > 0;
}

bool RacerAudio::hasAudioFiles() const {
    if (silenced_) return false;
    for (const auto& name : RacerAudioCatalog::allFiles(theme_)) {
        if (resources_.fileURL(name)) return true;
    }
    return false;
}

// Reads a file and remembers the outcome either way. A missing or unreadable name goes into
// unavailable_, so buffer() answers null for it from then on without going back to the disk.
RacerPcmBufferPtr RacerAudio::load(const std::string& name) {
    const auto path = resources_.fileURL(name);
    if (!path) {
        unavailable_.insert(name);
        return nullptr;
    }
    try {
        auto decoded = readWavFile(*path, maximumDecodedFrames);
        buffers_[name] = decoded;
        return decoded;
    } catch (const WavError&) {
        unavailable_.insert(name);
        return nullptr;
    }
}

RacerPcmBufferPtr RacerAudio::buffer(const std::string& name) {
    if (auto it = buffers_.find(name); it != buffers_.end()) return it->second;
    if (unavailable_.count(name)) return nullptr;
    return load(name);
}

RacerPcmBufferPtr RacerAudio::cueBuffer(RacerCue cue) {
    const auto& names = cueFiles_[static_cast<std::size_t>(cue)];
    // The rotation is shared with playCoinBurst, so single coins and bursts carry on from one
    // another. With three names, index 4 picks 4 % 3 = 1, the second file. Cues with a single file
    // leave the index alone.
    const std::string& name = names[coinIndex_ % names.size()];
    if (names.size() > 1) ++coinIndex_;
    return buffer(name);
}

// The cache is keyed by the sound alone, so base matters only until a voice has been made. Callers
// must therefore pass the loop of baseBody(sound), as both do. A null result is not cached and is
// tried again on the next call.
RacerPcmBufferPtr RacerAudio::engineVoiceBuffer(EngineSound sound, const RacerPcmBufferPtr& base) {
    if (auto it = engineLoops_.find(sound); it != engineLoops_.end()) return it->second;
    auto voice = RacerSynth::engineVoice(base, RacerSynth::recipe(sound).cutoff);
    if (voice) engineLoops_[sound] = voice;
    return voice;
}

void RacerAudio::preloadCues() {
    if (silenced_) return;
    for (const auto& names : cueFiles_) {
        for (const auto& name : names) {
            if (!buffers_.count(name) && !unavailable_.count(name)) load(name);
        }
    }
}

// ------------------------------------------------------------------ the graph

void RacerAudio::installApplicationObservers() {
    // The real state is read before the observer is added, because the observer reports only later
    // changes.
    applicationActive_ = environment_.applicationIsActive();
    // Becomes null when the controller is destroyed, so a hook called late does nothing.
    QPointer<RacerAudio> self(this);
    hookTokens_.push_back(environment_.observeApplication([self](bool active) {
        if (!self) return;
        if (active) {
            self->applicationDidBecomeActive();
        } else {
            self->applicationWillResignActive();
        }
    }));
}

// The one way in to a running graph. Null means nothing can be heard now, and callers then drop
// the sound. On first use it adds the observers, builds the graph and makes the timer; later calls
// only start the graph again if it is not running.
RacerAudioGraph* RacerAudio::activeGraph() {
    if (silenced_ || levels_.muted || !applicationActive_) return nullptr;
    if (!observingSystem_) {
        observingSystem_ = true;
        installApplicationObservers();
        // Tested again because adding the observers has just replaced the assumed application
        // state with the real one.
        if (levels_.muted || !applicationActive_) return nullptr;
    }
    if (!graph_) {
        // The first music file that opens sets the format the graph is built with; startMusic
        // later refuses tracks of another format. With no usable file the graph is built without a
        // music format.
        std::optional<AudioFormat> musicFormat;
        for (RacerMusicTrack track : allRacerMusicTracks) {
            const auto path = resources_.fileURL(RacerAudioCatalog::musicFile(track, theme_));
            if (!path) continue;
            try {
                musicFormat = RacerMusicFile::open(*path)->processingFormat();
                break;
            } catch (const WavError&) {
            }
        }
        graph_ = environment_.buildGraph(musicFormat);
        if (!graph_) return nullptr;
        // Commands now wait for an explicit commit, which CommitAtEnd gives when each operation
        // ends.
        graph_->setAutoCommit(false);
        // Notices from the render side arrive as queued calls; the connections end with
        // the controller, so a late notice finds nothing to call.
        connect(graph_.get(), &RacerAudioGraph::segmentConsumed, this, &RacerAudio::musicSegmentConsumed, Qt::QueuedConnection);
        connect(graph_.get(), &RacerAudioGraph::configurationChanged, this, &RacerAudio::engineConfigurationChanged,
                Qt::QueuedConnection);
        // The ramp timer is made once, here, before any fade can need it: a fade that starts
        // mid-race (the engines' fade-in at "Go!", their fade-out at the finish) only starts it.
        if (!rampTimer_) {
            QPointer<RacerAudio> self(this);
            rampTimer_ = environment_.makeTimer(rampInterval, [self] {
                if (self) self->rampTick();
            });
        }
    }
    if (!graph_->isRunning()) {
        session_->activate();
        // The gains are set before the start, so the graph does not begin with levels left from
        // earlier.
        applyMix(now());
        if (!graph_->start()) return nullptr;
    }
    return graph_.get();
}

void RacerAudio::commit() {
    if (graph_) graph_->commit();
}

// Plays a buffer on the first voice that is free at the time given, or else takes over the voice
// that would end soonest. A null buffer or one in another format is dropped silently, since
// nothing here resamples.
void RacerAudio::playBuffer(RacerAudioGraph& graph, const RacerPcmBufferPtr& buffer, double at, double delay, float gain) {
    if (!buffer || buffer->format() != graph.effectFormat()) return;
    std::size_t voice = 0;
    bool free = false;
    for (std::size_t i = 0; i < RacerAudioGraph::voiceCount; ++i) {
        if (graph.voiceEnds[i] <= at) {
            voice = i;
            free = true;
            break;
        }
    }
    if (!free) {
        // Voice 0 is the starting candidate, so the search begins at 1. With ends at 5.2, 5.1 and
        // 5.4 s it settles on voice 1.
        for (std::size_t i = 1; i < RacerAudioGraph::voiceCount; ++i) {
            if (graph.voiceEnds[i] < graph.voiceEnds[voice]) voice = i;
        }
    }
    const double rate = buffer->format().sampleRate;
    std::uint32_t delayFrames = 0;
    // At 48000 Hz a delay of 0.05 s becomes 2400 frames.
    if (delay > 0) delayFrames = static_cast<std::uint32_t>(std::llround(delay * rate));
    graph.playVoice(voice, buffer, clampedLevel(gain), delayFrames);
    // The delay counts as busy time, or a later hit could take a voice that is still waiting to
    // sound. Played at 10 s with a delay of 0.05 s, 24000 frames at 48000 Hz end at 10.55 s.
    graph.voiceEnds[voice] = at + std::max(delay, 0.0) + static_cast<double>(buffer->frameLength()) / rate;
}

// ------------------------------------------------------------------ cues

void RacerAudio::playCue(RacerCue cue) {
    CommitAtEnd commitAtEnd(graph_);
    if (!effectsGuard()) return;
    const double at = now();
    // Key taps are the only cue held to a minimum interval.
    if (cue == RacerCue::keyTap) {
        if (at - lastPlayed_[static_cast<std::size_t>(cue)] < minimumInterval(cue)) return;
    }
    const auto sound = cueBuffer(cue);
    if (!sound) return;
    RacerAudioGraph* graph = activeGraph();
    if (!graph) return;
    // Recorded only once the graph is there, so a tap that could not sound does not block the next
    // one.
    lastPlayed_[static_cast<std::size_t>(cue)] = at;
    playBuffer(*graph, sound, at, 0, 1.0f);
}

void RacerAudio::playCoinBurst(const RacerCoinBurst& burst) {
    CommitAtEnd commitAtEnd(graph_);
    if (!effectsGuard()) return;
    const auto offsets = burst.offsets();
    const auto gains = burst.gains();
    struct Hit {
        RacerPcmBufferPtr buffer;
        double offset;
        float gain;
    };
    // Hits are gathered before the graph is asked for, so a burst with no usable coin file does
    // not start it. The rotation moves on even past a missing file.
    std::vector<Hit> hits;
    for (std::size_t i = 0; i < std::min(offsets.size(), gains.size()); ++i) {
        const std::string& name = kCoinNames[coinIndex_ % kCoinNames.size()];
        ++coinIndex_;
        if (auto sound = buffer(name)) hits.push_back(Hit{sound, offsets[i], gains[i]});
    }
    if (hits.empty()) return;
    RacerAudioGraph* graph = activeGraph();
    if (!graph) return;
    // One clock reading, taken after the graph is up, serves all hits. Time spent building the
    // graph thus does not disturb the spacing between them.
    const double at = now();
    lastPlayed_[static_cast<std::size_t>(RacerCue::coin)] = at;
    for (const auto& hit : hits) playBuffer(*graph, hit.buffer, at, hit.offset, hit.gain);
}

void RacerAudio::playHorn(HornSound horn) {
    CommitAtEnd commitAtEnd(graph_);
    if (!effectsGuard()) return;
    RacerPcmBufferPtr sound;
    if (auto it = hornBuffers_.find(horn); it != hornBuffers_.end()) {
        sound = it->second;
    } else {
        sound = RacerSynth::hornBuffer(horn);
        // A horn is synthesized once and then reused; a failed attempt is not stored.
        if (sound) hornBuffers_[horn] = sound;
    }
    if (!sound) return;
    RacerAudioGraph* graph = activeGraph();
    if (!graph) return;
    playBuffer(*graph, sound, now(), 0, 1.0f);
}

void RacerAudio::playEngineSample(EngineSound engineSound) {
    CommitAtEnd commitAtEnd(graph_);
    if (!effectsGuard()) return;
    const auto base = buffer(RacerAudioCatalog::engineLoopFile(RacerEngineVoice::player(baseBody(engineSound)), theme_));
    if (!base) return;
    const auto voice = engineVoiceBuffer(engineSound, base);
    if (!voice) return;
    RacerAudioGraph* graph = activeGraph();
    if (!graph) return;
    // The sample gives way to the race loops while they run.
    if (enginesRunning_) return;
    // The clip is never longer than the loop it is cut from, so the reads below stay inside the
    // voice.
    const auto length = std::min<std::uint64_t>(voice->frameLength(),
                                                static_cast<std::uint64_t>(voice->format().sampleRate * engineSampleLength));
    const std::uint32_t channels = voice->format().channelCount;
    std::vector<float> clip(static_cast<std::size_t>(length) * channels, 0.0f);
    for (std::uint64_t i = 0; i < length; ++i) {
        // The smallest of the three wins: a rise over 2400 frames, full level, and a fall over the
        // last 9600. Frame 1200 of a long clip gets 0.5, times 0.8 makes 0.4. The ramps avoid
        // clicks where the loop is cut.
        const float fade = std::min({static_cast<float>(i) / 2400.0f, 1.0f, static_cast<float>(length - i) / 9600.0f});
        clip[static_cast<std::size_t>(i) * channels] = voice->sample(static_cast<std::uint32_t>(i), 0) * fade * 0.8f;
    }
    const auto sample = RacerPcmBuffer::make(voice->format(), std::move(clip));
    if (!sample) return;
    playBuffer(*graph, sample, now(), 0, 1.0f);
}

// Asking for the voice starts the graph if need be. The result is null whenever activeGraph gives
// none, so it must be checked on every call.
RacerSpeechVoice* RacerAudio::speechVoice() {
    CommitAtEnd commitAtEnd(graph_);
    RacerAudioGraph* graph = activeGraph();
    return graph ? &graph->speech() : nullptr;
}

// ------------------------------------------------------------------ mix and ramps

float RacerAudio::rampValue(RampKey key, double at, float fallback) const {
    const auto it = ramps_.find(key);
    return it == ramps_.end() ? fallback : it->second.value(at);
}

std::optional<GainRamp> RacerAudio::ramp(RampKey key) const {
    const auto it = ramps_.find(key);
    if (it == ramps_.end()) return std::nullopt;
    return it->second;
}

// Works out every bus and player gain afresh from the ramps and levels, so it can be called at any
// time and in any number. Levels and fades stay separate factors, which lets a volume change
// during a fade without disturbing it: an effects duck at 0.5 with volume 0.8 gives 0.4.
void RacerAudio::applyMix(double at) {
    if (!graph_) return;
    const float mute = levels_.muted ? 0.0f : 1.0f;
    graph_->setMusicBusVolume(rampValue(kMusicDuck, at, 1.0f) * clampedLevel(levels_.musicVolume) * RacerMixLevels::musicCeiling * mute);
    graph_->setEffectsBusVolume(rampValue(kEffectsDuck, at, 1.0f) * clampedLevel(levels_.effectsVolume) * mute);
    graph_->setMusicPlayerVolume(0, rampValue(RampKey::music(0), at, 0.0f));
    graph_->setMusicPlayerVolume(1, rampValue(RampKey::music(1), at, 0.0f));
    graph_->setLoopMixerVolume(MixerLoop::player, playerLoopLevel_ * rampValue(kPlayerLoop, at, 0.0f));
    graph_->setLoopMixerVolume(MixerLoop::rival, rivalCloseness_ * rampValue(kRivalLoop, at, 0.0f));
}

void RacerAudio::rampTo(RampKey key, float target, double duration) {
    const double at = now();
    // Starting from the present value avoids a jump when a fade is reversed. A 2 s fade from 0 to
    // 1 turned round after 0.5 s falls from 0.25.
    const float current = rampValue(key, at, target);
    // A negative duration or one that is not a number becomes 0, which puts the gain at the target
    // at once.
    ramps_[key] = GainRamp{current, target, at, (std::isnan(duration) || duration < 0) ? 0.0 : duration};
    applyMix(at);
    // Needed even for a zero-length ramp, because a player waiting in stopWhenSilent_ is stopped
    // only by a tick.
    if (graph_) ensureRampTimer();
}

void RacerAudio::ensureRampTimer() {
    if (rampTimer_) rampTimer_->start();
}

// Moves the gains on, then stops the players whose fade has ended, and finally stops its own timer
// when nothing is left to do.
void RacerAudio::rampTick() {
    CommitAtEnd commitAtEnd(graph_);
    const double at = now();
    applyMix(at);
    // Runs backwards so that erasing an entry does not shift those still to be visited.
    for (std::size_t i = stopWhenSilent_.size(); i-- > 0;) {
        const RampKey key = stopWhenSilent_[i];
        const auto it = ramps_.find(key);
        if (it != ramps_.end() && it->second.isRunning(at)) continue;
        stopWhenSilent_.erase(stopWhenSilent_.begin() + static_cast<std::ptrdiff_t>(i));
        if (!graph_) continue;
        switch (key.kind) {
            case Key::Kind::music: graph_->stopMusicPlayer(static_cast<std::size_t>(key.node)); break;
            case Key::Kind::playerLoop: graph_->stopLoop(MixerLoop::player); break;
            case Key::Kind::rivalLoop: graph_->stopLoop(MixerLoop::rival); break;
            case Key::Kind::musicDuck:
            case Key::Kind::effectsDuck: break;
        }
    }
    // The timer goes on while a player waits to be stopped or any ramp still changes.
    if (!stopWhenSilent_.empty()) return;
    for (const auto& [key, ramp] : ramps_) {
        if (ramp.isRunning(at)) return;
    }
    if (rampTimer_) rampTimer_->stop();
}

void RacerAudio::beginSpeechDuck() {
    CommitAtEnd commitAtEnd(graph_);
    // Overlapping speech is counted: of two begins only the first lowers the gains, and of two
    // ends only the last raises them.
    if (duckCount_++ != 0) return;
    levels_.speechDucked = true;
    rampTo(kMusicDuck, RacerMixLevels::musicDuckedGain, speechDuckTime);
    rampTo(kEffectsDuck, RacerMixLevels::effectsDuckedGain, speechDuckTime);
}

void RacerAudio::endSpeechDuck() {
    CommitAtEnd commitAtEnd(graph_);
    // An end without a begin is ignored, so the count cannot go below 0 and spoil the next duck.
    if (duckCount_ <= 0) return;
    if (--duckCount_ != 0) return;
    levels_.speechDucked = false;
    rampTo(kMusicDuck, 1.0f, speechDuckTime);
    rampTo(kEffectsDuck, 1.0f, speechDuckTime);
}

// ------------------------------------------------------------------ levels

void RacerAudio::setMuted(bool muted) {
    CommitAtEnd commitAtEnd(graph_);
    if (muted == levels_.muted) return;
    levels_.muted = muted;
    if (muted) {
        // Muting cuts without a fade. wantedMusic_ is kept, which is what lets the track start
        // again below.
        silenceEngines();
        stopMusic();
        if (graph_ && graph_->isRunning()) graph_->pause();
        return;
    }
    applyMix(now());
    // Only music is restarted here; the engine loops come back with the next updateEngineSounds
    // call while racing.
    if (wantedMusic_ && !playingMusic_) startMusic(*wantedMusic_, defaultMusicFade);
}

void RacerAudio::setMusicVolume(float volume) {
    CommitAtEnd commitAtEnd(graph_);
    levels_.musicVolume = clampedLevel(volume);
    applyMix(now());
    // At zero gain the music is stopped rather than played unheard, and raising the volume starts
    // the wanted track again.
    if (levels_.musicGain() <= 0) {
        stopMusic();
    } else if (wantedMusic_ && !playingMusic_) {
        startMusic(*wantedMusic_, defaultMusicFade);
    }
}

void RacerAudio::setEffectsVolume(float volume) {
    CommitAtEnd commitAtEnd(graph_);
    levels_.effectsVolume = clampedLevel(volume);
    applyMix(now());
}

void RacerAudio::stopAll() {
    CommitAtEnd commitAtEnd(graph_);
    // Unlike muting, this forgets the wanted track, so a later unmute or return of the application
    // does not bring it back.
    wantedMusic_.reset();
    silenceEngines();
    stopMusic();
    if (graph_ && graph_->isRunning()) graph_->pause();
}

// ------------------------------------------------------------------ music

void RacerAudio::setMusic(std::optional<RacerMusicTrack> track, double fade) {
    CommitAtEnd commitAtEnd(graph_);
    // Stored even when nothing can play now, so the track can start once sound is allowed.
    wantedMusic_ = track;
    if (silenced_) return;
    // Read before fadeOutMusic, which clears playingMusic_.
    const bool wasPlaying = playingMusic_.has_value();
    // Asking for the track already playing leaves it running instead of starting it over.
    if (playingMusic_ && track && playingMusic_->first == *track) return;
    // The old track fades on its node while the new one starts on the other, which makes a
    // cross-fade. With nothing playing before, the caller's fade is replaced by the default.
    if (playingMusic_) fadeOutMusic(playingMusic_->second, fade);
    if (track) startMusic(*track, wasPlaying ? fade : defaultMusicFade);
}

// Starts a track on the node not used last. Every early return leaves playingMusic_ unset, so a
// later unmute, volume change or activation can try again.
void RacerAudio::startMusic(RacerMusicTrack track, double fade) {
    if (silenced_ || levels_.muted || !applicationActive_ || levels_.musicGain() <= 0) return;
    const auto path = resources_.fileURL(RacerAudioCatalog::musicFile(track, theme_));
    if (!path) return;
    RacerAudioGraph* graph = activeGraph();
    if (!graph) return;
    RacerMusicFilePtr file;
    try {
        file = RacerMusicFile::open(*path);
    } catch (const WavError&) {
        return;
    }
    const AudioFormat& format = file->processingFormat();
    if (format.sampleRate != graph->musicFormat().sampleRate || format.channelCount != graph->musicFormat().channelCount) return;
    const int node = musicNodeCursor_;
    // The cursor alternates 0, 1, 0, so the outgoing track keeps its own node during a cross-fade.
    musicNodeCursor_ = 1 - node;
    // This node may still be fading out from the change before last.
    graph->stopMusicPlayer(static_cast<std::size_t>(node));
    // A new generation makes notices about segments queued earlier count as stale.
    ++musicGeneration_;
    musicFiles_[static_cast<std::size_t>(node)] = file;
    // Two passes are queued, one to play and one waiting. Each consumed notice adds another, so
    // the loop does not run dry while the notice travels.
    scheduleMusicLoop(node, musicGeneration_);
    scheduleMusicLoop(node, musicGeneration_);
    graph->setMusicPlayerVolume(static_cast<std::size_t>(node), 0);
    graph->startMusicPlayer(static_cast<std::size_t>(node));
    // Without this a stop still pending from the node's earlier fade-out would end the new track
    // at the next tick.
    std::erase(stopWhenSilent_, RampKey::music(node));
    ramps_[RampKey::music(node)] = GainRamp{0, 0, 0, 0};
    rampTo(RampKey::music(node), 1.0f, fade);
    playingMusic_ = std::make_pair(track, node);
}

void RacerAudio::fadeOutMusic(int node, double fade) {
    // Cleared at once, not at the end of the fade, so the outgoing track is no longer refilled and
    // another can take its place.
    if (playingMusic_ && playingMusic_->second == node) playingMusic_.reset();
    stopWhenSilentAfterFade(RampKey::music(node));
    rampTo(RampKey::music(node), 0.0f, fade);
}

void RacerAudio::stopMusic() {
    playingMusic_.reset();
    ++musicGeneration_;
    // Both nodes are stopped because one may still be fading out beside the current one.
    for (int node = 0; node < 2; ++node) {
        if (graph_) graph_->stopMusicPlayer(static_cast<std::size_t>(node));
        ramps_[RampKey::music(node)] = GainRamp{0, 0, 0, 0};
        std::erase(stopWhenSilent_, RampKey::music(node));
    }
}

void RacerAudio::scheduleMusicLoop(int node, std::uint64_t generation) {
    const auto& file = musicFiles_[static_cast<std::size_t>(node)];
    // An empty file, or one whose frame count does not fit in 32 bits, is not queued.
    if (!graph_ || !file || file->frames() < 1 || file->frames() > 0xFFFFFFFFull) return;
    graph_->queueMusicSegment(static_cast<std::size_t>(node), file, generation);
}

void RacerAudio::musicSegmentConsumed(int node, quint64 generation) {
    CommitAtEnd commitAtEnd(graph_);
    // Notices arrive late through the event queue. One from a replaced or fading track must not
    // queue its file again, so generation and node both have to match the current track.
    if (generation != musicGeneration_ || !playingMusic_ || playingMusic_->second != node) return;
    scheduleMusicLoop(node, generation);
}

// ------------------------------------------------------------------ engine loops

RacerPcmBufferPtr RacerAudio::playerLoopBuffer() {
    if (!engineSound_) return buffer(bodyLoopName_);
    // An engine sound is made from the loop of its own base body, not of the vehicle's. If that
    // file is missing the vehicle's plain loop is used.
    if (const auto base = buffer(baseLoopName_)) return engineVoiceBuffer(*engineSound_, base);
    return buffer(bodyLoopName_);
}

void RacerAudio::prepareEngineSounds(RacerVehicleBody body, std::optional<EngineSound> sound) {
    // Until this is set updateEngineSounds does nothing.
    engineBody_ = body;
    engineSound_ = sound;
    // The names are made once here, so the per-frame update looks buffers up without
    // building any text.
    bodyLoopName_ = RacerAudioCatalog::engineLoopFile(RacerEngineVoice::player(body), theme_);
    baseLoopName_ = sound ? RacerAudioCatalog::engineLoopFile(RacerEngineVoice::player(baseBody(*sound)), theme_) : std::string();
    if (silenced_) return;
    // What the race's first engine frame needs is made now, before the countdown: the loops'
    // buffers and the graph (built and started when sound may be heard).
    const bool hasLoop = playerLoopBuffer() != nullptr;
    if (!buffer(rivalLoopName_) && !hasLoop) return;
    activeGraph();
}

void RacerAudio::updateEngineSounds(const RaceFrame& frame, bool racing) {
    updateEngineSounds(racing, frame.speed, frame.rivalSpeed, frame.gap());
}

// Called once a frame. It starts the loops on the first audible racing frame, then follows speed
// and gap, and fades the loops out as soon as the race or the sound ends.
void RacerAudio::updateEngineSounds(bool racing, double playerSpeed, double rivalSpeed, double gap) {
    CommitAtEnd commitAtEnd(graph_);
    if (silenced_ || !engineBody_) return;
    if (!racing || levels_.muted || !applicationActive_ || !effectsGuard()) {
        stopEngineSounds();
        return;
    }
    const auto playerLoop = playerLoopBuffer();
    const auto rivalLoop = buffer(rivalLoopName_);
    if (!playerLoop && !rivalLoop) return;
    RacerAudioGraph* graph = activeGraph();
    if (!graph) return;
    const double at = now();
    const float closenessTarget = RacerEngineMapping::rivalLevel(gap);
    if (!enginesRunning_) {
        // Loops from the last race may still be fading out, so they are stopped before the new
        // ones start. One missing loop does not prevent the other from playing.
        graph->stopLoop(MixerLoop::player);
        if (playerLoop && playerLoop->format() == graph->effectFormat()) graph->startLoop(MixerLoop::player, playerLoop);
        graph->stopLoop(MixerLoop::rival);
        if (rivalLoop && rivalLoop->format() == graph->effectFormat()) graph->startLoop(MixerLoop::rival, rivalLoop);
        // Drops the stops left by an earlier fade-out, which would otherwise silence the new loops
        // at a tick.
        std::erase(stopWhenSilent_, kPlayerLoop);
        std::erase(stopWhenSilent_, kRivalLoop);
        ramps_[kPlayerLoop] = GainRamp{0, 1, at, engineFadeIn};
        ramps_[kRivalLoop] = GainRamp{0, 1, at, engineFadeIn};
        enginesRunning_ = true;
        // With no earlier update the first step is 0, so closeness starts exactly at its target
        // instead of gliding from an old value.
        lastEngineUpdate_.reset();
        rivalCloseness_ = closenessTarget;
        ensureRampTimer();
    }
    graph->setVarispeedRate(MixerLoop::player, RacerEngineMapping::rate(playerSpeed) * pitchFactor(engineSound_));
    graph->setVarispeedRate(MixerLoop::rival, RacerEngineMapping::rate(rivalSpeed));
    const double step = lastEngineUpdate_ ? std::max(0.0, at - *lastEngineUpdate_) : 0.0;
    lastEngineUpdate_ = at;
    if (step > 0) {
        // Exponential smoothing makes the result independent of the frame rate for a steady
        // target: two half steps cover as much as one whole step. A step equal to rivalSmoothing
        // covers about 63 % of the distance.
        const auto fraction = static_cast<float>(1.0 - std::exp(-step / rivalSmoothing));
        rivalCloseness_ += (closenessTarget - rivalCloseness_) * fraction;
    }
    playerLoopLevel_ = RacerEngineMapping::level(playerSpeed);
    applyMix(at);
}

void RacerAudio::stopEngineSounds() {
    CommitAtEnd commitAtEnd(graph_);
    // updateEngineSounds calls this on every frame outside the race; without this return each call
    // would start the fade-out again.
    if (!enginesRunning_) return;
    enginesRunning_ = false;
    stopWhenSilentAfterFade(kPlayerLoop);
    stopWhenSilentAfterFade(kRivalLoop);
    rampTo(kPlayerLoop, 0.0f, engineFadeOut);
    rampTo(kRivalLoop, 0.0f, engineFadeOut);
}

void RacerAudio::stopWhenSilentAfterFade(RampKey key) {
    // Keeps each key in the list once, which the capacity reserved in the constructor relies on.
    if (std::find(stopWhenSilent_.begin(), stopWhenSilent_.end(), key) == stopWhenSilent_.end()) {
        stopWhenSilent_.push_back(key);
    }
}

// Cuts the engines at once, for cases where there is no time to fade. It does not commit itself;
// the calling operation does.
void RacerAudio::silenceEngines() {
    enginesRunning_ = false;
    if (graph_) graph_->stopLoopsAndVoices();
    // Zeroed so that the next applyMix does not raise the loop gains again.
    ramps_[kPlayerLoop] = GainRamp{0, 0, 0, 0};
    ramps_[kRivalLoop] = GainRamp{0, 0, 0, 0};
}

// ------------------------------------------------------------------ the surroundings

void RacerAudio::applicationDidBecomeActive() {
    CommitAtEnd commitAtEnd(graph_);
    applicationActive_ = true;
    if (wantedMusic_ && !playingMusic_) startMusic(*wantedMusic_, defaultMusicFade);
}

void RacerAudio::applicationWillResignActive() {
    CommitAtEnd commitAtEnd(graph_);
    // Cleared first, so from here on activeGraph refuses to start anything.
    applicationActive_ = false;
    silenceEngines();
    stopMusic();
    if (graph_) {
        if (graph_->isRunning()) graph_->pause();
        graph_->stop();
    }
    // The session is released after the graph has stopped. The graph itself is kept, and
    // activeGraph activates the session again when it next starts it.
    session_->deactivate();
}

void RacerAudio::engineConfigurationChanged() {
    CommitAtEnd commitAtEnd(graph_);
    // Marks the loops as not running, so the next racing frame starts them afresh with a fade-in.
    enginesRunning_ = false;
    // The graph keeps its players through a change of output: the one playing is stopped
    // here, or it would go on beside the one the track starts again on.
    stopMusic();
    if (graph_) graph_->stopLoopsAndVoices();
    if (applicationActive_ && wantedMusic_) startMusic(*wantedMusic_, defaultMusicFade);
}

}  // namespace RacerRendering
