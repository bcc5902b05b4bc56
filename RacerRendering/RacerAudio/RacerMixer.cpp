/*
 * Mixes music, engine loops, cue voices and speech into interleaved stereo, block by block. A
 * render call first drains the published commands through apply, which changes player state and
 * gain targets but makes no sound, then fills the buses, sums them and ends in the limiter.
 * Sources are borrowed: one that is replaced, stopped or used up goes through release, which sends
 * its owner back as a notice. The music and loop passes share scratch_, so nothing in it outlives
 * the pass that wrote it.
 */
#include "RacerRendering/RacerAudio/RacerMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace RacerRendering {

namespace {

constexpr std::size_t kCommandCapacity = 1024;
// Every source reference comes back once, so the notice ring holds every outstanding
// release even when the controlling thread falls behind.
constexpr std::size_t kNoticeCapacity = 4096;
constexpr std::size_t kSpeechBlocks = 256;  // 2.56 s of speech ahead

// Catmull-Rom cubic through p1 (t = 0) and p2 (t = 1).
inline float cubic(float p0, float p1, float p2, float p3, float t) {
    // The curve can overshoot its points: 0, 1, 1, 0 gives 1.125 at t = 0.5.
    const float a = -0.5f * p0 + 1.5f * p1 - 1.5f * p2 + 0.5f * p3;
    const float b = p0 - 2.5f * p1 + 2.0f * p2 - 0.5f * p3;
    const float c = -0.5f * p0 + 0.5f * p2;
    return ((a * t + b) * t + c) * t + p1;
}

// There is no upper limit here, so a gain above 1 amplifies.
float sanitizedGain(float value) { return std::isfinite(value) && value > 0 ? value : 0.0f; }

}  // namespace

// musicStep_ counts the music frames used per output frame: 44100 Hz gives 0.91875. scratch_ has
// double length because a loop pass keeps its samples and its gains there side by side.
RacerMixer::RacerMixer(AudioFormat musicFormat)
    : musicFormat_(musicFormat),
      musicStep_(musicFormat.sampleRate > 0 ? musicFormat.sampleRate / sampleRate : 1.0),
      commands_(kCommandCapacity),
      notices_(kNoticeCapacity),
      speech_(kSpeechBlocks),
      limiter_(sampleRate),
      musicBus_(2 * maximumRenderFrames),
      effectsBus_(maximumRenderFrames),
      speechBus_(maximumRenderFrames),
      scratch_(2 * maximumRenderFrames),
      musicGain_(maximumRenderFrames),
      effectsGain_(maximumRenderFrames),
      speechGain_(maximumRenderFrames) {
    for (auto& gain : gains_) gain = Gain{1.0f, 1.0f};
    // The loop mixers start silent, so a started loop is not heard until a setGain command raises
    // its mixer.
    gains_[static_cast<std::size_t>(MixerGain::playerLoopMixer)] = Gain{0, 0};
    gains_[static_cast<std::size_t>(MixerGain::rivalLoopMixer)] = Gain{0, 0};
}

// The caller must be done reading the samples, because the notice allows the owner to be freed.
// Clearing the slot makes a second release send nothing.
void RacerMixer::release(Source& source) {
    if (source.owner) notify(MixerNotice{MixerNotice::Kind::released, 0, source.owner, 0});
    source = Source{};
}

void RacerMixer::dropQueue(MusicPlayer& player) {
    for (std::size_t i = 0; i < player.count; ++i) release(player.queue[i]);
    player.count = 0;
    player.position = 0;
    player.phase = 0;
    // Makes the resampler refill its history from the next queue instead of blending in frames of
    // the dropped one.
    player.primed = false;
}

void RacerMixer::apply(const MixerCommand& command) {
    const std::size_t target = command.target;
    switch (command.kind) {
        case MixerCommand::Kind::setGain:
            if (target < gains_.size()) gains_[target].target = sanitizedGain(command.value);
            break;
        case MixerCommand::Kind::setRate:
            // An unusable rate leaves the previous one in force; a usable one is clamped, so 10
            // becomes 4.
            if (target < loops_.size() && std::isfinite(command.value) && command.value > 0) {
                loops_[target].rate = std::clamp(command.value, 0.25f, 4.0f);
            }
            break;
        case MixerCommand::Kind::playVoice: {
            if (target >= voices_.size()) break;
            Voice& voice = voices_[target];
            // Hand back the sound being cut before its slot is overwritten, or its owner would
            // never be returned.
            release(voice.source);
            voice.source = Source{command.view, command.owner, 0};
            voice.wait = command.delayFrames;
            voice.position = 0;
            voice.gain = sanitizedGain(command.value);
            voice.playing = true;
            break;
        }
        case MixerCommand::Kind::stopVoice:
            if (target < voices_.size()) {
                release(voices_[target].source);
                voices_[target].playing = false;
            }
            break;
        case MixerCommand::Kind::queueMusic: {
            Source segment{command.view, command.owner, command.id};
            // A segment that finds no room is returned at once, with a released notice but no
            // consumed notice.
            if (target >= music_.size() || music_[target].count == musicQueueCapacity) {
                release(segment);
                break;
            }
            MusicPlayer& player = music_[target];
            player.queue[player.count++] = segment;
            break;
        }
        case MixerCommand::Kind::startMusic:
            // The queue is left alone, so segments may be queued before or after the start. A
            // player that runs dry stays playing and picks up whatever is queued next.
            if (target < music_.size()) music_[target].playing = true;
            break;
        case MixerCommand::Kind::stopMusic:
            if (target < music_.size()) {
                dropQueue(music_[target]);
                music_[target].playing = false;
            }
            break;
        case MixerCommand::Kind::startLoop:
            if (target < loops_.size()) {
                LoopPlayer& loop = loops_[target];
                // The loop's rate is kept, so a setRate staged before the start still holds.
                release(loop.source);
                loop.source = Source{command.view, command.owner, 0};
                loop.position = 0;
                loop.playing = true;
            }
            break;
        case MixerCommand::Kind::stopLoop:
            if (target < loops_.size()) {
                release(loops_[target].source);
                loops_[target].playing = false;
            }
            break;
        case MixerCommand::Kind::startSpeech:
            speechActive_ = command.id;
            speechHeard_ = false;
            break;
        case MixerCommand::Kind::stopSpeech:
            // The cut mark only rises, so utterance ids must grow and 0 must stay free to mean
            // none. With utterance 6 active, a late stop for 5 leaves 6 playing.
            speechCutThrough_ = std::max(speechCutThrough_, command.id);
            if (speechActive_ <= speechCutThrough_) speechActive_ = 0;
            break;
    }
}

void RacerMixer::rampGain(Gain& gain, float* out, std::uint32_t frames) {
    // The exact comparison works because a finished ramp stores the target itself. The division
    // below needs frames above 0, which the loop in render ensures.
    if (gain.current == gain.target) {
        std::fill(out, out + frames, gain.current);
        return;
    }
    // Level changes glide across the whole period, so they never click.
    const float step = (gain.target - gain.current) / static_cast<float>(frames);
    for (std::uint32_t i = 0; i < frames; ++i) out[i] = gain.current + step * static_cast<float>(i + 1);
    // Written outright so that rounding in the steps cannot leave the last frame beside the
    // target.
    out[frames - 1] = gain.target;
    gain.current = gain.target;
}

// Takes the next frame across segment borders, so queued segments join without a gap. The end is
// checked right after taking a frame, so the notices leave with the last frame and not one call
// later. A segment without frames is released and skipped. Returns false, with a silent frame,
// once the queue is empty.
bool RacerMixer::nextMusicFrame(std::size_t index, std::array<float, 2>& frame) {
    MusicPlayer& player = music_[index];
    while (player.count > 0) {
        Source& head = player.queue[0];
        const bool hasFrame = player.position < head.view.frames;
        if (hasFrame) {
            frame[0] = head.view.sample(player.position, 0);
            frame[1] = head.view.format.channelCount > 1 ? head.view.sample(player.position, 1) : frame[0];
            ++player.position;
        }
        if (player.position >= head.view.frames) {
            // The segment's data is all taken: say so, hand it back, move to the next one.
            if (head.id != 0) {
                notify(MixerNotice{MixerNotice::Kind::segmentConsumed, static_cast<std::uint8_t>(index), nullptr, head.id});
            }
            release(head);
            for (std::size_t i = 1; i < player.count; ++i) player.queue[i - 1] = player.queue[i];
            player.queue[--player.count] = Source{};
            player.position = 0;
        }
        if (hasFrame) return true;
    }
    frame = {0, 0};
    return false;
}

void RacerMixer::renderMusic(std::size_t index, float* bus, std::uint32_t frames) {
    MusicPlayer& player = music_[index];
    float* gain = scratch_.data();
    // The ramp runs even for a stopped player, so its gain has settled by the time it starts.
    // Adding the index relies on music0 and music1 being neighbours in MixerGain.
    rampGain(gains_[static_cast<std::size_t>(MixerGain::music0) + index], gain, frames);
    if (!player.playing) return;
    std::array<float, 2> frame{};
    if (musicStep_ == 1.0) {
        for (std::uint32_t i = 0; i < frames; ++i) {
            // The rest of the bus needs no filling, since render has already zeroed it.
            if (!nextMusicFrame(index, frame)) break;
            bus[2 * i] += frame[0] * gain[i];
            bus[2 * i + 1] += frame[1] * gain[i];
        }
        return;
    }
    // Another rate: stream the frames through a cubic interpolator.
    auto& h = player.history;
    // Output moves between h[1] and h[2], so the first frame goes into h[1] with silence before
    // it. Because h[3] reads ahead, a consumed notice can come slightly before the segment's last
    // frame is heard.
    if (!player.primed) {
        h[0] = {0, 0};
        nextMusicFrame(index, h[1]);
        nextMusicFrame(index, h[2]);
        nextMusicFrame(index, h[3]);
        player.phase = 0;
        player.primed = true;
    }
    for (std::uint32_t i = 0; i < frames; ++i) {
        const auto t = static_cast<float>(player.phase);
        for (int c = 0; c < 2; ++c) bus[2 * i + c] += cubic(h[0][c], h[1][c], h[2][c], h[3][c], t) * gain[i];
        player.phase += musicStep_;
        // With a step of 0.91875 the phase runs 0, 0.91875, then 1.8375, which shifts the history
        // once and leaves 0.8375. A step of 2 shifts twice per output frame.
        while (player.phase >= 1.0) {
            player.phase -= 1.0;
            h[0] = h[1];
            h[1] = h[2];
            h[2] = h[3];
            nextMusicFrame(index, h[3]);
        }
    }
}

void RacerMixer::renderLoop(LoopPlayer& loop, float* mono, std::uint32_t frames) {
    std::fill(mono, mono + frames, 0.0f);
    if (!loop.playing || loop.source.view.empty()) return;
    // The data is read as mono 32-bit floats without looking at the view's encoding, so a loop
    // must be staged in that form. The same holds for voices.
    const auto* x = static_cast<const float*>(loop.source.view.data);
    const std::uint64_t length = loop.source.view.frames;
    const double span = static_cast<double>(length);
    const double rate = loop.rate;
    double position = loop.position;
    for (std::uint32_t i = 0; i < frames; ++i) {
        const auto whole = static_cast<std::uint64_t>(position);
        const auto t = static_cast<float>(position - static_cast<double>(whole));
        float p0, p1, p2, p3;
        // Away from the seam no index needs a modulo. In a loop of 100 frames, position 99.5 takes
        // the other branch and reads frames 98, 99, 0 and 1.
        if (whole >= 1 && whole + 2 < length) {
            p0 = x[whole - 1];
            p1 = x[whole];
            p2 = x[whole + 1];
            p3 = x[whole + 2];
        } else {
            // Near the seam the neighbours wrap around: the loop has no edge.
            p0 = x[(whole + length - 1) % length];
            p1 = x[whole % length];
            p2 = x[(whole + 1) % length];
            p3 = x[(whole + 2) % length];
        }
        mono[i] = cubic(p0, p1, p2, p3, t);
        position += rate;
        // The remainder keeps the fraction, so the pitch holds across the seam. It also covers
        // loops shorter than one step: length 3 at rate 4 goes from 0 to 4 to 1.
        if (position >= span) position = std::fmod(position, span);
    }
    loop.position = position;
}

void RacerMixer::renderVoice(Voice& voice, float* bus, std::uint32_t frames) {
    if (!voice.playing) return;
    // A delay can span blocks: with 480-frame blocks, a wait of 700 silences the first and starts
    // the sound at frame 220 of the second.
    std::uint32_t i = std::min(voice.wait, frames);
    voice.wait -= i;
    const auto* x = static_cast<const float*>(voice.source.view.data);
    const std::uint64_t length = voice.source.view.frames;
    for (; i < frames && voice.position < length; ++i) bus[i] += x[voice.position++] * voice.gain;
    // Testing the wait as well keeps an empty sound in its slot until its delay has passed.
    if (voice.wait == 0 && voice.position >= length) {
        voice.playing = false;
        release(voice.source);
    }
}

void RacerMixer::renderSpeech(float* mono, std::uint32_t frames) {
    std::fill(mono, mono + frames, 0.0f);
    std::uint32_t i = 0;
    while (i < frames) {
        SpeechBlock* block = speech_.front();
        // When blocks run out the rest stays silent, but the utterance remains active and resumes
        // with the next block.
        if (!block) break;
        if (block->utterance <= speechCutThrough_ || (block->utterance < speechActive_)) {
            speech_.popFront();
            speechOffset_ = 0;
            continue;
        }
        // A newer utterance whose start has not been applied yet waits in the ring.
        if (block->utterance != speechActive_) break;
        if (!speechHeard_) {
            speechHeard_ = true;
            notify(MixerNotice{MixerNotice::Kind::speechHeard, 0, nullptr, speechActive_});
        }
        // Limiting the count to the capacity keeps the copy inside the sample array. If a call
        // takes 300 of 480 samples, speechOffset_ lets the next one continue with the other 180.
        const std::uint32_t available = std::min(block->count, SpeechBlock::capacity) - std::min(speechOffset_, block->count);
        const std::uint32_t take = std::min(frames - i, available);
        std::copy_n(block->samples.data() + speechOffset_, take, mono + i);
        i += take;
        speechOffset_ += take;
        if (speechOffset_ >= std::min(block->count, SpeechBlock::capacity)) {
            // Copied first, because the block must not be read after popFront gives its slot back.
            const bool last = block->last;
            const std::uint64_t utterance = block->utterance;
            speech_.popFront();
            speechOffset_ = 0;
            if (last) {
                notify(MixerNotice{MixerNotice::Kind::speechEnded, 0, nullptr, utterance});
                // Any further block tagged with the ended utterance is now discarded instead of
                // blocking the ring.
                speechCutThrough_ = std::max(speechCutThrough_, utterance);
                speechActive_ = 0;
            }
        }
    }
}

void RacerMixer::render(float* stereo, std::uint32_t frames) {
    MixerCommand command;
    while (commands_.pop(command)) apply(command);
    while (frames > 0) {
        // Longer requests are split to fit the buses: 10000 frames become 4096, 4096 and 1808.
        // Commands are applied once, ahead of all pieces.
        const std::uint32_t n = std::min(frames, maximumRenderFrames);
        std::fill_n(musicBus_.data(), 2 * n, 0.0f);
        std::fill_n(effectsBus_.data(), n, 0.0f);
        for (std::size_t m = 0; m < music_.size(); ++m) renderMusic(m, musicBus_.data(), n);
        for (std::size_t l = 0; l < loops_.size(); ++l) {
            float* loopOut = scratch_.data();
            float* loopGain = scratch_.data() + maximumRenderFrames;
            renderLoop(loops_[l], loopOut, n);
            rampGain(gains_[static_cast<std::size_t>(MixerGain::playerLoopMixer) + l], loopGain, n);
            for (std::uint32_t i = 0; i < n; ++i) effectsBus_[i] += loopOut[i] * loopGain[i];
        }
        for (Voice& voice : voices_) renderVoice(voice, effectsBus_.data(), n);
        renderSpeech(speechBus_.data(), n);
        rampGain(gains_[static_cast<std::size_t>(MixerGain::musicBus)], musicGain_.data(), n);
        rampGain(gains_[static_cast<std::size_t>(MixerGain::effectsBus)], effectsGain_.data(), n);
        rampGain(gains_[static_cast<std::size_t>(MixerGain::speech)], speechGain_.data(), n);
        for (std::uint32_t i = 0; i < n; ++i) {
            // Effects and speech are mono and go equally to both sides. Speech has its own gain,
            // so ducking the effects bus does not lower it.
            const float shared = effectsBus_[i] * effectsGain_[i] + speechBus_[i] * speechGain_[i];
            stereo[2 * i] = musicBus_[2 * i] * musicGain_[i] + shared;
            stereo[2 * i + 1] = musicBus_[2 * i + 1] * musicGain_[i] + shared;
        }
        // Last in the chain, since the summed buses can exceed full scale.
        limiter_.process(stereo, n);
        stereo += 2 * n;
        frames -= n;
    }
}

}  // namespace RacerRendering
