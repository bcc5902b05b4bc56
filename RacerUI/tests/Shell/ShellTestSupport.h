#pragma once
// Small builders shared by the shell model's tests.

#include <memory>

#include "RacerUI/Shell/RacerShellModel.h"
#include "RacerUI/tests/Support/ProfileBuilders.h"

namespace RacerUI::ShellTests {

using RavuzUzov::Uuid;
using TestBuilders::attempt;
using TestBuilders::racer;
using TestBuilders::uuid;

// A model whose sound host writes down what it is asked to play.
struct RecordedModel {
    RecordingAudio* audio = nullptr;
    std::unique_ptr<RacerShellModel> model;

    explicit RecordedModel(RavuzUzov::RacerTheme theme = RavuzUzov::RacerTheme::street) {
        auto recording = std::make_unique<RecordingAudio>();
        audio = recording.get();
        model = std::make_unique<RacerShellModel>(theme, std::make_unique<RacerSoundHost>(theme, std::move(recording)));
    }
};

}  // namespace RacerUI::ShellTests
