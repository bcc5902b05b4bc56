/*
 * Carries a racer through a series of commands, each worked out on a copy of the state that
 * replaces the old one only at the end. An exception from applying, folding or validating
 * therefore leaves the player's state as it was. The receipt is built from the difference between
 * old and new state, so it must be made before the replacement. The clock and the identifier
 * counter belong to the player and move on even when a command fails.
 */
#pragma once
// The command path as the store runs it, reduced to what the reducer tests need: apply the
// command, file its receipt with the balance and pit changes, fold, validate.

#include <set>

#include "ProfileTestSupport.h"
#include "RavuzUzov/Catalogue/CatalogueLoader.h"

namespace RacerStorage::ProfileTests {

inline const RavuzUzov::GameContent& shippedContent() {
    // Loaded on the first call and kept until the program ends, so the reference in each Player
    // stays valid.
    static const auto content = RavuzUzov::loadCurrentContent();
    return content;
}

struct Player {
    ProfileState state = freshState();
    const RavuzUzov::GameContent& content = shippedContent();
    IsoWeekCalendar calendar{"UTC"};
    Timestamp now{800'000'000};
    // Starts far above the small numbers tests pass to uuid() by hand, which keeps the two kinds
    // of identifier apart.
    int nextID = 0x10000;

    Uuid newID() { return uuid(nextID++); }

    ProfileState::CommandResult perform(const ProfileCommand& command) {
        now = now.advanced(7);
        const auto commandID = newID();
        auto next = state;
        const auto result = next.applyCommand(command, commandID, content, now, RavuzUzov::RacerTheme::street, calendar);
        std::map<std::string, std::int64_t> itemsDelta;
        std::set<std::string> items;
        // Items of both inventories are gathered, so one that disappears still counts: 2 before
        // and none after gives -2.
        for (const auto& [id, count] : state.inventory) items.insert(id);
        for (const auto& [id, count] : next.inventory) items.insert(id);
        for (const auto& id : items) {
            const auto before = state.inventory.contains(id) ? state.inventory.at(id) : 0;
            const auto after = next.inventory.contains(id) ? next.inventory.at(id) : 0;
            if (after != before) itemsDelta[id] = after - before;
        }
        MutationReceipt receipt{commandID,
                                newID(),
                                MutationReceipt::fingerprintOf(command),
                                command,
                                result.kind,
                                result.relatedID,
                                next.economy.availablePointsUnits - state.economy.availablePointsUnits,
                                next.economy.chargeUnits - state.economy.chargeUnits,
                                now,
                                itemsDelta.empty() ? std::nullopt : std::optional(itemsDelta)};
        next.transactions[commandID] = receipt;
        next.history.receiptOrder.push_back(commandID);
        next.updatedAt = now;
        next.recordHistory();
        next.validate();
        state = std::move(next);
        return result;
    }

    // Answers problems of addition, difficult right at the first try until the meter is full.
    void fillMeter() {
        const RavuzUzov::PracticeSelection selection{RavuzUzov::MathOperation::addition, RavuzUzov::EffortLevel::difficult};
        while (!state.isMeterFull()) {
            const auto next = perform(ProfileCommand::NextProblem{selection});
            // The result names the new problem by the text of its identifier, which is the key
            // into state.problems.
            const auto id = *Uuid::parse(*next.relatedID);
            perform(ProfileCommand::SubmitAnswer{id, state.problems.at(id).fact().answer()});
        }
    }
};

}  // namespace RacerStorage::ProfileTests
