// The mixer rendered offline: every behaviour is measured in the rendered samples.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "RacerRendering/RacerAudio/PeakLimiter.h"
#include "RacerRendering/RacerAudio/RacerMixer.h"
#include "RacerRendering/RacerAudio/RacerPcmBuffer.h"

namespace RacerRendering {
namespace {

RacerPcmBufferPtr mono(std::vector<float> samples) { return RacerPcmBuffer::make(effectAudioFormat, std::move(samples)); }

// The wave starts at phase zero and assumes 48,000 frames a second. A buffer loops without a seam
// only if frequency * frames / 48000 is whole: 80 Hz over 4,800 frames gives 8 cycles.
RacerPcmBufferPtr sine(double frequency, float amplitude, std::size_t frames) {
    std::vector<float> out(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        out[i] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / 48000.0));
    }
    return mono(std::move(out));
}

// The helpers only stage commands. Nothing they stage is committed until render() runs, so
// everything between two render() calls goes to the mixer as one batch.
class MixerTest : public ::testing::Test {
protected:
    explicit MixerTest(AudioFormat music = standardMusicFormat) : mixer_(music) {}

    // A failed ASSERT in a helper returns from the helper alone: the test is marked failed, but
    // its body carries on.
    void send(MixerCommand command) { ASSERT_TRUE(mixer_.stage(command)); }
    void gain(MixerGain which, float value) {
        MixerCommand c;
        c.kind = MixerCommand::Kind::setGain;
        c.target = static_cast<std::uint8_t>(which);
        c.value = value;
        send(c);
    }
    // The command holds just a view and a raw owner pointer, so the buffer goes into kept_ before
    // the command is staged. The same pointer comes back as the owner in the released notice.
    void voice(std::size_t index, const RacerPcmBufferPtr& buffer, float level = 1.0f, std::uint32_t delay = 0) {
        kept_.push_back(buffer);
        MixerCommand c;
        c.kind = MixerCommand::Kind::playVoice;
        c.target = static_cast<std::uint8_t>(index);
        c.value = level;
        c.delayFrames = delay;
        c.view = buffer->view();
        c.owner = buffer.get();
        send(c);
    }
    // Starting a loop takes three commands: the source, its rate, and the gain of its loop mixer,
    // which then glides up over the first period. Tests that measure exact levels or steps have to
    // look past that glide.
    void loop(MixerLoop which, const RacerPcmBufferPtr& buffer, float rate) {
        kept_.push_back(buffer);
        MixerCommand c;
        c.kind = MixerCommand::Kind::startLoop;
        c.target = static_cast<std::uint8_t>(which);
        c.view = buffer->view();
        c.owner = buffer.get();
        send(c);
        // A fresh command keeps the view and owner of the start command out of the rate command.
        c = MixerCommand{};
        c.kind = MixerCommand::Kind::setRate;
        c.target = static_cast<std::uint8_t>(which);
        c.value = rate;
        send(c);
        gain(which == MixerLoop::player ? MixerGain::playerLoopMixer : MixerGain::rivalLoopMixer, 1.0f);
    }
    // Queueing does not start the player; the tests follow it with startMusic(). The id returns in
    // the segmentConsumed notice, which tells two queued copies of one buffer apart.
    void music(std::size_t player, const RacerPcmBufferPtr& buffer, std::uint64_t id) {
        kept_.push_back(buffer);
        MixerCommand c;
        c.kind = MixerCommand::Kind::queueMusic;
        c.target = static_cast<std::uint8_t>(player);
        c.view = buffer->view();
        c.owner = buffer.get();
        c.id = id;
        send(c);
    }
    void startMusic(std::size_t player) {
        MixerCommand c;
        c.kind = MixerCommand::Kind::startMusic;
        c.target = static_cast<std::uint8_t>(player);
        send(c);
    }
    // Renders in 10 ms periods, as the output does.
    std::vector<float> render(std::uint32_t frames) {
        // One commit covers the whole call, so the staged commands all take effect at its first
        // period and not at later ones.
        mixer_.commit();
        std::vector<float> out(2 * static_cast<std::size_t>(frames));
        for (std::uint32_t at = 0; at < frames; at += RacerMixer::periodFrames) {
            // The output is interleaved stereo, so frame `at` begins at sample 2 * at. The minimum
            // shortens the last period: render(123) makes a single call for 123 frames.
            mixer_.render(out.data() + 2 * at, std::min(RacerMixer::periodFrames, frames - at));
        }
        return out;
    }
    // Reading drains the queue, so a second call returns only notices posted since the first.
    std::vector<MixerNotice> notices() {
        std::vector<MixerNotice> out;
        for (MixerNotice n; mixer_.popNotice(n);) out.push_back(n);
        return out;
    }
    std::uint32_t latency() const { return mixer_.latencyFrames(); }

    RacerMixer mixer_;
    // The mixer reads sources in place: the test keeps every one alive, as the graph does.
    std::vector<RacerPcmBufferPtr> kept_;
};

float peak(const std::vector<float>& stereo, int channel) {
    float p = 0;
    for (std::size_t i = static_cast<std::size_t>(channel); i < stereo.size(); i += 2) p = std::max(p, std::fabs(stereo[i]));
    return p;
}

TEST_F(MixerTest, ACueKeepsItsPeakOnBothChannelsAndBusGainsScaleExactly) {
    // At 48 frames per cycle the crests fall on frame 12 and the troughs on frame 36. Both are
    // even, so peak(), which reads every second sample, still finds them in this mono buffer.
    const auto cue = sine(1000, 0.5f, 4800);
    voice(0, cue);
    auto out = render(9600);
    EXPECT_FLOAT_EQ(peak(out, 0), peak(std::vector<float>(cue->samples().begin(), cue->samples().end()), 0));
    EXPECT_EQ(peak(out, 0), peak(out, 1));
    // The output is the cue itself, delayed by the limiter's look-ahead.
    for (std::size_t i = 0; i < 4800; ++i) ASSERT_EQ(out[2 * (i + latency())], cue->samples()[i]);

    // Effects bus at 0.5 and a duck of 0.3548134: every sample scales by exactly that product.
    gain(MixerGain::effectsBus, 0.5f * 0.3548134f);
    // Without this render the cue would start during the glide, and its first frames would not
    // match the product below.
    render(960);  // the gain glides to its target across one period
    voice(3, cue);
    out = render(9600);
    for (std::size_t i = 0; i < 4800; ++i) ASSERT_EQ(out[2 * (i + latency()) + 1], cue->samples()[i] * (0.5f * 0.3548134f));
}

// The source is a constant 0.5, so any difference between neighbouring output frames comes from
// the gain alone.
TEST_F(MixerTest, VolumeChangesGlideAcrossOnePeriod) {
    loop(MixerLoop::player, mono(std::vector<float>(4800, 0.5f)), 1.0f);
    render(4800);
    gain(MixerGain::playerLoopMixer, 0.0f);
    const auto out = render(4800);
    // Within the period after the change the level falls step by step, never jumping.
    float largest = 0;
    for (std::size_t i = 2; i < out.size(); i += 2) largest = std::max(largest, std::fabs(out[i] - out[i - 2]));
    // A linear glide over 480 frames moves 0.5 / 480, about 0.00104, per frame. The bound of
    // 0.00125 leaves room for rounding but fails on a jump.
    EXPECT_LT(largest, 0.5f / 400);
    // The glide ends one period into this render and the limiter delays everything by its latency;
    // ten more frames clear the boundary.
    EXPECT_EQ(out[2 * (latency() + RacerMixer::periodFrames + 10)], 0.0f);
}

TEST_F(MixerTest, CoinHitsStartedInOneTurnKeepTheirExactSpacing) {
    const auto click = mono({0.5f, 0, 0, 0});
    // Started mid-period: they still land on one boundary, 3,360 frames apart.
    render(123);
    // All three are staged before one render, so their delays count from the same boundary. 3,360
    // frames are 70 ms.
    voice(0, click, 1.0f, 0);
    voice(1, click, 0.7943282f, 3'360);
    voice(2, click, 0.63095737f, 6'720);
    const auto out = render(9'600);
    std::vector<std::size_t> starts;
    // Each click has a single nonzero sample, so every nonzero output frame marks the start of one
    // click.
    for (std::size_t i = 0; i < out.size() / 2; ++i) {
        if (out[2 * i] != 0) starts.push_back(i);
    }
    // This has to be an ASSERT, because the lines below index starts[1] and starts[2].
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[1] - starts[0], 3'360u);
    EXPECT_EQ(starts[2] - starts[1], 3'360u);
    EXPECT_EQ(out[2 * starts[1]], 0.5f * 0.7943282f);
}

TEST_F(MixerTest, EightFullScaleVoicesAndMusicStayUnderTheCeiling) {
    const float ceiling = PeakLimiter::defaultCeiling;
    // The pitches differ, from 200 Hz in steps of 37 Hz, so the voices drift in and out of phase
    // and load the limiter unevenly.
    for (std::size_t v = 0; v < RacerMixer::voiceCount; ++v) voice(v, sine(200.0 + 37.0 * v, 1.0f, 48'000));
    std::vector<float> loud(2 * 48'000);
    // Dividing i by 2 gives the frame, so both channels carry the same full-scale square wave: 48
    // frames up and 48 down, or 500 Hz.
    for (std::size_t i = 0; i < loud.size(); ++i) loud[i] = (i / 2) % 96 < 48 ? 1.0f : -1.0f;
    const auto track = RacerPcmBuffer::make(standardMusicFormat, loud);
    music(0, track, 0);
    startMusic(0);
    loop(MixerLoop::rival, sine(80, 1.0f, 4800), 1.45f);
    const auto out = render(48'000);
    for (float s : out) ASSERT_LE(std::fabs(s), ceiling);
    // The ceiling check alone would also pass on silence, so this sets a lower bound.
    EXPECT_GT(peak(out, 0), 0.85f);  // limited, not silenced
}

TEST(PeakLimiterTest, ASignalBelowTheCeilingPassesAtUnityGain) {
    PeakLimiter limiter(48'000);
    std::vector<float> in(2 * 9'600);
    // The amplitude of 0.89 is just below the 0.891 that the next test uses as its bound, so the
    // limiter has no reason to act.
    for (std::size_t i = 0; i < in.size(); ++i) in[i] = 0.89f * static_cast<float>(std::sin(0.01 * static_cast<double>(i / 2)));
    auto out = in;
    limiter.process(out.data(), 9'600);
    // Latency is counted in frames and the index in samples, hence the factor 2. The last frames
    // of the input are still inside the limiter when the call ends, so the loop stops before them.
    for (std::size_t i = 0; i + 2 * limiter.latencyFrames() < in.size(); ++i) {
        ASSERT_EQ(out[i + 2 * limiter.latencyFrames()], in[i]);
    }
}

TEST(PeakLimiterTest, APeakIsPulledUnderTheCeilingAheadOfTimeAndReleasedSlowly) {
    PeakLimiter limiter(48'000);
    EXPECT_EQ(limiter.latencyFrames(), 240u);
    std::vector<float> x(2 * 48'000, 0.5f);
    // With 240 frames of latency (5 ms), input frame 1,000 leaves at frame 1,240. To bring 4.0
    // down to 0.891 the gain must fall to about 0.22.
    x[2 * 1'000] = x[2 * 1'000 + 1] = 4.0f;  // one sample far over the top
    limiter.process(x.data(), 48'000);
    EXPECT_LE(x[2 * 1'240], 0.891f);
    EXPECT_LT(x[2 * 1'239], 0.5f);  // the gain came down before the peak arrived
    EXPECT_LT(x[2 * 3'000], 0.5f);  // and is still on its way back 40 ms later
    // Almost a second after the peak, the gain is back near unity.
    EXPECT_NEAR(x[2 * 47'000], 0.5f, 1e-3f);
}

// The left channel's frequency in Hz from its upward zero crossings in [from, to), each
// placed between its two frames by linear interpolation.
double frequency(const std::vector<float>& stereo, std::size_t from, std::size_t to) {
    double first = -1;
    double last = -1;
    int count = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        const float a = stereo[2 * (i - 1)];
        const float b = stereo[2 * i];
        // The strict test on one side counts a sample of exactly zero once, and it keeps a - b
        // below zero, so the division is always defined.
        if (a < 0 && b >= 0) {
            // With a = -0.1 and b = 0.3 the quotient is 0.25, which puts the crossing a quarter of
            // a frame after i - 1.
            const double at = static_cast<double>(i - 1) + a / (a - b);
            if (first < 0) first = at;
            last = at;
            ++count;
        }
    }
    // n crossings enclose n - 1 cycles. Three crossings spaced 480 frames apart give 2 / 960 *
    // 48,000 = 100 Hz; fewer than two enclose no cycle and give 0.
    return count < 2 ? 0 : (count - 1) / (last - first) * 48'000.0;
}

TEST_F(MixerTest, ARateOf145RaisesTheZeroCrossingRateBy145) {
    loop(MixerLoop::player, sine(100, 0.5f, 48'000), 1.0f);
    auto out = render(48'000);
    const double normal = frequency(out, 1'000, 47'000);
    // This replaces the loop that is still playing. At 1.45 the buffer runs out after about 33,100
    // output frames, so the measured window includes a seam; 100 whole cycles keep it from
    // disturbing the count.
    loop(MixerLoop::player, sine(100, 0.5f, 48'000), 1.45f);
    out = render(48'000);
    const double raised = frequency(out, 1'000, 47'000);
    EXPECT_NEAR(normal, 100.0, 0.01);
    EXPECT_NEAR(raised / normal, 1.45, 0.001);
}

TEST_F(MixerTest, ALoopHasNoClickAtItsSeam) {
    // 300 Hz over 0.1 s: whole cycles, so the loop is seamless when its ends meet exactly.
    loop(MixerLoop::player, sine(300, 0.5f, 4'800), 1.1f);
    const auto out = render(19'200);
    // This is the steepest slope of the sine, amplitude times phase advance per frame: about
    // 0.0216 at 330 Hz. A seam comes round about every 4,364 frames, so a click there would exceed
    // it; the 2% is tolerance.
    const float step = static_cast<float>(0.5 * 2 * std::numbers::pi * 300 * 1.1 / 48'000);
    // (After the first period, while the loop mixer was still rising to its level.)
    for (std::size_t i = latency() + RacerMixer::periodFrames + 1; i < out.size() / 2; ++i) ASSERT_LE(std::fabs(out[2 * i] - out[2 * i - 2]), step * 1.02f) << i;
}

TEST_F(MixerTest, MusicSegmentsPlayBackToBackAndReportWhenConsumed) {
    std::vector<float> ramp(2 * 1'000);
    // Each frame has its own value, so a sample read from the output tells which source frame it
    // came from. The top value stays below 0.5, out of the limiter's reach.
    for (std::size_t i = 0; i < 1'000; ++i) ramp[2 * i] = ramp[2 * i + 1] = static_cast<float>(i) / 2'000.0f;
    const auto segment = RacerPcmBuffer::make(standardMusicFormat, ramp);
    music(1, segment, 7);
    music(1, segment, 8);
    startMusic(1);
    // The two segments need 2,000 frames; the extra 400 leave room for the latency.
    const auto out = render(2'400);
    // The second copy follows the first without a gap: frame 1,000 starts again at 0.
    EXPECT_EQ(out[2 * (latency() + 999)], 999.0f / 2'000.0f);
    EXPECT_EQ(out[2 * (latency() + 1'000)], 0.0f);
    EXPECT_EQ(out[2 * (latency() + 1'001)], 1.0f / 2'000.0f);
    std::vector<std::uint64_t> consumed;
    int released = 0;
    for (const auto& n : notices()) {
        if (n.kind == MixerNotice::Kind::segmentConsumed) {
            EXPECT_EQ(n.target, 1);
            consumed.push_back(n.id);
        }
        if (n.kind == MixerNotice::Kind::released) {
            EXPECT_EQ(n.owner, segment.get());
            ++released;
        }
    }
    EXPECT_EQ(consumed, (std::vector<std::uint64_t>{7, 8}));
    // One buffer was queued twice, and each queueing is released separately.
    EXPECT_EQ(released, 2);
}

class MonoMusicTest : public MixerTest {
protected:
    // This replaces the default music format, so the mixer has to convert both the rate and the
    // channel count.
    MonoMusicTest() : MixerTest(AudioFormat{44'100, 1}) {}
};

TEST_F(MonoMusicTest, MusicOfAnotherRateIsResampledAndMonoReachesBothChannels) {
    std::vector<float> tone(44'100);
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.4f * static_cast<float>(std::sin(2 * std::numbers::pi * 441 * static_cast<double>(i) / 44'100.0));
    const auto track = RacerPcmBuffer::make(AudioFormat{44'100, 1}, tone);
    music(0, track, 1);
    startMusic(0);
    const auto out = render(48'000);
    // Played without resampling, the tone would come out at 441 * 48,000 / 44,100 = 480 Hz.
    EXPECT_NEAR(frequency(out, 2'000, 46'000), 441.0, 0.05);
    for (std::size_t i = 0; i < out.size(); i += 2) ASSERT_EQ(out[i], out[i + 1]);
}

TEST_F(MixerTest, StoppingHandsEverySourceBack) {
    const auto a = sine(300, 0.5f, 48'000);
    const auto b = sine(300, 0.5f, 48'000);
    voice(0, a);
    // It takes the same voice slot, so a is handed back although nobody stopped it explicitly.
    voice(0, b);  // cuts a
    loop(MixerLoop::rival, a, 1.0f);
    render(480);
    MixerCommand stop;
    stop.kind = MixerCommand::Kind::stopVoice;
    stop.target = 0;
    send(stop);
    stop.kind = MixerCommand::Kind::stopLoop;
    stop.target = static_cast<std::uint8_t>(MixerLoop::rival);
    send(stop);
    render(480);
    std::vector<const void*> released;
    for (const auto& n : notices()) {
        if (n.kind == MixerNotice::Kind::released) released.push_back(n.owner);
    }
    // The order matters: a when b cut it, b from stopVoice, then a again from stopLoop. A source
    // used in two places is released once for each.
    EXPECT_EQ(released, (std::vector<const void*>{a.get(), b.get(), a.get()}));
}

TEST_F(MixerTest, SpeechPlaysOutsideTheBusesAndAStopCutsItAtOnce) {
    // With both buses at zero, whatever is heard cannot have passed through them.
    gain(MixerGain::musicBus, 0);
    gain(MixerGain::effectsBus, 0);
    MixerCommand start;
    start.kind = MixerCommand::Kind::startSpeech;
    start.id = 1;
    send(start);
    SpeechBlock block;
    // The blocks carry the id of the started utterance, and the stop below names the same one.
    block.utterance = 1;
    block.count = SpeechBlock::capacity;
    block.samples.fill(0.25f);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(mixer_.speechBlocks().push(block));
    auto out = render(960);
    EXPECT_EQ(out[2 * (latency() + 10)], 0.25f);
    MixerCommand stop;
    stop.kind = MixerCommand::Kind::stopSpeech;
    stop.id = 1;
    send(stop);
    out = render(960);
    // The first latency frames may still hold speech that was already in the limiter's delay, so
    // the check begins after them.
    for (std::size_t i = 2 * latency(); i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f);
    EXPECT_TRUE(mixer_.speechBlocks().empty());
    const auto n = notices();
    // front() on an empty vector is undefined, so the test has to end here if there is no notice.
    ASSERT_FALSE(n.empty());
    EXPECT_EQ(n.front().kind, MixerNotice::Kind::speechHeard);
}

}  // namespace
}  // namespace RacerRendering
