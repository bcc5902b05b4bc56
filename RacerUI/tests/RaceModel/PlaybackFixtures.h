#pragma once
// Races whose motion can be worked out on paper, a renderer that records what it is asked
// to draw, and a sound host that records what it is asked to play.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QSizeF>

#include "RacerRendering/RacerAudio/RacerCue.h"
#include "RacerRendering/SpriteRaceRenderer/RaceRenderer.h"
#include "RacerUI/RaceModel/RacePlaybackSound.h"
#include "RavuzUzov/Race/RaceSimulationResult.h"

namespace RacerUI::PlaybackTests {

using RavuzUzov::RaceMotionSegment;

inline RaceMotionSegment segment(double t0, double duration, double x0, double v0, double a) {
    return {t0, t0 + duration, x0, x0 + v0 * duration + 0.5 * a * duration * duration, v0, v0 + a * duration, a, 0};
}

inline RavuzUzov::RaceTimeline motion(std::vector<RaceMotionSegment> segments) {
    RavuzUzov::RaceTimeline out;
    out.finishTime = segments.back().endTime;
    out.courseLength = segments.back().endDistance;
    out.segments = std::move(segments);
    return out;
}

inline RavuzUzov::RaceSimulationResult result(RavuzUzov::RaceTimeline player, RavuzUzov::RaceTimeline rival,
                                              std::vector<RavuzUzov::CourseSection> sections,
                                              RavuzUzov::RaceOutcome outcome) {
    RavuzUzov::RaceSimulationResult out;
    out.attempt.id = "5C2A1E0B-7D3F-4A51-9B6E-2F8C4D1A0E97";
    out.attempt.eventID = "event-1";
    out.attempt.seed = 42;
    out.attempt.course = {"turns-1", 1, std::move(sections)};
    out.attempt.player.vehicleID = "balanced";
    out.attempt.rival.vehicleID = "zero-rugged";
    out.summary.playerFinishTime = player.finishTime;
    out.summary.rivalFinishTime = rival.finishTime;
    out.summary.outcome = outcome;
    out.playerTimeline = std::move(player);
    out.rivalTimeline = std::move(rival);
    return out;
}

// 1000 units. The player speeds up at 4 units/s² to 40 and holds it, finishing at 30 s;
// the rival leaves faster (8 units/s² to 32) and finishes at 33.25 s. The rival leads
// from about 0.87 s, the player from about 17.19 s; halfway at 17.5 s.
inline RavuzUzov::RaceSimulationResult playerWin() {
    return result(motion({segment(0, 10, 0, 0, 4), segment(10, 20, 200, 40, 0)}),
                  motion({segment(0, 4, 0, 0, 8), segment(4, 29.25, 64, 32, 0)}),
                  {{"start", 400, 0, 0}, {"bend", 200, 0.5, 0.6}, {"home", 400, 0, 0}},
                  RavuzUzov::RaceOutcome::playerWin);
}

// Even speeds: the rival (30 s) leads from the first moments, the player finishes at 40 s.
inline RavuzUzov::RaceSimulationResult rivalWin() {
    return result(motion({segment(0, 40, 0, 25, 0)}), motion({segment(0, 30, 0, 1000.0 / 30.0, 0)}),
                  {{"only", 1000, 0, 0}}, RavuzUzov::RaceOutcome::rivalWin);
}

// Side by side all the way to a 30 s finish.
inline RavuzUzov::RaceSimulationResult tie() {
    return result(motion({segment(0, 30, 0, 1000.0 / 30.0, 0)}), motion({segment(0, 30, 0, 1000.0 / 30.0, 0)}),
                  {{"only", 1000, 0, 0}}, RavuzUzov::RaceOutcome::tie);
}

struct FakeRenderer final : RacerRendering::RaceRenderer {
    FrameCallback callback;
    QSizeF viewSize{0, 0};
    std::vector<double> presented;  // elapsed time of each presented frame
    std::optional<RacerRendering::RacePresentationOptions> lastOptions;
    std::vector<bool> activeCalls;

    QQuickItem* view() override { return nullptr; }
    FrameCallback& onFrame() override { return callback; }
    QSizeF size() const override { return viewSize; }
    void present(const RacerRendering::RaceFrame& frame, const RacerRendering::RacePresentationOptions& options) override {
        presented.push_back(frame.elapsed);
        lastOptions = options;
    }
    void setActive(bool active) override { activeCalls.push_back(active); }
    // One displayed frame, calling a copy of the callback as the real renderer does.
    void frame(double seconds) {
        if (FrameCallback copy = callback) copy(seconds);
    }
};

// Records cues, horns and engine calls as short texts, in order; engine updates are only
// counted.
struct RecordingSound final : RacePlaybackSound {
    std::vector<std::string>* log = nullptr;
    int engineUpdates = 0;
    int racingUpdates = 0;

    explicit RecordingSound(std::vector<std::string>* into) : log(into) {}
    void playCue(RacerRendering::RacerCue cue) override { log->push_back(std::string(RacerRendering::racerCueRaw(cue))); }
    void playHorn(RavuzUzov::HornSound) override { log->push_back("horn"); }
    void prepareEngineSounds(RacerRendering::RacerVehicleBody, std::optional<RavuzUzov::EngineSound>) override {
        log->push_back("prepareEngines");
    }
    void updateEngineSounds(bool racing, double, double, double) override {
        ++engineUpdates;
        if (racing) ++racingUpdates;
    }
    void stopEngineSounds() override { log->push_back("stopEngines"); }
};

}  // namespace RacerUI::PlaybackTests
