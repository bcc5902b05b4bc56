/*
 * Turns lineage records, revision rows and sort orders into one shared form for the store's
 * operations. Row changes go through the caller's transaction and are saved with its commit, while
 * the grouping and sorting work on ids and index records in memory. The id sorts share one
 * template that orders by the ids' text, and names are compared by an ICU collator held behind a
 * handle.
 */
#include "RacerStorage/Store/StoreRowHelpers.h"

#include <unicode/ucol.h>

#include <stdexcept>

#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Store/StoreKeys.h"

namespace RacerStorage {

using RavuzUzov::Uuid;

void writeLineage(const Uuid& profileID, StoredHead& head, StoreTransaction& transaction) {
    if (!head.lineage) return;
    const std::string record = StorageCodec::encodeValue(LineageRecord{profileID, head.revisionID});
    transaction.write(StoreKeys::key(StoreKeys::lineage, *head.lineage), std::vector<std::uint8_t>(record.begin(), record.end()));
    // Cleared last, so an error while encoding or writing leaves the head still carrying its
    // lineage.
    head.lineage.reset();
}

void deleteRevisionRows(const Uuid& revisionID, StoreTransaction& transaction) {
    const std::string keys[] = {StoreKeys::key(StoreKeys::revision, revisionID),
                                StoreKeys::key(StoreKeys::ancestry, revisionID),
                                StoreKeys::key(StoreKeys::pending, revisionID)};
    // One query learns the sizes of all three rows, so the removals below query nothing. A
    // revision without a "pending:" row is fine: that removal changes nothing.
    transaction.lookUpSizes({keys[0], keys[1], keys[2]});
    for (const auto& key : keys) transaction.remove(key);
}

std::map<Uuid, std::vector<Uuid>> revisionsByProfile(const std::vector<Uuid>& revisions, const StoreIndex& index) {
    std::map<Uuid, std::vector<Uuid>> groups;
    for (const auto& revision : revisions) {
        const auto record = index.ancestry.find(revision);
        if (record == index.ancestry.end()) continue;
        groups[record->second.profileID].push_back(revision);
    }
    return groups;
}

namespace StoreOrder {

namespace {
template <class T, class Key>
void sortByText(std::vector<T>& values, Key idOf) {
    std::vector<std::pair<std::string, T>> keyed;
    keyed.reserve(values.size());
    // Each text is made once per element instead of at every comparison. It is taken before the
    // value moves into the pair, since `std::move` alone moves nothing.
    for (auto& value : values) keyed.emplace_back(idOf(value).text(), std::move(value));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = std::move(keyed[i].second);
}
}  // namespace

void sortIDs(std::vector<Uuid>& ids) {
    sortByText(ids, [](const Uuid& id) -> const Uuid& { return id; });
}

std::vector<Uuid> newestFirst(const std::vector<Uuid>& revisions, const AncestryMap& ancestry) {
    // The pointers lead into `ancestry`, which must stay unchanged until the sort is done.
    std::vector<std::pair<const AncestryRecord*, Uuid>> known;
    for (const auto& revision : revisions) {
        const auto record = ancestry.find(revision);
        if (record != ancestry.end()) known.emplace_back(&record->second, revision);
    }
    std::stable_sort(known.begin(), known.end(), [](const auto& a, const auto& b) {
        const double ta = a.first->createdAt.secondsSinceReference;
        const double tb = b.first->createdAt.secondsSinceReference;
        // Times 5, 9 and 9 for ids A, B and C give C, B, A: the later time wins, and the equal
        // pair falls to the larger text. The result therefore doesn't depend on the input order.
        if (ta != tb) return ta > tb;
        return a.second.text() > b.second.text();
    });
    std::vector<Uuid> sorted;
    sorted.reserve(known.size());
    for (const auto& [record, revision] : known) sorted.push_back(revision);
    return sorted;
}

void sortCloudHeads(std::vector<CloudHead>& heads) {
    sortByText(heads, [](const CloudHead& head) -> const Uuid& { return head.profileID; });
}

void sortReceipts(std::vector<MutationReceipt>& receipts) {
    sortByText(receipts, [](const MutationReceipt& receipt) -> const Uuid& { return receipt.commandID; });
}

void sortLegacyReceipts(std::vector<std::pair<Uuid, StoredReceipt>>& rows) {
    sortByText(rows, [](const std::pair<Uuid, StoredReceipt>& row) -> const Uuid& { return row.first; });
}

// Keeps ICU's types out of the header and closes the collator with its owner.
struct NameCollator::Handle {
    UCollator* collator = nullptr;
    ~Handle() { ucol_close(collator); }
};

// `handle_` is complete before the body runs, so a throw below still destroys it and closes a
// collator already opened.
NameCollator::NameCollator(const std::string& locale) : handle_(std::make_unique<Handle>()) {
    UErrorCode status = U_ZERO_ERROR;
    handle_->collator = ucol_open(locale.empty() ? nullptr : locale.c_str(), &status);
    if (U_FAILURE(status)) throw std::runtime_error("no collator for the locale");
    // Digit runs by value; letter case ignored (accents still count).
    ucol_setAttribute(handle_->collator, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
    ucol_setStrength(handle_->collator, UCOL_SECONDARY);
    if (U_FAILURE(status)) throw std::runtime_error("the collator refused its settings");
}

// Defaulted here because `unique_ptr` needs the complete `Handle` to delete it.
NameCollator::~NameCollator() = default;

bool NameCollator::less(std::string_view a, std::string_view b) const {
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = ucol_strcollUTF8(handle_->collator, a.data(), static_cast<int32_t>(a.size()),
                                                     b.data(), static_cast<int32_t>(b.size()), &status);
    // A failed comparison counts as "not less". "Anna" and "anna" are not less either way round,
    // so `sortByName` keeps their input order.
    return U_SUCCESS(status) && result == UCOL_LESS;
}

}  // namespace StoreOrder
}  // namespace RacerStorage
