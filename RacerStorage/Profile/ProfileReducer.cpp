// The command reducer: the checks before every command, the dispatch, and the practice,
// settings, garage, item and look commands. Every command runs on a working copy that
// replaces the state only when the whole command succeeded.

#include <algorithm>

#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RavuzUzov/Base/Checked.h"
#include "RavuzUzov/Catalogue/CatalogueQueries.h"
#include "RavuzUzov/Economy/GameRuleError.h"
#include "RavuzUzov/Practice/PracticeRuleError.h"

namespace RacerStorage {

using RavuzUzov::GameRuleError;
using RavuzUzov::Uuid;
using C = ProfileCommand;
using Result = ProfileState::CommandResult;

namespace {

// Adds to a named counter by checked addition; a missing counter counts as 0.
void raiseCounter(std::map<std::string, std::int64_t>& counters, const std::string& key, std::int64_t amount) {
    const auto sum = RavuzUzov::checkedAdd(counters[key], amount);
    // Thrown before the assignment, so a refused sum does not change the stored value.
    if (!sum) throw StorageError::invalid("Balance overflow.");
    counters[key] = *sum;
}

// Carries out one command on the state it refers to. It holds references to the state, command id,
// content and calendar, so it must not outlive the call that built it. A method may throw after it
// has changed something; undoing that is left to the caller's copy. Each command returns a result
// kind and, where there is one, the text of the id concerned.
struct Reducer {
    ProfileState& s;
    const Uuid& commandID;
    const RavuzUzov::GameContent& content;
    Timestamp now;
    RavuzUzov::RacerTheme theme;
    const IsoWeekCalendar& calendar;

    // Null when the content has no depth part. `requireOpened` and `buyableGarageVehicle` use the
    // pointer untested, so their callers check it first.
    const RavuzUzov::DepthContent* depth() const { return content.depth ? &*content.depth : nullptr; }

    // --- Practice -----------------------------------------------------------------------
    Result nextProblem(const RavuzUzov::PracticeSelection& selection) {
        s.requireAllowedSelection(selection);
        // An unfinished current problem is either resumed or parked under its own selection before
        // another takes its place. A completed one needs no parking and is simply replaced as the
        // current problem.
        if (s.currentProblemID) {
            const auto current = s.problems.find(*s.currentProblemID);
            if (current != s.problems.end() && !current->second.isCompleted()) {
                const auto ownSelection = current->second.fact().selection();
                // Asking for the same selection again returns the open problem, so an unfinished
                // one is not exchanged for a fresh one.
                if (ownSelection == selection) return {"resumeProblem", current->first.text()};
                // There is one parking place per selection. Overwriting it would leave the problem
                // already parked there unfinished and unreachable.
                if (s.parkedProblemIDs.contains(ownSelection)) {
                    throw StorageError::invalid("Two unfinished problems share a selection.");
                }
                s.parkedProblemIDs[ownSelection] = current->first;
                s.currentProblemID.reset();
            }
        }
        const auto parked = s.parkedProblemIDs.find(selection);
        if (parked != s.parkedProblemIDs.end()) {
            // Copied before the erase, which destroys the entry that `parked` points to.
            const auto id = parked->second;
            s.parkedProblemIDs.erase(parked);
            const auto attempt = s.problems.find(id);
            // A parked problem must still be stored and unfinished; anything else means the state
            // contradicts itself.
            if (attempt == s.problems.end() || attempt->second.isCompleted()) {
                throw StorageError::invalid("Invalid parked problem.");
            }
            s.currentProblemID = id;
            return {"resumeProblem", id.text()};
        }
        // A new problem is issued only when there is nothing to resume for the selection.
        auto attempt = s.generator.issue(selection.operation, selection.level, s.settings.multiplier);
        const auto id = attempt.id();
        const auto existing = s.problems.find(id);
        // An id that is already stored is accepted only when the attempt is identical; otherwise
        // the assignment below would overwrite a different problem.
        if (existing != s.problems.end() && !(existing->second == attempt)) throw StorageError::duplicateID();
        s.problems[id] = std::move(attempt);
        s.currentProblemID = id;
        return {"nextProblem", id.text()};
    }

    Result submitAnswer(const C::SubmitAnswer& command) {
        const auto found = s.problems.find(command.problemID);
        if (found == s.problems.end()) throw RavuzUzov::PracticeRuleError::unknownProblem();
        // Works on a copy of the attempt, which is stored again near the end once the reward and
        // the statistics are done.
        auto attempt = found->second;
        const auto id = command.problemID.text();
        // Tested before the check for the current problem, so answering a finished problem again
        // returns its id without a second reward or an error.
        if (attempt.isCompleted()) return {"completedProblem", id};
        if (s.currentProblemID != command.problemID) throw StorageError::invalid("The problem is not current.");
        s.requireAllowedSelection(attempt.fact().selection());
        // Has to be read before the answer is submitted and the next review is scheduled, as it
        // asks whether this attempt is the generator's current one and came from a review.
        const bool review = s.generator.lastWasReview() && s.generator.isCurrent(attempt);
        attempt.submit(command.answer);
        // Counts only a review solved at the first try. The comparison with `true` also rules out
        // an attempt that has no first result yet.
        if (review && attempt.isCompleted() && attempt.firstAttemptCorrect() == true) {
            s.incrementCounter(RavuzUzov::StickerGoal::reviewsRight);
        }
        // Taken from the copy that is stored below, so the stored attempt is the one whose reward
        // has already been taken. The problem's id, not the command's, identifies the reward in
        // the economy.
        if (const auto reward = attempt.takeReward()) {
            s.economy.applyReward(command.problemID, reward->reward.pointsUnits(), reward->reward.chargeUnits(),
                                  s.meterSizeUnits());
        }
        s.statistics.record(attempt);
        if (attempt.isCompleted()) s.generator.scheduleReview(attempt);
        // Read now because the next line moves the attempt away.
        const bool completed = attempt.isCompleted();
        s.problems[command.problemID] = std::move(attempt);
        return {completed ? "reward" : "incorrect", id};
    }

    Result showAnswer(const C::ShowAnswer& command) {
        const auto found = s.problems.find(command.problemID);
        // The answer can be shown for the current problem only, and a problem that is not current
        // is reported in the same way as an unknown one.
        if (found == s.problems.end() || s.currentProblemID != command.problemID) {
            throw RavuzUzov::PracticeRuleError::unknownProblem();
        }
        auto attempt = found->second;
        // A finished problem may still be shown after its selection has been disallowed; an
        // unfinished one may not.
        if (!attempt.isCompleted()) s.requireAllowedSelection(attempt.fact().selection());
        attempt.revealAnswer();
        s.statistics.record(attempt);
        s.problems[command.problemID] = std::move(attempt);
        return {"showAnswer", command.problemID.text()};
    }

    Result updateSettings(const ProfileSettings& settings) {
        settings.validate();
        // Runs before the new settings are stored, since it needs the old avatar for the
        // comparison. Helmet and outfit are the slots checked against the avatar.
        if (settings.avatar != s.settings.avatar && depth()) {
            for (const auto slot : {RavuzUzov::CosmeticSlot::helmet, RavuzUzov::CosmeticSlot::outfit}) {
                const auto equipped = s.profileLook.equippedIn(slot);
                if (!equipped) continue;
                const auto definition = depth()->cosmetic(*equipped);
                // Vehicle and theme are left open, so only the avatar decides whether the piece
                // comes off. A cosmetic the content does not list stays on.
                if (definition && !definition->isAvailable(std::nullopt, settings.avatar, std::nullopt)) {
                    s.profileLook = s.profileLook.equip(std::nullopt, slot);
                }
            }
        }
        s.settings = settings;
        return {"settings", std::nullopt};
    }

    Result setSavingsGoal(const std::optional<std::string>& vehicleID) {
        // No vehicle clears the goal. With depth content, the vehicle's class must also be open
        // for the vehicles already owned.
        if (vehicleID) {
            RavuzUzov::vehicleDefinition(content, *vehicleID);
            if (depth()) {
                const auto& vehicle = depth()->garageVehicle(*vehicleID);
                if (!depth()->isClassOpen(vehicle.vehicleClass, s.economy.vehicles)) throw GameRuleError::locked();
            }
        }
        s.savingsGoalVehicleID = vehicleID;
        return {"savingsGoal", vehicleID};
    }

    // --- Garage ---------------------------------------------------------------------------
    Result selectVehicle(const std::string& vehicleID) {
        if (!s.economy.vehicles.contains(vehicleID)) throw GameRuleError::notOwned();
        s.selectedVehicleID = vehicleID;
        return {"selectVehicle", vehicleID};
    }

    // Needs depth content, which the callers have tested. The reference points into the content,
    // so no copy is made.
    const RavuzUzov::GarageVehicle& buyableGarageVehicle(const std::string& vehicleID) const {
        const auto& vehicle = depth()->garageVehicle(vehicleID);
        if (!depth()->isBuyable(vehicle)) throw GameRuleError::unknownVehicle(vehicleID);
        return vehicle;
    }

    Result buyVehicle(const std::string& vehicleID) {
        if (!depth()) {
            s.economy.buyVehicle(RavuzUzov::vehicleDefinition(content, vehicleID), commandID);
        } else {
            const auto& vehicle = buyableGarageVehicle(vehicleID);
            const bool open = depth()->isClassOpen(vehicle.vehicleClass, s.economy.vehicles);
            // The capacity handed to the economy is the number of vehicle definitions in the
            // content.
            const auto capacity = static_cast<std::int64_t>(RavuzUzov::vehicleDefinitions(content).size());
            s.economy.buyGarageVehicle(vehicle.offer(), open, capacity, commandID);
        }
        // Records which command bought the vehicle. History folding reads this map to keep the
        // purchase receipt live, so it must be set with every purchase.
        s.acquisitionTransactions[vehicleID] = commandID;
        // The first vehicle bought becomes the selected one; later purchases leave the choice
        // alone.
        if (!s.selectedVehicleID) s.selectedVehicleID = vehicleID;
        return {"buyVehicle", vehicleID};
    }

    Result buyUpgrade(const C::BuyUpgrade& command) {
        if (!depth()) {
            s.economy.buyUpgrade(command.characteristic, RavuzUzov::vehicleDefinition(content, command.vehicleID), command.toLevel,
                                 commandID);
        } else {
            const auto& vehicle = buyableGarageVehicle(command.vehicleID);
            if (!depth()->isClassOpen(vehicle.vehicleClass, s.economy.vehicles)) throw GameRuleError::locked();
            // Two gates apply: the class must be open for the vehicles owned, and completed wins
            // decide how many upgrade levels are open.
            const auto open = depth()->openLevelCount(vehicle, s.completedWins);
            s.economy.buyGarageUpgrade(command.characteristic, vehicle.offer(), command.toLevel, open, commandID);
        }
        // Joins vehicle, characteristic and level with colons, so level 3 for a vehicle "kart"
        // begins with "kart:" and ends in ":3".
        return {"buyUpgrade", command.vehicleID + ":" + std::string(Json::rawValue(command.characteristic)) + ":" +
                                  std::to_string(command.toLevel)};
    }

    // Refuses a purchase until enough wins are completed. Callers test `depth()` first.
    void requireOpened() const {
        if (s.completedWins < depth()->itemRules.opensAtCompletedWins) throw GameRuleError::locked();
    }

    Result buyItems(const std::map<std::string, std::int64_t>& basket) {
        // Without depth content no item is known, so the first one in the basket is named in the
        // error. An empty basket has no first entry and gives an empty name.
        if (!depth()) throw GameRuleError::unknownItem(basket.empty() ? std::string() : basket.begin()->first);
        requireOpened();
        // A basket with more entries than the content has items must contain an unknown one, so it
        // is turned down before the loop.
        if (basket.empty() || basket.size() > depth()->items.size()) throw GameRuleError::invalid("Invalid basket.");
        const auto maximum = depth()->itemRules.maximumOwned;
        std::int64_t total = 0;
        // Entries in the basket's key order, so the error reported for a basket is stable.
        for (const auto& [itemID, count] : basket) {
            const auto item = depth()->item(itemID);
            if (!item) throw GameRuleError::unknownItem(itemID);
            if (count <= 0) throw GameRuleError::invalid("Invalid basket.");
            // Counts what is already owned, including an item out in the active race. With a
            // maximum of 10 and 8 held, buying 2 passes and buying 3 is refused.
            const auto held = RavuzUzov::checkedAdd(count, s.ownedItemCount(itemID));
            if (count > maximum || !held || *held > maximum) throw GameRuleError::pitFull();
            const auto price = RavuzUzov::checkedMul(count, item->pricePoints);
            // Empty if either the multiplication or the addition overflowed. For 3 items at 40 and
            // 2 at 25 the total runs from 120 to 170.
            const auto sum = price ? RavuzUzov::checkedAdd(total, *price) : std::nullopt;
            if (!sum) throw GameRuleError::overflow();
            total = *sum;
        }
        // The whole basket has been checked and priced by now, so the economy is charged once, and
        // before any item is added.
        s.economy.buyItems(basket, total, commandID);
        // The check against the maximum in the loop above keeps these sums small, so plain
        // addition is enough.
        for (const auto& [itemID, count] : basket) s.inventory[itemID] += count;
        // Adds the points spent, not the number of items, to a counter whose key comes from the
        // time and the calendar.
        raiseCounter(s.counters, weeklyCoinItemID(now, calendar), total);
        return {"buyItems", RavuzUzov::EconomyReceipt::itemsText(basket)};
    }

    Result buyCosmetic(const std::string& cosmeticID) {
        if (!depth()) throw GameRuleError::unknownItem(cosmeticID);
        const auto& definition = depth()->requireCosmetic(cosmeticID);
        // No vehicle is given, as a cosmetic is bought for the profile as a whole; fit to a
        // vehicle is tested in `checkLookEntry` when it is put on.
        if (!definition.isAvailable(std::nullopt, s.settings.avatar, theme)) {
            throw GameRuleError::invalid("This cosmetic does not fit.");
        }
        requireOpened();
        // Owned cosmetics are the guard: the purchase receipt may have been folded away.
        if (s.ownedCosmetics.contains(cosmeticID)) throw GameRuleError::alreadyOwned();
        // A cosmetic without a price costs 0 but still goes through the economy under this command
        // id.
        s.economy.buyCosmetic(cosmeticID, definition.pricePoints.value_or(0), commandID);
        s.ownedCosmetics.insert(cosmeticID);
        return {"buyCosmetic", cosmeticID};
    }

    Result buyShine(const C::BuyShine& command) {
        if (!depth() || !depth()->shine) throw GameRuleError::unknownItem("shine");
        requireOpened();
        if (!s.economy.vehicles.contains(command.vehicleID)) throw GameRuleError::notOwned();
        const auto current = s.shine.find(command.vehicleID);
        // A vehicle without an entry is at level 0, so its first purchase must ask for level 1.
        const std::int64_t level = current == s.shine.end() ? 0 : current->second;
        // Only the level after the stored one: receipts of earlier levels may be folded away.
        if (level == INT64_MAX || command.level != level + 1) {
            throw GameRuleError::invalid("Shine levels are bought in order.");
        }
        const auto& rules = *depth()->shine;
        // The price grows with the level: at 50 per level, level 3 costs 150 on its own, on top of
        // what levels 1 and 2 cost.
        const auto price = RavuzUzov::checkedMul(command.level, rules.pricePerLevel);
        // An overflowing price, and one above the economy's maximum, end the series just as
        // passing the maximum level does. `!price` is tested before the value is read.
        if (command.level < 1 || command.level > rules.maximumLevel || !price ||
            *price > RavuzUzov::EconomyState::maximumPricePoints) {
            throw GameRuleError::maximumUpgrade();
        }
        // Charged before the level is stored, so a refused payment leaves the level as it was.
        s.economy.buyShine(command.vehicleID, command.level, *price, commandID);
        s.shine[command.vehicleID] = command.level;
        return {"buyShine", command.vehicleID + ":" + std::to_string(command.level)};
    }

    // One equipped entry of a look; `vehicleID` is set for a vehicle look.
    void checkLookEntry(const std::string& slotName, const std::string& cosmeticID,
                        const std::optional<std::string>& vehicleID) const {
        const bool forVehicle = vehicleID.has_value();
        const auto slot = RavuzUzov::CosmeticSlots::fromRawValue(slotName);
        // The slot must exist and be of the sort that matches the look, so a helmet cannot go on a
        // vehicle.
        if (!slot || RavuzUzov::CosmeticSlots::isVehicleSlot(*slot) != forVehicle) {
            throw GameRuleError::invalid(forVehicle ? "Not a vehicle slot." : "Not a profile slot.");
        }
        if (!s.ownedCosmetics.contains(cosmeticID)) throw GameRuleError::notOwned();
        // Without depth content, slot and ownership are all that can be checked. The same holds
        // below for an owned cosmetic the content does not list, which is accepted.
        if (!depth()) return;
        const auto definition = depth()->cosmetic(cosmeticID);
        if (!definition) return;
        if (definition->slot != *slot) throw GameRuleError::invalid("A cosmetic goes in its own slot.");
        // A vehicle look is matched against the vehicle and a profile look against the avatar; the
        // other value stays empty. The theme counts for both.
        const auto avatar = forVehicle ? std::nullopt : std::optional<std::string>(s.settings.avatar);
        if (!definition->isAvailable(vehicleID, avatar, theme)) {
            throw GameRuleError::invalid("This cosmetic does not fit.");
        }
    }

    Result setLook(const C::SetLook& command) {
        if (!s.economy.vehicles.contains(command.vehicleID)) throw GameRuleError::notOwned();
        for (const auto& [slotName, cosmeticID] : command.look.equipped) checkLookEntry(slotName, cosmeticID, command.vehicleID);
        // The same rule as in `isValidLook`: 0 to 99, and only with a cosmetic in the number slot.
        if (command.look.number && (*command.look.number < 0 || *command.look.number > 99 ||
                                    !command.look.equippedIn(RavuzUzov::CosmeticSlot::number))) {
            throw GameRuleError::invalid("Invalid racing number.");
        }
        // An empty look removes the entry, so a vehicle without decoration has none in the map.
        if (command.look.equipped.empty() && !command.look.number) {
            s.vehicleLooks.erase(command.vehicleID);
        } else {
            s.vehicleLooks[command.vehicleID] = command.look;
        }
        return {"setLook", command.vehicleID};
    }

    Result setProfileLook(const CosmeticLook& look) {
        for (const auto& [slotName, cosmeticID] : look.equipped) checkLookEntry(slotName, cosmeticID, std::nullopt);
        // `isValidLook` refuses a number on a profile look too, so one stored here would make the
        // look invalid.
        if (look.number) throw GameRuleError::invalid("A profile has no racing number.");
        s.profileLook = look;
        return {"setProfileLook", "profile"};
    }
};

}  // namespace

ProfileState::CommandResult ProfileState::applyCommand(const ProfileCommand& command, const Uuid& commandID,
                                                       const RavuzUzov::GameContent& content, Timestamp now,
                                                       RavuzUzov::RacerTheme theme) {
    // Uses the current calendar; the other overload lets the caller choose the one that decides
    // the weekly counter's key.
    return applyCommand(command, commandID, content, now, theme, IsoWeekCalendar::current());
}

ProfileState::CommandResult ProfileState::applyCommand(const ProfileCommand& command, const Uuid& commandID,
                                                       const RavuzUzov::GameContent& content, Timestamp now,
                                                       RavuzUzov::RacerTheme theme, const IsoWeekCalendar& calendar) {
    // Checked before the copy is made, which spares copying a state that cannot take commands.
    if (deletedAt) throw StorageError::deletedProfile();
    if (schemaVersion != currentSchemaVersion) throw StorageError::unsupportedSchema();
    // All changes go to the copy. If the command throws, the assignment below is not reached and
    // this state stays as it was.
    ProfileState next = *this;
    auto result = next.applyCommandInPlace(command, commandID, content, now, theme, calendar);
    *this = std::move(next);
    return result;
}

// Applies the command directly, so a throw can leave some of its changes behind; a caller that
// needs all or nothing must pass a copy, as `applyCommand` does. The checks are repeated because
// this can be called without that wrapper.
ProfileState::CommandResult ProfileState::applyCommandInPlace(const ProfileCommand& command, const Uuid& commandID,
                                                              const RavuzUzov::GameContent& content, Timestamp now,
                                                              RavuzUzov::RacerTheme theme,
                                                              const IsoWeekCalendar& calendar) {
    if (deletedAt) throw StorageError::deletedProfile();
    if (schemaVersion != currentSchemaVersion) throw StorageError::unsupportedSchema();

    ProfileState& next = *this;
    Reducer r{next, commandID, content, now, theme, calendar};
    const auto result = std::visit(
        [&](const auto& p) -> CommandResult {
            using P = std::decay_t<decltype(p)>;
            // The payload's type picks the branch at compile time, and only that branch is
            // compiled for it, so each may use the fields of its own command.
            if constexpr (std::is_same_v<P, C::NextProblem>) {
                return r.nextProblem(p.selection);
            } else if constexpr (std::is_same_v<P, C::SubmitAnswer>) {
                return r.submitAnswer(p);
            } else if constexpr (std::is_same_v<P, C::ShowAnswer>) {
                return r.showAnswer(p);
            } else if constexpr (std::is_same_v<P, C::UpdateSettings>) {
                return r.updateSettings(p.settings);
            } else if constexpr (std::is_same_v<P, C::SetSavingsGoal>) {
                return r.setSavingsGoal(p.vehicleID);
            } else if constexpr (std::is_same_v<P, C::SelectVehicle>) {
                return r.selectVehicle(p.vehicleID);
            } else if constexpr (std::is_same_v<P, C::BuyVehicle>) {
                return r.buyVehicle(p.vehicleID);
            } else if constexpr (std::is_same_v<P, C::BuyUpgrade>) {
                return r.buyUpgrade(p);
            } else if constexpr (std::is_same_v<P, C::StartRace>) {
                next.startRace(p.raceID, p.vehicleID, p.seed, {}, content, now);
                return {"startRace", p.raceID.text()};
            } else if constexpr (std::is_same_v<P, C::StartRaceWithItems>) {
                // Both ways of starting a race report "startRace", so the result kind does not
                // tell them apart.
                next.startRaceWithItems(p, content, now);
                return {"startRace", p.raceID.text()};
            } else if constexpr (std::is_same_v<P, C::SettleRace>) {
                return next.settleRace(p.raceID, commandID, content, now);
            } else if constexpr (std::is_same_v<P, C::DeleteProfile>) {
                // Only marks the time; the records stay in place. From then on the check at the
                // top refuses every further command.
                next.deletedAt = now;
                return {"deleteProfile", next.id.text()};
            } else if constexpr (std::is_same_v<P, C::BuyItems>) {
                return r.buyItems(p.items);
            } else if constexpr (std::is_same_v<P, C::BuyCosmetic>) {
                return r.buyCosmetic(p.cosmeticID);
            } else if constexpr (std::is_same_v<P, C::BuyShine>) {
                return r.buyShine(p);
            } else if constexpr (std::is_same_v<P, C::SetLook>) {
                return r.setLook(p);
            } else if constexpr (std::is_same_v<P, C::SetProfileLook>) {
                return r.setProfileLook(p.look);
            } else {
                // Breaks the build when a command type is added without a branch of its own,
                // instead of treating it as a postcard removal.
                static_assert(std::is_same_v<P, C::RemovePostcard>);
                const auto found = std::find_if(next.album.begin(), next.album.end(),
                                                [&](const Postcard& card) { return card.id == p.postcardID; });
                // A postcard that is not in the album, or was removed earlier, is an error and not
                // a silent success.
                if (found == next.album.end()) throw GameRuleError::notOwned();
                next.album.erase(found);
                return {"removePostcard", p.postcardID.text()};
            }
        },
        command.payload);
    return result;
}

}  // namespace RacerStorage
