#pragma once
// The audio session the controller holds: activated before every start of the audio
// engine, deactivated when the application resigns active. On this platform there is no
// system session to negotiate with, so the one implementation is a flag.

namespace RacerRendering {

class RacerAudioSessionControlling {
public:
    virtual ~RacerAudioSessionControlling() = default;
    virtual void activate() = 0;
    virtual void deactivate() = 0;
    virtual bool isActive() const = 0;
};

class SystemAudioSession final : public RacerAudioSessionControlling {
public:
    void activate() override { active_ = true; }
    void deactivate() override { active_ = false; }
    bool isActive() const override { return active_; }

private:
    bool active_ = false;
};

}  // namespace RacerRendering
