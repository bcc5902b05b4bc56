#pragma once
// Spoken output of the game. Screens speak through the sound host's speech after checking
// that the audio is not muted. `onActivity` receives whether speech is heard, always on the
// main thread; the host ducks music and effects while it is.

#include <functional>
#include <string>
#include <utility>

namespace RacerUI {

class RacerSpeechOutput {
public:
    using Activity = std::function<void(bool speaking)>;

    virtual ~RacerSpeechOutput() = default;

    const Activity& onActivity() const { return onActivity_; }
    void setOnActivity(Activity activity) { onActivity_ = std::move(activity); }

    // Cuts off whatever is being said and says the text; never queues. Lively speech is for
    // race and result announcements and the rival's lines, calm speech for practice problems.
    virtual void speak(const std::string& text, bool lively) = 0;
    // Cuts off whatever is being said, at once.
    virtual void stop() = 0;

protected:
    void report(bool speaking) const {
        if (onActivity_) onActivity_(speaking);
    }

private:
    Activity onActivity_;
};

// The speech of silenced audio: says nothing and never reports activity.
class SilentSpeech final : public RacerSpeechOutput {
public:
    void speak(const std::string&, bool) override {}
    void stop() override {}
};

}  // namespace RacerUI
