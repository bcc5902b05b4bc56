#pragma once
// Small builders shared by the shell model's tests.

#include <cstdio>
#include <string>
#include <memory>
#include <vector>

#include "RacerUI/Shell/RacerShellModel.h"

namespace RacerUI::ShellTests {

using RavuzUzov::Uuid;

// 00000000-0000-4000-8000-0000000000NN
inline Uuid uuid(int n) {
    char text[40];
    std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012X", n);
    return *Uuid::parse(text);
}

inline RacerStorage::ProfileState racer(int id, const std::string& name = "Mia") {
    return RacerStorage::ProfileState(uuid(id),
                                      RacerStorage::ProfileSettings(name, "avatar-1", RavuzUzov::AgeBand::sevenToNine),
                                      42, RavuzUzov::ContentVersions{2, 2, 1, 1, 1, "splitmix64"},
                                      RacerStorage::Timestamp{800'000'000});
}

inline RavuzUzov::ProblemAttempt attempt(int id, RavuzUzov::MathOperation operation, RavuzUzov::EffortLevel level,
                                         std::int64_t lhs, std::int64_t rhs) {
    return RavuzUzov::ProblemAttempt::create(
        uuid(id), RavuzUzov::MathFact::create(operation, level, lhs, rhs),
        RavuzUzov::RewardSettings::create(level, RavuzUzov::EffortMultiplier()));
}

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
