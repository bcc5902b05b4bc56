/*
 * Builds the starting entries in passes whose order matters. The portable entries are copied
 * first, because the marking pass looks in that copy to see which revisions came along. The scope
 * is set last.
 */
#include "RacerStorage/Store/SeededStore.h"

#include <string>
#include <vector>

#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Store/StoreKeys.h"
#include "RacerStorage/Store/StoreRecords.h"

namespace RacerStorage {

bool isPortableKey(std::string_view key) { return !StoreKeys::isScopeBound(key); }

StoreLoader::EntryMap seededEntries(const StoreLoader::EntryMap& entries, const CloudScope& scope) {
    StoreLoader::EntryMap kept;
    for (const auto& [key, data] : entries) {
        if (isPortableKey(key)) kept.emplace(key, data);
    }
    // Walks the source while changing only the copy, so the iteration stays valid.
    for (const auto& [key, data] : entries) {
        if (!key.starts_with(StoreKeys::head)) continue;
        const auto head = StorageCodec::decode<StoredHead>(
            std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
        std::vector<RavuzUzov::Uuid> saves{head.revisionID};
        saves.insert(saves.end(), head.conflicts.begin(), head.conflicts.end());
        for (const auto& revisionID : saves) {
            if (!kept.contains(StoreKeys::key(StoreKeys::revision, revisionID))) continue;
            // Also replaces a marker that was copied already, so a revision named twice does no
            // harm.
            kept.insert_or_assign(StoreKeys::key(StoreKeys::pending, revisionID), Bytes{StoreKeys::markerByte});
        }
    }
    const std::string scopeText = StorageCodec::encodeValue(scope);
    kept.insert_or_assign(std::string(StoreKeys::scope), Bytes(scopeText.begin(), scopeText.end()));
    return kept;
}

}  // namespace RacerStorage
