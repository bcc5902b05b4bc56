#pragma once
// Speech through the game audio's speech voice: libespeak-ng renders the text on the
// voice's worker thread and the mixer plays it beside music and effects, so the duck and a
// stop are exact. Whether speech is heard is read from the voice itself in a main-thread
// call after every start, end and cut, and handed to `onActivity`; a call that finds the
// object gone does nothing. Without an output device, or while the audio cannot be heard
// (muted, inactive), speaking does nothing and reports silence.

#include <QObject>
#include <QPointer>

#include <functional>
#include <string>

#include "RacerUI/AppServices/RacerSpeechOutput.h"

namespace RacerRendering {
class RacerAudio;
class RacerAudioGraph;
}  // namespace RacerRendering

namespace RacerUI {

class SystemSpeech final : public QObject, public RacerSpeechOutput {
    Q_OBJECT

public:
    // `hasOutputDevice` answers whether the system has a sound output now; the default asks
    // Qt Multimedia for the default output device.
    explicit SystemSpeech(RacerRendering::RacerAudio& audio, std::function<bool()> hasOutputDevice = {},
                          QObject* parent = nullptr);
    ~SystemSpeech() override;

    void speak(const std::string& text, bool lively) override;
    void stop() override;

    // Whether the voice holds a line that has started and neither ended nor been cut.
    bool isSpeaking() const;

private:
    void follow(RacerRendering::RacerAudioGraph* graph);
    void postReport();

    RacerRendering::RacerAudio& audio_;
    std::function<bool()> hasOutputDevice_;
    QPointer<RacerRendering::RacerAudioGraph> followed_;
};

}  // namespace RacerUI
