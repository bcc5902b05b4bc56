// A racer received as a file is kept under this device's profile id, with every receipt
// id derived from the import tag, the new profile id and the old id: the same file under
// the same id always gives the same ids, and receipts never collide with another
// profile's.

#include "RacerStorage/Profile/StableUUID.h"
#include "RacerStorage/Profile/ProfileState.h"

namespace RacerStorage {

using RavuzUzov::Uuid;

ProfileState ProfileState::importedCopy(const Uuid& profileID) const& {
    return ProfileState(*this).importedCopy(profileID);
}

ProfileState ProfileState::importedCopy(const Uuid& profileID) && {
    ProfileState copy = std::move(*this);
    copy.id = profileID;
    const auto profileText = profileID.text();
    std::map<Uuid, Uuid> table;
    const auto derived = [&](const Uuid& old) {
        const auto found = table.find(old);
        if (found != table.end()) return found->second;
        const auto made = stableUUID({"racer-file-import-v1", profileText, old.text()});
        table.emplace(old, made);
        return made;
    };

    // Each receipt moves to its new key in its own node.
    std::map<Uuid, MutationReceipt> transactions;
    while (!copy.transactions.empty()) {
        auto node = copy.transactions.extract(copy.transactions.begin());
        node.key() = derived(node.key());
        node.mapped().commandID = node.key();
        transactions.insert(std::move(node));
    }
    copy.transactions = std::move(transactions);
    for (auto& id : copy.history.receiptOrder) id = derived(id);
    for (auto& [vehicleID, commandID] : copy.acquisitionTransactions) commandID = derived(commandID);
    return copy;
}

}  // namespace RacerStorage
