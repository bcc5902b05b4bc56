#pragma once
// Small helpers the store's operations share, so that every operation produces the same
// keys, rows and orders: writing a head's lineage record, deleting a revision's rows,
// grouping revisions by profile and the store's sort orders.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "RacerStorage/Store/HistoryWalks.h"
#include "RacerStorage/Store/StoreIndex.h"
#include "RacerStorage/Store/StoreTransaction.h"

namespace RacerStorage {

// Writes "lineage:" + the head's lineage id with {profile, the head's revision} and then
// clears the head's lineage; nothing when the head has none. On an error the head keeps it.
void writeLineage(const RavuzUzov::Uuid& profileID, StoredHead& head, StoreTransaction& transaction);

// Deletes "revision:", "ancestry:" and "pending:" of the revision, in this order.
void deleteRevisionRows(const RavuzUzov::Uuid& revisionID, StoreTransaction& transaction);

// Revision ids grouped by the profile of their ancestry records, each list in input order.
// An id without an ancestry record is skipped.
std::map<RavuzUzov::Uuid, std::vector<RavuzUzov::Uuid>> revisionsByProfile(const std::vector<RavuzUzov::Uuid>& revisions,
                                                                           const StoreIndex& index);

namespace StoreOrder {

// Ascending by the UUIDs' upper-case text (profile ids, revision ids).
void sortIDs(std::vector<RavuzUzov::Uuid>& ids);
// Newest `createdAt` first; equal times by the id text, the larger first. Ids without an
// ancestry record are left out.
std::vector<RavuzUzov::Uuid> newestFirst(const std::vector<RavuzUzov::Uuid>& revisions, const AncestryMap& ancestry);
void sortCloudHeads(std::vector<CloudHead>& heads);            // by the profile id's text
void sortReceipts(std::vector<MutationReceipt>& receipts);      // by the command id's text
void sortLegacyReceipts(std::vector<std::pair<RavuzUzov::Uuid, StoredReceipt>>& rows);  // by the id's text

// Compares names as a file browser sorts them: case-insensitive, digit runs by their
// numeric value ("Racer 9" before "Racer 10", "anna" before "Bob"), in the given locale
// (empty: the user's).
class NameCollator {
public:
    explicit NameCollator(const std::string& locale = {});
    ~NameCollator();
    NameCollator(const NameCollator&) = delete;
    NameCollator& operator=(const NameCollator&) = delete;

    bool less(std::string_view a, std::string_view b) const;

private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
};

// Stable sort by the name each element gives.
template <class T, class NameOf>
void sortByName(std::vector<T>& values, NameOf nameOf, const NameCollator& collator) {
    std::stable_sort(values.begin(), values.end(),
                     [&](const T& a, const T& b) { return collator.less(nameOf(a), nameOf(b)); });
}

}  // namespace StoreOrder
}  // namespace RacerStorage
