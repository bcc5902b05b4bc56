#pragma once
// The graph's output, living on its own thread: renders the mixer in 10 ms periods, brings
// them to the device's rate, and writes them into a QAudioSink in push mode (Qt 6.4 has no
// pull callback for us to render from) while the sink has room, as 32-bit floats when the
// device takes them and 16-bit otherwise. Without a device, or once the sink fails, a null
// sink consumes periods at real-time pace so playback positions and notices still advance.

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QObject>

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

class QAudioSink;
class QIODevice;
class QTimer;

namespace RacerRendering {

class RacerMixer;

class RacerAudioOutput : public QObject {
    Q_OBJECT

public:
    // `noticesPosted` is shared with the graph: set here when `noticesReady` is sent, cleared
    // by the graph when it takes the notices, so one queued call carries any number of them.
    RacerAudioOutput(RacerMixer& mixer, std::atomic<bool>& noticesPosted);
    ~RacerAudioOutput() override;

public slots:
    // On the output thread: opens the device (a null device gives the null sink) and starts
    // rendering. `allowDevice` false goes straight to the null sink.
    void open(const QAudioDevice& device, bool allowDevice);
    // On the output thread: stops rendering and lets go of the device.
    void close();

signals:
    void noticesReady();
    // The sink failed; rendering goes on into the null sink.
    void failed();

private:
    void pump();
    void useNullSink();
    void renderPeriod();
    void produce(std::uint32_t deviceFrames);
    void announceNotices();

    RacerMixer& mixer_;
    std::atomic<bool>& noticesPosted_;
    QTimer* timer_ = nullptr;
    QAudioSink* sink_ = nullptr;
    QIODevice* io_ = nullptr;
    bool floatSamples_ = true;
    double deviceRate_ = 48000;
    QElapsedTimer clock_;
    std::uint64_t nullFrames_ = 0;
    std::vector<float> period_;        // one rendered period, stereo at 48 kHz
    std::uint32_t periodUsed_ = 0;     // frames of `period_` already resampled
    std::array<std::array<float, 2>, 4> history_{};
    double phase_ = 0;
    std::vector<float> converted_;     // stereo at the device rate
    std::vector<char> pending_;        // bytes the sink has not taken yet
    std::size_t pendingOffset_ = 0;
};

}  // namespace RacerRendering
