/*
 * Keeps a sorted map of receipts in step with two structures derived from it: a count of receipts
 * per kind and related ID, and the set of keys whose receipt fails validation. Additions go
 * through indexAdded and removals through indexRemoved, while clear empties all three together.
 * That lets holds answer from the counts and validate from the set, without walking the map.
 */
#include "RavuzUzov/Economy/EconomyLedger.h"

#include <iterator>

#include "RavuzUzov/Economy/GameRuleError.h"

namespace RavuzUzov {

namespace {

// The kind as one leading byte, then the related ID: one text per kind and ID.
std::string relatedKey(EconomyReceipt::Kind kind, const std::string& relatedID) {
    // The kind fills exactly one byte, so no separator is needed, whatever characters the related
    // ID contains.
    std::string key;
    key.reserve(relatedID.size() + 1);
    key += static_cast<char>(kind);
    key += relatedID;
    return key;
}

}  // namespace

EconomyLedger::EconomyLedger(Map receipts) : receipts_(std::move(receipts)) {
    for (const auto& [key, receipt] : receipts_) indexAdded(key, receipt);
}

void EconomyLedger::indexAdded(const Uuid& key, const EconomyReceipt& receipt) {
    // A broken receipt is noted, not refused, so it can sit in the ledger until validate reports
    // it.
    bool broken = false;
    try {
        receipt.validate();
    } catch (const GameRuleError&) {
        broken = true;
    }
    if (broken) broken_.insert(key);
    ++related_[relatedKey(receipt.kind, receipt.relatedID)];  // last: nothing counted when it throws
}

void EconomyLedger::indexRemoved(const Uuid& key, const EconomyReceipt& receipt) {
    const auto entry = related_.find(relatedKey(receipt.kind, receipt.relatedID));
    // Two receipts about the same thing count 2, and removing one leaves 1, so holds stays true.
    // At 0 the entry must go, because holds tests for the entry and not its count.
    if (entry != related_.end() && --entry->second == 0) related_.erase(entry);
    broken_.erase(key);
}

void EconomyLedger::set(const Uuid& key, EconomyReceipt receipt) {
    if (const auto stored = receipts_.find(key); stored != receipts_.end()) {
        // Must come before the erase, since it reads the stored receipt to find its count.
        indexRemoved(key, stored->second);
        receipts_.erase(stored);
    }
    insert(key, std::move(receipt));
}

bool EconomyLedger::insert(const Uuid& key, EconomyReceipt receipt) {
    const auto [slot, inserted] = receipts_.try_emplace(key, std::move(receipt));
    if (!inserted) return false;
    try {
        indexAdded(key, slot->second);
    } catch (...) {
        // indexAdded may have noted the key as broken before it threw, but it had not counted the
        // receipt, so only the note and the map entry need undoing.
        broken_.erase(key);
        receipts_.erase(slot);
        throw;
    }
    return true;
}

void EconomyLedger::erase(const Uuid& key) {
    const auto stored = receipts_.find(key);
    if (stored == receipts_.end()) return;
    indexRemoved(key, stored->second);
    receipts_.erase(stored);
}

void EconomyLedger::keepOnly(const std::set<Uuid>& keys) {
    for (auto entry = receipts_.begin(); entry != receipts_.end();) {
        if (keys.contains(entry->first)) {
            ++entry;
            continue;
        }
        indexRemoved(entry->first, entry->second);
        entry = receipts_.erase(entry);
    }
}

void EconomyLedger::clear() {
    receipts_.clear();
    related_.clear();
    broken_.clear();
}

bool EconomyLedger::holds(EconomyReceipt::Kind kind, const std::string& relatedID) const {
    return related_.contains(relatedKey(kind, relatedID));
}

void EconomyLedger::validate() const {
    if (broken_.empty()) return;
    receipts_.at(*broken_.begin()).validate();  // throws: it was found broken when stored
}

}  // namespace RavuzUzov
