#include "RacerUI/AppServices/SystemSpeech.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QMetaObject>

#include "RacerRendering/RacerAudio/RacerAudio.h"
#include "RacerRendering/RacerAudio/RacerAudioGraph.h"
#include "RacerRendering/RacerAudio/RacerSpeechVoice.h"

namespace RacerUI {

SystemSpeech::SystemSpeech(RacerRendering::RacerAudio& audio, std::function<bool()> hasOutputDevice, QObject* parent)
    : QObject(parent), audio_(audio), hasOutputDevice_(std::move(hasOutputDevice)) {
    if (!hasOutputDevice_) hasOutputDevice_ = [] { return !QMediaDevices::defaultAudioOutput().isNull(); };
}

SystemSpeech::~SystemSpeech() = default;

bool SystemSpeech::isSpeaking() const {
    RacerRendering::RacerAudioGraph* graph = audio_.graph();
    return graph && graph->speech().isSpeaking();
}

void SystemSpeech::speak(const std::string& text, bool lively) {
    if (!hasOutputDevice_()) {
        // Nothing can be heard: a line still held from before is cut, and silence reported.
        stop();
        postReport();
        return;
    }
    RacerRendering::RacerSpeechVoice* voice = audio_.speechVoice();
    if (!voice) {
        stop();
        postReport();
        return;
    }
    RacerRendering::RacerAudioGraph* graph = audio_.graph();
    follow(graph);
    // The voice cuts the line it holds before it starts this one: one report covers both.
    voice->speak(text, lively);
    // The controller publishes its graph's commands itself: publish the voice's now.
    graph->commit();
    postReport();
}

void SystemSpeech::stop() {
    RacerRendering::RacerAudioGraph* graph = audio_.graph();
    if (!graph || !graph->speech().isSpeaking()) return;
    graph->speech().stop();
    graph->commit();
    postReport();
}

void SystemSpeech::follow(RacerRendering::RacerAudioGraph* graph) {
    if (!graph || followed_ == graph) return;
    followed_ = graph;
    connect(graph, &RacerRendering::RacerAudioGraph::speechEnded, this, [this](quint64) { postReport(); });
}

void SystemSpeech::postReport() {
    QPointer<SystemSpeech> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self) self->report(self->isSpeaking());
        },
        Qt::QueuedConnection);
}

}  // namespace RacerUI
