#pragma once
// Prepares a racer the way a child would get there, through the real profile session on a real
// store: first-try answers until the meter is full, the starter car bought, and seeded
// showdowns started and settled until the racer has the wins asked for (the wins that open the
// pit stop and Customize unless told otherwise); then answers until the racer holds the coins
// asked for and, when asked, a full meter again. The item and looks tests start from it.
//
// The starter car wins only the first showdowns. A racer asked for more wins plays as a keen
// child does (buysToWin): between showdowns every coin goes on the garage's vehicles and their
// upgrades, cheapest first, in every class that is open (pro once each standard car is
// upgraded to the top, after the Gold Cup; legend once each pro car is), and each showdown is
// raced in the highest-class vehicle made for its course.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "OrreryCore/OrreryToken.h"
#include "RacerStorage/Session/AdultAccessController.h"
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RavuzUzov/Catalogue/CatalogueQueries.h"
#include "RavuzUzov/Catalogue/GameContent.h"
#include "RavuzUzov/Economy/EconomyState.h"
#include "RavuzUzov/Economy/UpgradeLevels.h"

namespace RacerUI::TestSupport {

struct RacerPreparation {
    std::optional<std::int64_t> completedWins;  // none: the catalogue's opening wins
    std::int64_t pointsUnits = 0;               // at least this balance (16 units to a coin)
    bool fullMeter = false;
    std::string vehicleID = "balanced";
    bool buysToWin = false;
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
            if (guard > 200 + 4 * wins) throw std::runtime_error("the racer never reached its wins");
            answerUntil(racer, [&] { return state(racer).isMeterFull(); });
            if (ask.buysToWin) spendCoins(racer);
            const auto vehicle = ask.buysToWin ? courseVehicle(racer)
                                               : state(racer).selectedVehicleID.value_or(ask.vehicleID);
            const RavuzUzov::Uuid race = fresh();
            session_.performRace(racer, fresh(), RacerStorage::ProfileCommand::StartRace{race, vehicle, nextSeed_++});
            session_.performRace(racer, fresh(), RacerStorage::ProfileCommand::SettleRace{race});
        }
        answerUntil(racer, [&] { return state(racer).economy.availablePointsUnits >= ask.pointsUnits; });
        if (ask.fullMeter) answerUntil(racer, [&] { return state(racer).isMeterFull(); });
    }

    // First-try answers until the meter is full.
    void fillMeter(const RavuzUzov::Uuid& racer) {
        answerUntil(racer, [&] { return state(racer).isMeterFull(); });
    }

    // Buys what the coins allow, cheapest first, until nothing more is affordable: the vehicles
    // the racer lacks and the next open level of each strength of those it owns, in the
    // garage's open classes (the shared vehicles without a garage).
    void spendCoins(const RavuzUzov::Uuid& racer) {
        using RacerStorage::ProfileCommand;
        for (int guard = 0; guard < 1000; ++guard) {
            const auto now = state(racer);
            const std::int64_t coins = now.economy.availablePointsUnits / RavuzUzov::EconomyState::pointsUnitsPerPoint;
            std::optional<ProfileCommand> cheapest;
            std::int64_t price = coins + 1;
            if (const auto& depth = content_.depth) {
                for (const auto& vehicle : depth->garage) {
                    if (!depth->isBuyable(vehicle) || !depth->isClassOpen(vehicle.vehicleClass, now.economy.vehicles)) continue;
                    const auto owned = now.economy.vehicles.find(vehicle.id);
                    if (owned == now.economy.vehicles.end()) {
                        if (vehicle.pricePoints < price) cheapest = ProfileCommand::BuyVehicle{vehicle.id}, price = vehicle.pricePoints;
                        continue;
                    }
                    const auto prices = vehicle.levelPrices();
                    const std::int64_t open = std::min<std::int64_t>(depth->openLevelCount(vehicle, now.completedWins),
                                                                     static_cast<std::int64_t>(prices.size()));
                    for (const auto characteristic : RavuzUzov::allVehicleCharacteristics) {
                        const std::int64_t level = owned->second.level(characteristic);
                        if (level >= open) continue;
                        const std::int64_t next = prices[static_cast<std::size_t>(level)];
                        if (next < price) cheapest = ProfileCommand::BuyUpgrade{vehicle.id, characteristic, level + 1}, price = next;
                    }
                }
                if (!cheapest) return;
                session_.performGarage(racer, fresh(), *cheapest);
                continue;
            }
            for (const auto& vehicle : content_.vehicles) {
                const auto owned = now.economy.vehicles.find(vehicle.id);
                if (owned == now.economy.vehicles.end()) {
                    if (vehicle.pricePoints < price) cheapest = ProfileCommand::BuyVehicle{vehicle.id}, price = vehicle.pricePoints;
                    continue;
                }
                for (const auto characteristic : RavuzUzov::allVehicleCharacteristics) {
                    const std::int64_t level = owned->second.level(characteristic);
                    if (level >= static_cast<std::int64_t>(vehicle.upgradePrices.size())) continue;
                    const std::int64_t next = vehicle.upgradePrices[static_cast<std::size_t>(level)];
                    if (next < price) cheapest = ProfileCommand::BuyUpgrade{vehicle.id, characteristic, level + 1}, price = next;
                }
            }
            if (!cheapest) return;
            session_.performGarage(racer, fresh(), *cheapest);
        }
    }

private:
    // The owned vehicle of the highest class whose body is made for the next showdown's course,
    // else the selected one.
    std::string courseVehicle(const RavuzUzov::Uuid& racer) {
        static constexpr std::pair<const char*, const char*> kMadeFor[] = {
            {"clear-", "speed"}, {"turns-", "handling"}, {"rough-", "rugged"}, {"mixed-", "balanced"}};
        const auto now = state(racer);
        const auto course = RavuzUzov::event(content_, now.completedWins).courseID;
        for (const auto& [style, body] : kMadeFor) {
            if (!course.starts_with(style)) continue;
            std::optional<std::pair<RavuzUzov::VehicleClass, std::string>> best;
            if (content_.depth) {
                for (const auto& vehicle : content_.depth->garage) {
                    if (vehicle.body != body || !now.economy.vehicles.contains(vehicle.id)) continue;
                    if (!best || vehicle.vehicleClass > best->first) best.emplace(vehicle.vehicleClass, vehicle.id);
                }
            } else if (now.economy.vehicles.contains(body)) {
                best.emplace(RavuzUzov::VehicleClass::standard, body);
            }
            if (best) return best->second;
        }
        return now.selectedVehicleID.value_or(now.economy.vehicles.begin()->first);
    }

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
