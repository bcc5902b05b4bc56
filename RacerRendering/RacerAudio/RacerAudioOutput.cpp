#include "RacerRendering/RacerAudio/RacerAudioOutput.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "RacerRendering/RacerAudio/CatmullRom.h"
#include "RacerRendering/RacerAudio/RacerMixer.h"

namespace RacerRendering {

namespace {

// The timer ticks twice per 10 ms chunk, and the requested sink buffer holds four chunks, which
// covers a late tick.
constexpr int kPumpMilliseconds = 5;
constexpr int kSinkBufferMilliseconds = 40;

}  // namespace

RacerAudioOutput::RacerAudioOutput(RacerMixer& mixer, std::atomic<bool>& noticesPosted)
    : mixer_(mixer), noticesPosted_(noticesPosted), period_(2 * RacerMixer::periodFrames) {
    // Marks the period as used up, so the first pull renders one instead of reading the zeros the
    // vector was filled with.
    periodUsed_ = RacerMixer::periodFrames;
}

RacerAudioOutput::~RacerAudioOutput() { close(); }

void RacerAudioOutput::open(const QAudioDevice& device, bool allowDevice) {
    close();
    if (!timer_) {
        // Created here and not in the constructor, so the timer is made on the output thread,
        // where it must also be started.
        timer_ = new QTimer(this);
        timer_->setTimerType(Qt::PreciseTimer);
        connect(timer_, &QTimer::timeout, this, &RacerAudioOutput::pump);
    }
    deviceRate_ = RacerMixer::sampleRate;
    if (allowDevice && !device.isNull()) {
        QAudioFormat format;
        const int preferred = device.preferredFormat().sampleRate();
        format.setSampleRate(preferred > 0 ? preferred : static_cast<int>(RacerMixer::sampleRate));
        format.setChannelCount(2);
        format.setSampleFormat(QAudioFormat::Float);
        // Float is tried first, then 16-bit. The flag also decides the frame size and conversion
        // in pump, so it has to match the format the sink is opened with.
        floatSamples_ = device.isFormatSupported(format);
        if (!floatSamples_) format.setSampleFormat(QAudioFormat::Int16);
        if (device.isFormatSupported(format)) {
            sink_ = new QAudioSink(device, format, this);
            // bytesForDuration takes microseconds, hence the factor 1000. At 48 kHz in stereo
            // float, 40 ms is 1920 frames or 15360 bytes.
            sink_->setBufferSize(format.bytesForDuration(kSinkBufferMilliseconds * 1000));
            // Without an argument, start returns the device to write into, which the sink owns;
            // io_ must not be used once the sink is gone.
            io_ = sink_->start();
            if (!io_ || sink_->error() != QAudio::NoError) {
                useNullSink();
                emit failed();
            } else {
                deviceRate_ = format.sampleRate();
                // Connected after start, so a failure during opening is handled by the branch
                // above and reported once.
                connect(sink_, &QAudioSink::stateChanged, this, [this](QAudio::State) {
                    // An underrun is only a gap; opening, writing or the device itself failing is not.
                    if (!sink_) return;
                    const QAudio::Error error = sink_->error();
                    if (error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError) {
                        useNullSink();
                        emit failed();
                    }
                });
            }
        } else {
            useNullSink();
        }
    } else {
        useNullSink();
    }
    // The resampler begins from silence, so no frame from an earlier device or rate leaks into the
    // new stream.
    history_ = {};
    phase_ = 0;
    timer_->start(kPumpMilliseconds);
    // Fills the sink at once instead of leaving it empty until the first tick.
    pump();
}

void RacerAudioOutput::close() {
    if (timer_) timer_->stop();
    if (sink_) {
        // Disconnected before stop, because stopping changes the sink's state and would call the
        // handler again.
        sink_->disconnect(this);
        sink_->stop();
        sink_->deleteLater();
    }
    sink_ = nullptr;
    io_ = nullptr;
    pending_.clear();
    pendingOffset_ = 0;
}

void RacerAudioOutput::useNullSink() {
    if (sink_) {
        sink_->disconnect(this);
        sink_->stop();
        // This can run inside the sink's own stateChanged signal, so deletion has to wait for the
        // event loop.
        sink_->deleteLater();
    }
    sink_ = nullptr;
    io_ = nullptr;
    pending_.clear();
    pendingOffset_ = 0;
    deviceRate_ = RacerMixer::sampleRate;
    // Clock and frame count restart together; resetting just one would cause a burst of periods or
    // a long stall.
    clock_.start();
    nullFrames_ = 0;
}

void RacerAudioOutput::renderPeriod() {
    mixer_.render(period_.data(), RacerMixer::periodFrames);
    periodUsed_ = 0;
}

void RacerAudioOutput::produce(std::uint32_t deviceFrames) {
    converted_.resize(static_cast<std::size_t>(deviceFrames) * 2);
    // Mixer frames used per device frame. At 44.1 kHz it is about 1.088, so 441 device frames use
    // up 480 mixer frames; at 96 kHz it is 0.5 and every second device frame pulls a new one.
    const double step = RacerMixer::sampleRate / deviceRate_;
    auto pull = [this](std::array<float, 2>& frame) {
        if (periodUsed_ >= RacerMixer::periodFrames) renderPeriod();
        frame = {period_[2 * periodUsed_], period_[2 * periodUsed_ + 1]};
        ++periodUsed_;
    };
    for (std::uint32_t i = 0; i < deviceFrames; ++i) {
        // Equal rates copy frames straight through, without interpolation or its delay.
        if (step == 1.0) {
            std::array<float, 2> frame{};
            pull(frame);
            converted_[2 * i] = frame[0];
            converted_[2 * i + 1] = frame[1];
            continue;
        }
        const auto t = static_cast<float>(phase_);
        for (int c = 0; c < 2; ++c) {
            converted_[2 * i + c] = catmullRom(history_[0][c], history_[1][c], history_[2][c], history_[3][c], t);
        }
        phase_ += step;
        // A loop, since a step can span several frames: a 16 kHz device has step 3 and pulls three
        // each time.
        while (phase_ >= 1.0) {
            phase_ -= 1.0;
            history_[0] = history_[1];
            history_[1] = history_[2];
            history_[2] = history_[3];
            pull(history_[3]);
        }
    }
}

void RacerAudioOutput::pump() {
    if (!sink_) {
        // The null sink: take exactly as many periods as real time has passed.
        const auto owed = static_cast<std::uint64_t>(clock_.nsecsElapsed()) * 48 / 1'000'000;
        // 10 ms is 10,000,000 ns, which times 48 / 1,000,000 gives 480 frames. After a late tick
        // the loop catches up on each missed period.
        while (nullFrames_ + RacerMixer::periodFrames <= owed) {
            renderPeriod();
            nullFrames_ += RacerMixer::periodFrames;
        }
        announceNotices();
        return;
    }
    const auto frameBytes = static_cast<qsizetype>(floatSamples_ ? 8 : 4);
    const auto deviceFrames = static_cast<std::uint32_t>(std::lround(deviceRate_ / 100.0));
    for (;;) {
        if (pendingOffset_ >= pending_.size()) {
            // Rendering waits until a whole chunk fits, so the mixer does not run ahead of the
            // device.
            if (sink_->bytesFree() < static_cast<qsizetype>(deviceFrames) * frameBytes) break;
            produce(deviceFrames);
            pending_.resize(static_cast<std::size_t>(deviceFrames) * static_cast<std::size_t>(frameBytes));
            if (floatSamples_) {
                std::memcpy(pending_.data(), converted_.data(), pending_.size());
            } else {
                for (std::size_t i = 0; i < converted_.size(); ++i) {
                    // Clamped before scaling, because a mix above full scale would not fit 16
                    // bits: 1.5 becomes 32767, and -1.0 becomes -32767.
                    const auto value = static_cast<std::int16_t>(std::lround(std::clamp(converted_[i], -1.0f, 1.0f) * 32767.0f));
                    std::memcpy(pending_.data() + 2 * i, &value, 2);
                }
            }
            pendingOffset_ = 0;
        }
        const qint64 written = io_->write(pending_.data() + pendingOffset_,
                                          static_cast<qint64>(pending_.size() - pendingOffset_));
        // The sink may take part of a chunk or nothing. The offset stays, and the next pump
        // carries on from there before rendering more.
        if (written <= 0) break;
        pendingOffset_ += static_cast<std::size_t>(written);
    }
    announceNotices();
}

void RacerAudioOutput::announceNotices() {
    // exchange returns the old value, so further pumps stay quiet until the graph clears the flag.
    // With no notices the flag is left unset.
    if (mixer_.hasNotices() && !noticesPosted_.exchange(true)) emit noticesReady();
}

}  // namespace RacerRendering
