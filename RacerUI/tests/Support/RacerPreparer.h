#pragma once
// Prepares a racer the way a child would get there, through the real profile session on a real
// store: first-try answers until the meter is full, the starter car bought, and seeded
// showdowns started and settled until the racer has the wins asked for (the wins that open the
// pit stop and Customize unless told otherwise); then answers until the racer holds the coins
// asked for and, when asked, a full meter again. The item and looks tests start from it.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "OrreryCore/OrreryToken.h"
#include "RacerStorage/Session/AdultAccessController.h"
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RavuzUzov/Catalogue/GameContent.h"

namespace RacerUI::TestSupport {

struct RacerPreparation {
    std::optional<std::int64_t> completedWins;  // none: the catalogue's opening wins
    std::int64_t pointsUnits = 0;               // at least this balance (16 units to a coin)
    bool fullMeter = false;
    std::string vehicleID = "balanced";
};

class RacerPreparer {
public:
    RacerPreparer(RacerStorage::RacerProfileSession& session, const RavuzUzov::GameContent& content)
        : session_(session), content_(content) {}

    // A new racer, made with an app grant, selected and prepared.
    RavuzUzov::Uuid createPrepared(RacerStorage::AdultAccessController& access, const RacerPreparation& ask,
                                   const std::string& name = "Mia") {
        const auto id = session_
                            .createProfile(RacerStorage::ProfileSettings(name, "avatar-1", RavuzUzov::AgeBand::sevenToNine),
                                           7, access.grant(RacerStorage::AdultScope::app()))
                            .id;
        session_.selectProfile(id);
        prepare(id, ask);
        return id;
    }

    // Prepares a racer that exists already.
    void prepare(const RavuzUzov::Uuid& racer, const RacerPreparation& ask) {
        const std::int64_t wins = ask.completedWins.value_or(
            content_.depth ? content_.depth->itemRules.opensAtCompletedWins : 0);
        if (state(racer).economy.vehicles.empty()) {
            answerUntil(racer, [&] { return state(racer).economy.availablePointsUnits >= starterUnits(ask.vehicleID); });
            session_.performGarage(racer, fresh(), RacerStorage::ProfileCommand::BuyVehicle{ask.vehicleID});
        }
        for (int guard = 0; state(racer).completedWins < wins; ++guard) {
            if (guard > 200) throw std::runtime_error("the racer never reached its wins");
            answerUntil(racer, [&] { return state(racer).isMeterFull(); });
            const auto vehicle = state(racer).selectedVehicleID.value_or(ask.vehicleID);
            const RavuzUzov::Uuid race = fresh();
            session_.performRace(racer, fresh(), RacerStorage::ProfileCommand::StartRace{race, vehicle, nextSeed_++});
            session_.performRace(racer, fresh(), RacerStorage::ProfileCommand::SettleRace{race});
        }
        answerUntil(racer, [&] { return state(racer).economy.availablePointsUnits >= ask.pointsUnits; });
        if (ask.fullMeter) answerUntil(racer, [&] { return state(racer).isMeterFull(); });
    }

private:
    RacerStorage::ProfileState state(const RavuzUzov::Uuid& racer) { return session_.profileState(racer); }
    static RavuzUzov::Uuid fresh() { return RavuzUzov::Uuid::v4(OrreryCore::SecureRandomSource::shared()); }

    std::int64_t starterUnits(const std::string& vehicleID) const {
        for (const auto& vehicle : content_.vehicles) {
            if (vehicle.id == vehicleID) return vehicle.pricePoints * 16;
        }
        return 0;
    }

    template <class Done>
    void answerUntil(const RavuzUzov::Uuid& racer, Done done) {
        const auto selection = *state(racer).settings.allowedSelections.begin();
        for (int guard = 0; !done(); ++guard) {
            if (guard > 20'000) throw std::runtime_error("the racer never got there by answering");
            const auto issued = session_.performPractice(racer, fresh(), RacerStorage::ProfileCommand::NextProblem{selection});
            const auto problemID = *RavuzUzov::Uuid::parse(*issued.relatedID);
            const auto answer = state(racer).problems.at(problemID).fact().answer();
            session_.performPractice(racer, fresh(), RacerStorage::ProfileCommand::SubmitAnswer{problemID, answer});
        }
    }

    RacerStorage::RacerProfileSession& session_;
    const RavuzUzov::GameContent& content_;
    std::uint64_t nextSeed_ = 11;
};

}  // namespace RacerUI::TestSupport
