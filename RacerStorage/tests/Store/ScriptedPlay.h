#pragma once
// A child's round of play, step by step, through the profile session of one store: a racer
// made, problems asked and answered right and wrong, a vehicle bought, a race started and
// settled, the practice input saved as a local entry and the recovery archive written on
// demand. Ids, time and randomness are fixed, so the same steps on a fresh store give the
// same states; the durability tests run it in a child process that dies on the way and
// replay it in the test to see what must have survived.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "RacerStorage/Session/AdultAccessController.h"
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerStorage/tests/Profile/ProfileTestSupport.h"

namespace RacerStorage::DurabilityTests {

// A seeded generator (splitmix64), so every run draws the same ids.
class SeededRandom final : public RavuzUzov::RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
    void fill(std::span<std::uint8_t> bytes) override {
        for (auto& byte : bytes) {
            if (used_ == 8) {
                state_ += 0x9E3779B97F4A7C15ull;
                std::uint64_t z = state_;
                z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
                z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
                word_ = z ^ (z >> 31);
                used_ = 0;
            }
            byte = static_cast<std::uint8_t>(word_ >> (8 * used_++));
        }
    }

private:
    std::uint64_t state_;
    std::uint64_t word_ = 0;
    int used_ = 8;
};

enum class Step { create, ask, right, wrong, buyVehicle, startRace, settleRace, saveLocal, archive };

inline const std::vector<Step>& script() {
    using S = Step;
    static const std::vector<Step> steps{
        S::create, S::ask,   S::right,     S::ask,      S::wrong,      S::right,     S::ask,   S::right,
        S::ask,    S::right, S::buyVehicle, S::saveLocal, S::ask,      S::right,     S::archive, S::startRace,
        S::settleRace, S::saveLocal, S::ask, S::wrong,  S::right,      S::archive,   S::ask,   S::right,
    };
    return steps;
}

// The command id of a step: the same in every run, so a step sent again is the same command.
inline RavuzUzov::Uuid commandID(std::size_t step) { return ProfileTests::uuid(0xC000 + static_cast<int>(step)); }
inline RavuzUzov::Uuid raceID() { return ProfileTests::uuid(0xACE); }

// The store options every run uses besides the file layers: random ids from `random`.
inline RacerStoreOptions scriptOptions(RacerStoreOptions options, RavuzUzov::RandomSource& random) {
    options.random = &random;
    return options;
}

// Runs the steps on one open store; the racer is the first one the store lists.
class ScriptedPlay {
public:
    explicit ScriptedPlay(RacerStore& store) : store_(store), session_(store, access_, sessionRandom_) {}

    // Runs step `index` and returns a line naming what it returned.
    std::string run(std::size_t index) {
        const Step step = script().at(index);
        const RavuzUzov::PracticeSelection selection{RavuzUzov::MathOperation::addition,
                                                     RavuzUzov::EffortLevel::difficult};
        switch (step) {
        case Step::create: {
            if (const auto racer = racerID()) return "racer " + racer->text();  // sent again
            const auto grant = access_.grant(AdultScope::app());
            return "racer " + session_.createProfile(ProfileTests::settings(), 42, grant).id.text();
        }
        case Step::ask: return line(session_.performPractice(*racerID(), commandID(index), ProfileCommand::NextProblem{selection}));
        case Step::right:
        case Step::wrong: {
            const ProfileState state = store_.liveState(*racerID());
            const auto& problem = state.problems.at(*state.currentProblemID);
            const std::int64_t answer = problem.fact().answer() + (step == Step::wrong ? 1 : 0);
            return line(session_.performPractice(*racerID(), commandID(index),
                                                 ProfileCommand::SubmitAnswer{problem.id(), answer}));
        }
        case Step::buyVehicle:
            return line(session_.performGarage(*racerID(), commandID(index), ProfileCommand::BuyVehicle{"balanced"}));
        case Step::startRace:
            return line(session_.performRace(*racerID(), commandID(index),
                                             ProfileCommand::StartRace{raceID(), "balanced", 5}));
        case Step::settleRace:
            return line(session_.performRace(*racerID(), commandID(index), ProfileCommand::SettleRace{raceID()}));
        case Step::saveLocal: {
            LocalPracticeMetadata metadata = session_.practiceMetadata();
            metadata.choices[*racerID()] = RavuzUzov::PracticeSelection{RavuzUzov::MathOperation::addition,
                                                                           RavuzUzov::EffortLevel::difficult};
            session_.savePracticeMetadata(metadata);
            return "local";
        }
        case Step::archive:
            store_.writeBackupAndWait();
            return "archive";
        }
        return "";
    }

    std::optional<RavuzUzov::Uuid> racerID() const {
        const auto ids = store_.profileIDs();
        if (ids.empty()) return std::nullopt;
        return ids.front();
    }

private:
    static std::string line(const MutationReceipt& receipt) {
        return receipt.kind + " " + receipt.commandID.text() + " " + receipt.revisionID.text();
    }

    RacerStore& store_;
    AdultAccessController access_;
    SeededRandom sessionRandom_{7};
    RacerProfileSession session_;
};

}  // namespace RacerStorage::DurabilityTests
