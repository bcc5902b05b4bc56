#pragma once
// A child's round of play, step by step, through the profile session of one store: a racer
// made, problems asked and answered right and wrong, a vehicle bought, a race started and
// settled, the practice input saved as a local entry and the recovery archive written on
// demand. A second, short round starts where race items have opened (four races won):
// items bought, a race run with them and settled, its postcard taken and then removed from
// the album. Ids, time and randomness are fixed, so the same steps on a fresh store (or a
// copy of the same starting folder) give the same states; the durability tests run them in a
// child process that dies on the way and replay them in the test to see what must have
// survived.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "RacerStorage/Profile/Postcard.h"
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

enum class Step {
    create, ask, right, wrong, buyVehicle, startRace, settleRace, saveLocal, archive,
    buyItems, startItemRace, settleItemRace, removePostcard,
};

inline const std::vector<Step>& script() {
    using S = Step;
    static const std::vector<Step> steps{
        S::create, S::ask,   S::right,     S::ask,      S::wrong,      S::right,     S::ask,   S::right,
        S::ask,    S::right, S::buyVehicle, S::saveLocal, S::ask,      S::right,     S::archive, S::startRace,
        S::settleRace, S::saveLocal, S::ask, S::wrong,  S::right,      S::archive,   S::ask,   S::right,
    };
    return steps;
}

// The round played on a racer whose race items are open (see `ScriptedPlay::playUntilItemsOpen`):
// a booster, spare parts and a race camera bought, a race run with all three and lost, so its
// settlement gives the booster back and the camera's postcard goes into the album, the archive
// written, and the postcard removed again.
inline const std::vector<Step>& itemScript() {
    using S = Step;
    static const std::vector<Step> steps{S::buyItems, S::startItemRace, S::settleItemRace, S::archive, S::removePostcard};
    return steps;
}

// Where the item round's command ids start (after the first round's).
inline constexpr std::size_t itemCommands = 0x100;

// The command id of a step: the same in every run, so a step sent again is the same command.
inline RavuzUzov::Uuid commandID(std::size_t step) { return ProfileTests::uuid(0xC000 + static_cast<int>(step)); }
inline RavuzUzov::Uuid raceID() { return ProfileTests::uuid(0xACE); }
inline RavuzUzov::Uuid itemRaceID() { return ProfileTests::uuid(0xACF); }

// The items the item round buys and races with, one of each.
inline const std::vector<std::string>& raceItems() {
    static const std::vector<std::string> items{"booster", "spare-parts", std::string(Postcard::cameraItemID)};
    return items;
}
// A seed the item race loses with the shipped content (the tests check that it does).
inline constexpr std::uint64_t losingItemSeed = 1;

// The store options every run uses besides the file layers: random ids from `random`.
inline RacerStoreOptions scriptOptions(RacerStoreOptions options, RavuzUzov::RandomSource& random) {
    options.random = &random;
    return options;
}

// Runs the steps of a script on one open store; the racer is the first one the store lists.
// Step i sends command `commandID(firstCommand + i)`.
class ScriptedPlay {
public:
    explicit ScriptedPlay(RacerStore& store, const std::vector<Step>& steps = script(), std::size_t firstCommand = 0)
        : store_(store), steps_(steps), firstCommand_(firstCommand), session_(store, access_, sessionRandom_) {}

    const std::vector<Step>& steps() const { return steps_; }

    // Runs step `index` and returns a line naming what it returned.
    std::string run(std::size_t index) {
        const Step step = steps_.at(index);
        const RavuzUzov::Uuid commandID = DurabilityTests::commandID(firstCommand_ + index);
        const RavuzUzov::PracticeSelection selection{RavuzUzov::MathOperation::addition,
                                                     RavuzUzov::EffortLevel::difficult};
        switch (step) {
        case Step::create: {
            if (const auto racer = racerID()) return "racer " + racer->text();  // sent again
            const auto grant = access_.grant(AdultScope::app());
            return "racer " + session_.createProfile(ProfileTests::settings(), 42, grant).id.text();
        }
        case Step::ask: return line(session_.performPractice(*racerID(), commandID, ProfileCommand::NextProblem{selection}));
        case Step::right:
        case Step::wrong: {
            const ProfileState state = store_.liveState(*racerID());
            const auto& problem = state.problems.at(*state.currentProblemID);
            const std::int64_t answer = problem.fact().answer() + (step == Step::wrong ? 1 : 0);
            return line(session_.performPractice(*racerID(), commandID,
                                                 ProfileCommand::SubmitAnswer{problem.id(), answer}));
        }
        case Step::buyVehicle:
            return line(session_.performGarage(*racerID(), commandID, ProfileCommand::BuyVehicle{"balanced"}));
        case Step::startRace:
            return line(session_.performRace(*racerID(), commandID,
                                             ProfileCommand::StartRace{raceID(), "balanced", 5}));
        case Step::settleRace:
            return line(session_.performRace(*racerID(), commandID, ProfileCommand::SettleRace{raceID()}));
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
        case Step::buyItems: {
            std::map<std::string, std::int64_t> basket;
            for (const auto& item : raceItems()) basket[item] = 1;
            return line(session_.performGarage(*racerID(), commandID, ProfileCommand::BuyItems{basket}));
        }
        case Step::startItemRace:
            return line(session_.performRace(
                *racerID(), commandID,
                ProfileCommand::StartRaceWithItems{itemRaceID(), "balanced", losingItemSeed, raceItems()}));
        case Step::settleItemRace:
            return line(session_.performRace(*racerID(), commandID, ProfileCommand::SettleRace{itemRaceID()}));
        case Step::removePostcard:
            return line(session_.performAlbum(*racerID(), commandID, ProfileCommand::RemovePostcard{itemRaceID()}));
        }
        return "";
    }

    // Plays on after the first round until the racer's race items are open and it can run the
    // item round: problems answered right until the meter is full, then a race with the first
    // seed that wins, until four are won; then practice until the meter is full again and the
    // points pay for the items. Its command ids come after both rounds', its races' ids too.
    void playUntilItemsOpen() {
        const RavuzUzov::PracticeSelection selection{RavuzUzov::MathOperation::addition,
                                                     RavuzUzov::EffortLevel::difficult};
        const auto& content = store_.content();
        const std::int64_t opensAt = content.depth->itemRules.opensAtCompletedWins;
        std::int64_t itemsPrice = 0;
        for (const auto& item : raceItems()) itemsPrice += content.depth->item(item)->pricePoints;
        int command = 0xB000;
        int race = 0xB800;
        std::uint64_t seed = 0;
        for (;;) {
            const ProfileState state = store_.liveState(*racerID());
            const bool meterFull = state.economy.chargeUnits >= RavuzUzov::EconomyState::meterUnits(state.completedWins);
            const bool itemsOpen = state.completedWins >= opensAt;
            if (itemsOpen && meterFull &&
                state.economy.availablePointsUnits >= itemsPrice * RavuzUzov::EconomyState::pointsUnitsPerPoint) {
                return;
            }
            if (!meterFull || itemsOpen) {
                session_.performPractice(*racerID(), ProfileTests::uuid(command++), ProfileCommand::NextProblem{selection});
                const ProfileState asked = store_.liveState(*racerID());
                const auto& problem = asked.problems.at(*asked.currentProblemID);
                session_.performPractice(*racerID(), ProfileTests::uuid(command++),
                                         ProfileCommand::SubmitAnswer{problem.id(), problem.fact().answer()});
                continue;
            }
            // The next seed that wins, found on a copy of the state.
            const RavuzUzov::Uuid id = ProfileTests::uuid(race++);
            for (;;) {
                ProfileState trial = state;
                trial.startRace(id, "balanced", ++seed, {}, content, Timestamp{800'000'000});
                if (trial.races.at(id).summary.outcome == RavuzUzov::RaceOutcome::playerWin) break;
            }
            session_.performRace(*racerID(), ProfileTests::uuid(command++), ProfileCommand::StartRace{id, "balanced", seed});
            session_.performRace(*racerID(), ProfileTests::uuid(command++), ProfileCommand::SettleRace{id});
        }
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
    const std::vector<Step>& steps_;
    std::size_t firstCommand_;
    AdultAccessController access_;
    SeededRandom sessionRandom_{7};
    RacerProfileSession session_;
};

}  // namespace RacerStorage::DurabilityTests
