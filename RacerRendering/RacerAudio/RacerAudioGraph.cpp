/*
 * Turns calls from the controlling thread into MixerCommands, stages them in the mixer and
 * publishes a turn's batch with one commit. Sound data travels as a view plus an owner address,
 * and held_ keeps the buffer alive until a released notice brings that address back. The first
 * start in device mode creates the output thread and asks the output there to open a device;
 * offline mode renders inside renderOffline instead. Notices come back through drainNotices, which
 * lets go of buffers and emits the signals.
 */
#include "RacerRendering/RacerAudio/RacerAudioGraph.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <cmath>

#include "RacerRendering/RacerAudio/RacerAudioOutput.h"
#include "RacerRendering/RacerAudio/RacerSpeechVoice.h"

namespace RacerRendering {

namespace {

// Runs before the mixer is constructed, so a NaN, infinite, zero or negative rate ends in a null
// graph.
bool usableFormat(const AudioFormat& format) {
    return std::isfinite(format.sampleRate) && format.sampleRate > 0 && format.sampleRate <= 768000 &&
           (format.channelCount == 1 || format.channelCount == 2);
}

}  // namespace

std::unique_ptr<RacerAudioGraph> RacerAudioGraph::build(std::optional<AudioFormat> musicFormat, bool offline) {
    const AudioFormat format = musicFormat.value_or(standardMusicFormat);
    if (!usableFormat(format)) return nullptr;
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<RacerAudioGraph>(new RacerAudioGraph(format, offline));
}

RacerAudioGraph::RacerAudioGraph(AudioFormat musicFormat, bool offline)
    : musicFormat_(musicFormat), offline_(offline), mixer_(std::make_unique<RacerMixer>(musicFormat)) {
    // Every voice, both loops and both music players with a segment queued behind the one
    // playing, with room to spare for buffers whose release is still on its way.
    held_.reserve(4 * (voiceCount + 2 + 2 * RacerMixer::musicPlayerCount));
    // setGain sends nothing for an unchanged value, so this cache has to start out equal to the
    // mixer's own gains. A first call that sets a bus to 1 stages no command.
    gains_.fill(1.0f);
    gains_[static_cast<std::size_t>(MixerGain::playerLoopMixer)] = 0;
    gains_[static_cast<std::size_t>(MixerGain::rivalLoopMixer)] = 0;
    speech_ = std::make_unique<RacerSpeechVoice>(*mixer_, [this](const MixerCommand& command) { post(command); });
    if (!offline_) {
        devices_ = new QMediaDevices(this);
        connect(devices_, &QMediaDevices::audioOutputsChanged, this, [this] {
            // Clearing the flag lets the next start try a real device again. The stop comes before
            // the signal because a slot that calls start would otherwise meet running_ still true
            // and open nothing.
            deviceFailed_ = false;
            stop();
            emit configurationChanged();
        });
    }
}

RacerAudioGraph::~RacerAudioGraph() {
    if (outputThread_) {
        // The timer and sink belong to the output thread, so close has to run there, and blocking
        // makes sure it has finished before the event loop quits. Once wait returns, that thread
        // no longer runs and both objects can be deleted from here, ahead of the mixer the output
        // refers to.
        QMetaObject::invokeMethod(output_, &RacerAudioOutput::close, Qt::BlockingQueuedConnection);
        outputThread_->quit();
        outputThread_->wait();
        delete output_;
        delete outputThread_;
    }
    // The speech worker may be waiting for room in the mixer: stop it before the mixer goes.
    speech_.reset();
}

bool RacerAudioGraph::start() {
    commit();
    if (running_) return true;
    if (offline_) {
        running_ = true;
        return true;
    }
    // Thread and output are made once and survive pause. The output gets no parent, because
    // moveToThread refuses an object that has one.
    if (!outputThread_) {
        outputThread_ = new QThread;
        outputThread_->setObjectName(QStringLiteral("RacerAudioRender"));
        output_ = new RacerAudioOutput(*mixer_, noticesPosted_);
        output_->moveToThread(outputThread_);
        connect(output_, &RacerAudioOutput::noticesReady, this, &RacerAudioGraph::drainNotices, Qt::QueuedConnection);
        connect(output_, &RacerAudioOutput::failed, this, &RacerAudioGraph::outputFailed, Qt::QueuedConnection);
        outputThread_->start(QThread::TimeCriticalPriority);
    }
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    const bool allowDevice = !deviceFailed_;
    // Queued, so start returns before the device is opened; a sink that fails is reported later
    // through outputFailed. The lambda copies its values, so a later change to deviceFailed_ does
    // not affect this request.
    QMetaObject::invokeMethod(output_, [output = output_, device, allowDevice] { output->open(device, allowDevice); },
                              Qt::QueuedConnection);
    running_ = true;
    return true;
}

void RacerAudioGraph::pause() {
    if (!running_) return;
    running_ = false;
    // Queued calls to one thread run in order, so a pause followed by a start closes first and
    // then opens. Offline there is no output and just the flag changes.
    if (output_) QMetaObject::invokeMethod(output_, &RacerAudioOutput::close, Qt::QueuedConnection);
}

void RacerAudioGraph::stop() { pause(); }

void RacerAudioGraph::outputFailed() {
    // The sink failed and the output now renders into the null sink. Report it once as a
    // configuration change; until the devices change, later starts use the null sink.
    deviceFailed_ = true;
    emit configurationChanged();
}

void RacerAudioGraph::post(MixerCommand command, std::shared_ptr<const void> keep) {
    if (!mixer_->stage(command)) return;  // the queue is full: the command is dropped with its buffer
    if (keep) {
        // One entry per buffer, with a use for each staged command. A buffer started on three
        // voices has one entry with uses 3 and needs three released notices before it goes.
        auto it = std::find_if(held_.begin(), held_.end(), [&](const auto& entry) { return entry.first == command.owner; });
        if (it == held_.end()) it = held_.insert(held_.end(), {command.owner, Held{}});
        it->second.keep = std::move(keep);
        ++it->second.uses;
    }
    // The first command of a turn queues the commit and the rest join it, so the whole run of
    // stops in stopLoopsAndVoices is published together.
    if (autoCommit_ && !commitPosted_) {
        commitPosted_ = true;
        QMetaObject::invokeMethod(this, &RacerAudioGraph::commit, Qt::QueuedConnection);
    }
}

void RacerAudioGraph::commit() {
    // Cleared first so that the next post can queue a new commit. After a direct call, an earlier
    // queued commit may still run and find little or nothing to publish.
    commitPosted_ = false;
    mixer_->commit();
}

void RacerAudioGraph::setGain(MixerGain which, float value) {
    // Negative and non-finite values become silence; there is no upper limit here.
    if (!std::isfinite(value) || value < 0) value = 0;
    float& current = gains_[static_cast<std::size_t>(which)];
    if (current == value) return;
    current = value;
    MixerCommand command;
    command.kind = MixerCommand::Kind::setGain;
    command.target = static_cast<std::uint8_t>(which);
    command.value = value;
    post(command);
}

void RacerAudioGraph::setMusicPlayerVolume(std::size_t player, float volume) {
    if (player >= RacerMixer::musicPlayerCount) return;
    // Relies on the music players' gains being consecutive values from music0 on: player 1 maps to
    // music0 + 1.
    setGain(static_cast<MixerGain>(static_cast<std::size_t>(MixerGain::music0) + player), volume);
}

void RacerAudioGraph::setLoopMixerVolume(MixerLoop loop, float volume) {
    setGain(loop == MixerLoop::player ? MixerGain::playerLoopMixer : MixerGain::rivalLoopMixer, volume);
}

void RacerAudioGraph::setVarispeedRate(MixerLoop loop, float rate) {
    float& current = rates_[static_cast<std::size_t>(loop)];
    // A bad rate is ignored and the last good one stays, unlike a bad gain, which turns into 0.
    if (!std::isfinite(rate) || rate <= 0 || current == rate) return;
    current = rate;
    MixerCommand command;
    command.kind = MixerCommand::Kind::setRate;
    command.target = static_cast<std::uint8_t>(loop);
    command.value = rate;
    post(command);
}

bool RacerAudioGraph::playVoice(std::size_t voice, const RacerPcmBufferPtr& buffer, float gain, std::uint32_t delayFrames) {
    if (voice >= voiceCount || !buffer || buffer->format() != effectFormat_) return false;
    MixerCommand command;
    command.kind = MixerCommand::Kind::playVoice;
    command.target = static_cast<std::uint8_t>(voice);
    command.value = gain;
    command.delayFrames = delayFrames;
    command.view = buffer->view();
    // Must be the address of the object passed to post as keep, since the released notice is
    // matched against it.
    command.owner = buffer.get();
    post(command, buffer);
    return true;
}

void RacerAudioGraph::stopVoice(std::size_t voice) {
    if (voice >= voiceCount) return;
    MixerCommand command;
    command.kind = MixerCommand::Kind::stopVoice;
    command.target = static_cast<std::uint8_t>(voice);
    post(command);
}

bool RacerAudioGraph::queueMusicSegment(std::size_t player, const RacerMusicFilePtr& file, std::uint64_t notice) {
    if (player >= RacerMixer::musicPlayerCount || !file) return false;
    const AudioFormat& format = file->processingFormat();
    // The music format is fixed when the mixer is built, so a file with another rate or channel
    // count is turned away instead of converted.
    if (format.sampleRate != musicFormat_.sampleRate || format.channelCount != musicFormat_.channelCount) return false;
    MixerCommand command;
    command.kind = MixerCommand::Kind::queueMusic;
    command.target = static_cast<std::uint8_t>(player);
    command.view = file->view();
    command.owner = file.get();
    command.id = notice;
    post(command, file);
    return true;
}

void RacerAudioGraph::startMusicPlayer(std::size_t player) {
    if (player >= RacerMixer::musicPlayerCount) return;
    // Records what was asked for, not what is sounding: it stays true when the queued segments run
    // out, until stopMusicPlayer.
    musicPlaying_[player] = true;
    MixerCommand command;
    command.kind = MixerCommand::Kind::startMusic;
    command.target = static_cast<std::uint8_t>(player);
    post(command);
}

void RacerAudioGraph::stopMusicPlayer(std::size_t player) {
    if (player >= RacerMixer::musicPlayerCount) return;
    musicPlaying_[player] = false;
    MixerCommand command;
    command.kind = MixerCommand::Kind::stopMusic;
    command.target = static_cast<std::uint8_t>(player);
    post(command);
}

bool RacerAudioGraph::startLoop(MixerLoop loop, const RacerPcmBufferPtr& buffer) {
    if (!buffer || buffer->format() != effectFormat_) return false;
    // The loop's mixer gain is left alone. It begins at 0 and returns to 0 in stopLoopsAndVoices,
    // so setLoopMixerVolume has to raise it for the loop to be heard.
    loopPlaying_[static_cast<std::size_t>(loop)] = true;
    MixerCommand command;
    command.kind = MixerCommand::Kind::startLoop;
    command.target = static_cast<std::uint8_t>(loop);
    command.view = buffer->view();
    command.owner = buffer.get();
    post(command, buffer);
    return true;
}

void RacerAudioGraph::stopLoop(MixerLoop loop) {
    loopPlaying_[static_cast<std::size_t>(loop)] = false;
    MixerCommand command;
    command.kind = MixerCommand::Kind::stopLoop;
    command.target = static_cast<std::uint8_t>(loop);
    post(command);
}

void RacerAudioGraph::stopLoopsAndVoices() {
    stopLoop(MixerLoop::player);
    stopLoop(MixerLoop::rival);
    setLoopMixerVolume(MixerLoop::player, 0);
    setLoopMixerVolume(MixerLoop::rival, 0);
    for (std::size_t voice = 0; voice < voiceCount; ++voice) stopVoice(voice);
    voiceEnds.fill(0);
}

std::vector<float> RacerAudioGraph::renderOffline(std::uint32_t frames) {
    if (!offline_) return {};
    // The automatic commit waits for the event loop, which may not turn before rendering; without
    // this call the staged commands would miss the render.
    commit();
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    std::uint32_t done = 0;
    while (done < frames) {
        // The last piece may be shorter than a period: with 480-frame periods, 1000 frames render
        // as 480, 480 and 40.
        const std::uint32_t n = std::min(frames - done, RacerMixer::periodFrames);
        mixer_->render(out.data() + 2 * static_cast<std::size_t>(done), n);
        done += n;
    }
    drainNotices();
    return out;
}

void RacerAudioGraph::drainNotices() {
    // Cleared before the loop so that a notice arriving meanwhile can be announced again. Cleared
    // afterwards, one that slipped in behind the last pop would have to wait for a later pump.
    noticesPosted_.store(false);
    MixerNotice notice;
    while (mixer_->popNotice(notice)) {
        switch (notice.kind) {
            case MixerNotice::Kind::released: {
                auto it = std::find_if(held_.begin(), held_.end(),
                                       [&](const auto& entry) { return entry.first == notice.owner; });
                // An unknown owner is ignored. With uses at 2 the first release leaves 1 and the
                // entry stays; the second drops it, so the graph's reference ends on this thread
                // and not on the rendering one.
                if (it != held_.end() && --it->second.uses <= 0) {
                    // Order does not matter: the last entry takes the released one's place.
                    if (it != held_.end() - 1) *it = std::move(held_.back());
                    held_.pop_back();
                }
                break;
            }
            case MixerNotice::Kind::segmentConsumed:
                // A directly connected slot may call back into the graph, for example to queue the
                // next segment. No iterator into held_ is kept across the emit, so the list may
                // change.
                emit segmentConsumed(notice.target, notice.id);
                break;
            case MixerNotice::Kind::speechHeard:
                emit speechHeard(notice.id);
                break;
            case MixerNotice::Kind::speechEnded:
                // The speech voice is told first, so a slot reacting to speechEnded finds it
                // already informed.
                speech_->utteranceEnded(notice.id);
                emit speechEnded(notice.id);
                break;
        }
    }
}

}  // namespace RacerRendering
