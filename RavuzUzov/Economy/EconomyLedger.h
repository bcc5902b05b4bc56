#pragma once
// The receipts of one racer's economy, keyed by transaction ID, with an index by what each
// receipt is about (its kind and related ID) and a note of which receipts fail
// EconomyReceipt::validate. An operation then checks what it touches in logarithmic time
// however long the history, and validating a whole state re-reads a receipt only when one
// stored is broken.
//
// Reading is a sorted map's; every change goes through set, insert, erase, keepOnly or
// clear, which keep the index and the note current. A receipt is stored as given: judging
// it is EconomyState::validate's part.

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Economy/EconomyReceipt.h"

namespace RavuzUzov {

class EconomyLedger {
public:
    using Map = std::map<Uuid, EconomyReceipt>;
    using const_iterator = Map::const_iterator;

    EconomyLedger() = default;
    EconomyLedger(Map receipts);  // NOLINT: a decoded map becomes a ledger as it is

    const_iterator begin() const { return receipts_.begin(); }
    const_iterator end() const { return receipts_.end(); }
    const_iterator find(const Uuid& key) const { return receipts_.find(key); }
    bool contains(const Uuid& key) const { return receipts_.contains(key); }
    const EconomyReceipt& at(const Uuid& key) const { return receipts_.at(key); }
    std::size_t size() const { return receipts_.size(); }
    bool empty() const { return receipts_.empty(); }
    const Map& receipts() const { return receipts_; }

    // Stores the receipt under the key, replacing any there.
    void set(const Uuid& key, EconomyReceipt receipt);
    // Stores the receipt when the key is free; false, and nothing changed, when it is not.
    bool insert(const Uuid& key, EconomyReceipt receipt);
    void erase(const Uuid& key);
    // Keeps only the receipts stored under the given keys.
    void keepOnly(const std::set<Uuid>& keys);
    void clear();

    // Whether a receipt of that kind about that related ID is stored, under any key.
    bool holds(EconomyReceipt::Kind kind, const std::string& relatedID) const;
    // EconomyReceipt::validate for every stored receipt: throws the failure of the first
    // broken one in key order, as checking each in turn would.
    void validate() const;

    friend bool operator==(const EconomyLedger& a, const EconomyLedger& b) { return a.receipts_ == b.receipts_; }

private:
    void indexAdded(const Uuid& key, const EconomyReceipt& receipt);
    void indexRemoved(const Uuid& key, const EconomyReceipt& receipt);

    Map receipts_;
    // How many receipts are about each kind and related ID, keyed by relatedKey's text.
    std::unordered_map<std::string, std::size_t> related_;
    std::set<Uuid> broken_;  // keys of receipts that fail EconomyReceipt::validate
};

}  // namespace RavuzUzov
