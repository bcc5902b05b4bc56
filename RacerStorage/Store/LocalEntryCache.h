#pragma once
// The decoded values of the per-device "local:" entries a store has read, so that reading
// one again (the interface does after every change of saved data) costs neither a row read
// nor a decode. The store is the only writer of its database while it holds the lock, and
// every write goes through its commit, which forgets each local entry the transaction
// writes or removes before saving it; a value kept here is therefore the stored one. A
// value that fails to decode is never kept.

#include <any>
#include <map>
#include <string>
#include <string_view>

#include "RacerStorage/Store/StoreKeys.h"
#include "RacerStorage/Store/StoreTransaction.h"

namespace RacerStorage {

class LocalEntryCache {
public:
    // The kept value of the entry ("local:" + name), or none.
    template <class T>
    const T* find(const std::string& key) const {
        const auto found = values_.find(key);
        return found == values_.end() ? nullptr : std::any_cast<T>(&found->second);
    }

    template <class T>
    const T& keep(const std::string& key, T value) {
        auto& kept = values_.insert_or_assign(key, std::any(std::move(value))).first->second;
        return *std::any_cast<T>(&kept);
    }

    // Drops every local entry the transaction writes or removes, whatever its commit does.
    void forget(const StoreTransaction& transaction) {
        if (values_.empty()) return;
        const auto& written = transaction.finalValues();
        for (auto key = written.lower_bound(std::string(StoreKeys::local));
             key != written.end() && std::string_view(key->first).starts_with(StoreKeys::local); ++key) {
            values_.erase(key->first);
        }
    }

private:
    std::map<std::string, std::any> values_;
};

}  // namespace RacerStorage
