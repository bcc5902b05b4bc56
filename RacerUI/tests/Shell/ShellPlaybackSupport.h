#pragma once
// A real race playback for the shell model's tests.

#include <memory>
#include <string>
#include <vector>

#include "RacerUI/RaceModel/RacerRacePlayback.h"
#include "RacerUI/tests/RaceModel/PlaybackFixtures.h"
#include "ShellTestSupport.h"

namespace RacerUI::ShellTests {

// A real playback of a short race, ticked by a recording renderer.
struct PlaybackRig {
    std::vector<std::string> log;
    std::shared_ptr<PlaybackTests::RecordingSound> sound = std::make_shared<PlaybackTests::RecordingSound>(&log);
    PlaybackTests::FakeRenderer* renderer = nullptr;
    std::shared_ptr<RacerRacePlayback> playback;

    explicit PlaybackRig(RavuzUzov::Uuid profileID = uuid(1), RavuzUzov::Uuid raceID = uuid(2)) {
        RacerRendering::RacePresentationTimeline timeline(PlaybackTests::tie(), 3.0);
        auto setup = RacerRendering::RaceSceneSetup::forRace(RavuzUzov::RacerTheme::street, timeline, std::nullopt, std::nullopt,
                                                             std::nullopt, RacerRendering::RaceCameraMode::chase,
                                                             RacerRendering::RaceLook::day);
        auto owned = std::make_unique<PlaybackTests::FakeRenderer>();
        renderer = owned.get();
        playback = std::make_shared<RacerRacePlayback>(profileID, raceID, std::move(timeline), std::move(setup),
                                                       RacerRendering::RacerVehicleBody::balanced,
                                                       std::vector<std::string>{}, std::move(owned), sound);
        // The renderer ticks the playback through a raw pointer: nothing keeps it alive but
        // its owner.
        renderer->callback = [raw = playback.get()](double now) { raw->tick(now); };
    }
};

}  // namespace RacerUI::ShellTests
