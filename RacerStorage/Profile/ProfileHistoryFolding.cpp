// Folding a racer's history: the live window of receipts, settled races and problems, and
// the exact running totals that keep balances, items, race records and wins provable.

#include <algorithm>
#include <set>

#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RavuzUzov/Base/Checked.h"

namespace RacerStorage {

using RavuzUzov::Uuid;

namespace {

// Adds to a folded counter; passing the 64-bit range is "Balance overflow.".
void addToCounter(std::int64_t& counter, std::int64_t amount) {
    // The sum is empty when it does not fit. The throw comes before the assignment, so a refused
    // amount leaves the counter as it was.
    const auto sum = RavuzUzov::checkedAdd(counter, amount);
    if (!sum) throw StorageError::invalid("Balance overflow.");
    counter = *sum;
}

// Adds to a tally field; above 2^61 - 2 (or past the range) fails with `message`.
void addToTally(std::int64_t& field, std::int64_t amount, const char* message) {
    const auto sum = RavuzUzov::checkedAdd(field, amount);
    // `!sum` has to be tested first, since an empty sum must not be dereferenced.
    if (!sum || *sum > ProfileState::tallyLimit) throw StorageError::invalid(message);
    field = *sum;
}

// Moves the effect of one receipt into the running totals before the receipt is dropped. Its split
// into used, bought and returned has to match `itemTallies`, which adds the live receipts to these
// totals; otherwise a count would change at the moment of folding. For example, a delta of 3 in a
// "buyItems" receipt adds 3 to bought, the same delta in another kind adds 3 to returned, and a
// delta of -1 adds 1 to used whatever the kind.
void foldReceipt(ProfileHistory& history, const MutationReceipt& receipt) {
    addToCounter(history.foldedReceipts, 1);
    addToCounter(history.foldedPointsUnits, receipt.pointsDelta);
    addToCounter(history.foldedChargeUnits, receipt.chargeDelta);
    if (receipt.itemsDelta) {
        for (const auto& [itemID, delta] : *receipt.itemsDelta) {
            // Checked before the tally entry is created. The range also means that `-delta` below
            // cannot overflow.
            if (delta < -99 || delta > 99) throw StorageError::invalid("Invalid item receipt.");
            auto& tally = history.foldedItems[itemID];
            if (delta < 0) {
                addToTally(tally.used, -delta, "Item tally overflow.");
            } else if (receipt.kind == "buyItems") {
                addToTally(tally.bought, delta, "Item tally overflow.");
            } else {
                addToTally(tally.returned, delta, "Item tally overflow.");
            }
        }
    }
    // Cosmetic and shine purchases are counted as well, the latter per vehicle, because their
    // commands go away with the receipt.
    if (receipt.command.kind() == ProfileCommand::Kind::buyCosmetic) {
        addToCounter(history.foldedCosmetics, 1);
    } else if (const auto* shine = receipt.command.as<ProfileCommand::BuyShine>()) {
        addToCounter(history.foldedShine[shine->vehicleID], 1);
    }
}

// The problem ids the live receipts name.
std::set<Uuid> referencedProblemIDs(const std::map<Uuid, MutationReceipt>& transactions) {
    // Collects from the receipts still stored, so the caller has to fold receipts first. A
    // nextProblem command carries a selection and no problem id, which is why its id is parsed
    // from `relatedID`; text that is not an id is ignored.
    std::set<Uuid> out;
    for (const auto& [id, receipt] : transactions) {
        if (const auto* submit = receipt.command.as<ProfileCommand::SubmitAnswer>()) {
            out.insert(submit->problemID);
        } else if (const auto* show = receipt.command.as<ProfileCommand::ShowAnswer>()) {
            out.insert(show->problemID);
        } else if (receipt.command.kind() == ProfileCommand::Kind::nextProblem && receipt.relatedID) {
            if (const auto problemID = Uuid::parse(*receipt.relatedID)) out.insert(*problemID);
        }
    }
    return out;
}

}  // namespace

// Folds on a copy and swaps it in at the end, so an overflow part way leaves this state unchanged.
// Returns the receipts that were removed, in the order of `receiptOrder`.
std::vector<MutationReceipt> ProfileState::recordHistory() {
    if (schemaVersion < 3) throw StorageError::unsupportedSchema();
    ProfileState next = *this;
    auto folded = next.recordHistoryInPlace();
    *this = std::move(next);
    return folded;
}

// Works directly on this state: a throw part way leaves it partly folded, so a caller that must
// keep the old state needs its own copy, as `recordHistory` makes. Receipts go first, then races,
// then problems, because each later step depends on what the earlier ones left.
std::vector<MutationReceipt> ProfileState::recordHistoryInPlace() {
    if (schemaVersion < 3) throw StorageError::unsupportedSchema();
    ProfileState& next = *this;
    auto& history = next.history;
    std::vector<MutationReceipt> folded;

    // Receipts.
    std::set<Uuid> purchases;
    // `acquisitionTransactions` points at these receipts by command id, so they stay live however
    // old they are and do not count towards the limit.
    for (const auto& [vehicleID, commandID] : next.acquisitionTransactions) purchases.insert(commandID);
    std::int64_t liveReceipts = 0;
    for (const auto& id : history.receiptOrder) {
        if (!purchases.contains(id)) ++liveReceipts;
    }
    // The number above the limit: with three receipts too many this is 3, and at or below the
    // limit it is zero or negative and nothing folds.
    std::int64_t toFold = liveReceipts - static_cast<std::int64_t>(liveReceiptLimit);
    std::vector<Uuid> receiptOrder;
    receiptOrder.reserve(history.receiptOrder.size());
    // Walks from the front, so the earliest entries fold first and the ids that stay keep their
    // relative order.
    for (const auto& id : history.receiptOrder) {
        const auto found = next.transactions.find(id);
        if (purchases.contains(id) || toFold <= 0 || found == next.transactions.end()) {
            receiptOrder.push_back(id);
            continue;
        }
        // The order matters: the totals are taken while the receipt is intact, then it is moved
        // out, then its entry is erased.
        foldReceipt(history, found->second);
        folded.push_back(std::move(found->second));
        next.transactions.erase(found);
        --toFold;
    }
    history.receiptOrder = std::move(receiptOrder);

    // Settled races; the active race never folds.
    std::int64_t settled = 0;
    for (const auto& id : history.raceOrder) {
        const auto found = next.races.find(id);
        if (found != next.races.end() && found->second.isSettled()) ++settled;
    }
    toFold = settled - static_cast<std::int64_t>(liveSettledRaceLimit);
    std::vector<Uuid> raceOrder;
    raceOrder.reserve(history.raceOrder.size());
    for (const auto& id : history.raceOrder) {
        const auto found = next.races.find(id);
        if (toFold <= 0 || found == next.races.end() || !found->second.isSettled() || next.activeRaceID == id) {
            raceOrder.push_back(id);
            continue;
        }
        // A reference into the map, so the course and outcome have to be read before the erase
        // below. `id` belongs to the old order list and stays valid.
        const auto& race = found->second;
        auto& tally = history.foldedRaces[race.attempt.course.id];
        switch (race.summary.outcome) {
        case RavuzUzov::RaceOutcome::playerWin: addToTally(tally.wins, 1, "Race tally overflow."); break;
        case RavuzUzov::RaceOutcome::rivalWin: addToTally(tally.losses, 1, "Race tally overflow."); break;
        case RavuzUzov::RaceOutcome::tie: addToTally(tally.ties, 1, "Race tally overflow."); break;
        }
        // In schema 4 a trophy keyed by this race goes with it; trophies under other keys stay.
        if (next.schemaVersion == 4) next.trophies.erase("race:" + id.text());
        next.races.erase(found);
        --toFold;
    }
    history.raceOrder = std::move(raceOrder);

    // Problems nothing refers to any more.
    const auto referenced = referencedProblemIDs(next.transactions);
    // A problem stays while it is unfinished, current, parked or named by a live receipt. Because
    // receipts were folded above, a problem named only by a folded one can go in the same pass.
    for (auto it = next.problems.begin(); it != next.problems.end();) {
        // Named references, not a structured binding: the lambda below captures the ID.
        const auto& id = it->first;
        const auto& attempt = it->second;
        const bool keep = !attempt.isCompleted() || next.currentProblemID == id ||
                          next.parkedProblemIDs.end() != std::find_if(next.parkedProblemIDs.begin(),
                                                                      next.parkedProblemIDs.end(),
                                                                      [&](const auto& p) { return p.second == id; }) ||
                          referenced.contains(id);
        if (keep) {
            ++it;
            continue;
        }
        addToCounter(history.foldedProblems, 1);
        // The credit is worked out from the attempt's own reward settings, since the attempt is
        // about to be erased and the profile's settings may have changed since.
        if (const auto credit = attempt.expectedCredit()) {
            const auto reward = RavuzUzov::rewardForAnswer(attempt.rewardSettings(), *credit);
            addToCounter(history.foldedLifetimePointsUnits, reward.pointsUnits());
        }
        it = next.problems.erase(it);
    }

    // Statistics, the generator's record of reviewed problems and the economy's receipts
    // follow what stays.
    std::set<Uuid> keep;
    // `keep` grows between these calls, so their order matters: the statistics see only the ids of
    // stored problems, while the economy also gets those of live receipts and races.
    for (const auto& [id, attempt] : next.problems) keep.insert(id);
    next.statistics.foldObservations(keep);
    next.generator.pruneScheduledProblemIDs(keep);
    next.generator.collectReferencedProblemIDs(keep);
    // The reducer hands the economy a problem id for a reward and a command id for a purchase, so
    // both kinds of id must be in the set before its receipts are pruned.
    for (const auto& [id, receipt] : next.transactions) keep.insert(id);
    for (const auto& [id, race] : next.races) keep.insert(id);
    next.economy.pruneReceipts(keep);
    return folded;
}

}  // namespace RacerStorage
