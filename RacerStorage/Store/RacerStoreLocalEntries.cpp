// The per-device "local:" entries: small JSON values kept beside the racers, read and
// written whole, never part of a revision and never sent.

#include <set>
#include <string>
#include <string_view>

#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerStorage/Store/StoreKeys.h"

namespace RacerStorage {

using RavuzUzov::Uuid;

namespace {

// Saves check access, validate where the type calls for it, encode the value and commit it as one
// row under the local prefix. Reads take the decoded value from localEntries_, or load and decode
// the row on a miss, then trim a copy of it to racers that still exist and are not deleted. The
// stored row keeps what the trimming hides.
constexpr const char* appKey = "appMetadata";
constexpr const char* practiceKey = "practice";
constexpr const char* customizeKey = "customize";
constexpr const char* experienceKey = "experience";
constexpr const char* seasonsKey = "seasons";
// RacerStore::perform builds this same key from its own "stickers" literal to queue new awards, so
// the two must change together.
constexpr const char* stickersKey = "stickers";

std::string entryKey(const std::string& name) { return std::string(StoreKeys::local) + name; }

// The racers of `profileSummaries()`, unsorted: every racer not deleted, and one
// unreadable racer fails the whole set.
std::set<Uuid> liveProfiles(RacerStore& store) {
    std::set<Uuid> ids;
    for (const auto& profileID : store.profileIDs()) {
        if (!store.cachedLiveState(profileID).deletedAt) ids.insert(profileID);
    }
    return ids;
}

// One key in one transaction with the plain commit: local data never arms a send.
template <class T>
void writeEntry(RacerStore& store, const std::string& name, const T& value) {
    const std::string text = StorageCodec::encodeValue(value);
    auto transaction = store.transaction();
    transaction.write(entryKey(name), StoreTransaction::Bytes(text.begin(), text.end()));
    store.commit(transaction);
}

// The result of validate() is not used, so only an exception stops the write; it runs before the
// transaction opens, leaving the stored row as it was.
template <class T>
void saveValidated(RacerStore& store, const std::string& name, const T& value) {
    store.checkAccess();
    value.validate();
    writeEntry(store, name, value);
}

}  // namespace

// A missing row yields a default T, which is kept as well. A hit returns without an access check,
// so callers check first, as readRestricted and appMetadata do.
template <class T>
const T& RacerStore::storedLocalValue(const std::string& name) {
    const std::string key = entryKey(name);
    if (const T* kept = localEntries_.find<T>(key)) return *kept;
    const auto text = readLocalEntry(name);
    return localEntries_.keep(key, text ? StorageCodec::decode<T>(*text) : T{});
}

// Access check, stored value, restriction to the live racers.
template <class T>
T RacerStore::readRestricted(const std::string& name) {
    checkAccess();
    // Copied on purpose: restricting through the reference would alter the kept value.
    T value = storedLocalValue<T>(name);
    value.restrictTo(liveProfiles(*this));
    return value;
}

std::optional<std::string> RacerStore::readLocalEntry(const std::string& name) {
    checkAccess();
    // A transaction that is dropped, never committed: it only checks the row's checksum.
    auto reading = transaction();
    const auto bytes = reading.read(entryKey(name));
    // No row gives nullopt, which stays distinct from a row holding empty text.
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

LocalAppMetadata RacerStore::appMetadata() {
    checkAccess();
    LocalAppMetadata value = storedLocalValue<LocalAppMetadata>(appKey);
    if (value.lastProfileID) {
        // The heads test must come first, because cachedLiveState throws for an id without a head.
        // Only this one racer is decoded, so another unreadable racer does not fail the call.
        if (!index_.heads.contains(*value.lastProfileID) || cachedLiveState(*value.lastProfileID).deletedAt) {
            value.lastProfileID.reset();
        }
    }
    return value;
}

void RacerStore::saveAppMetadata(const LocalAppMetadata& metadata) {
    checkAccess();
    // An id without a head throws profileNotFound inside cachedLiveState, a deleted racer throws
    // deletedProfile, and no id at all is accepted.
    if (metadata.lastProfileID && cachedLiveState(*metadata.lastProfileID).deletedAt) throw StorageError::deletedProfile();
    writeEntry(*this, appKey, metadata);
}

LocalPracticeMetadata RacerStore::practiceMetadata() { return readRestricted<LocalPracticeMetadata>(practiceKey); }
void RacerStore::savePracticeMetadata(const LocalPracticeMetadata& metadata) {
    saveValidated(*this, practiceKey, metadata);
}

LocalCustomizeMetadata RacerStore::customizeMetadata() {
    return readRestricted<LocalCustomizeMetadata>(customizeKey);
}
void RacerStore::saveCustomizeMetadata(const LocalCustomizeMetadata& metadata) {
    saveValidated(*this, customizeKey, metadata);
}

LocalExperienceMetadata RacerStore::experienceMetadata() {
    return readRestricted<LocalExperienceMetadata>(experienceKey);
}
void RacerStore::saveExperienceMetadata(const LocalExperienceMetadata& metadata) {
    saveValidated(*this, experienceKey, metadata);
}

LocalSeasonMetadata RacerStore::seasonMetadata() { return readRestricted<LocalSeasonMetadata>(seasonsKey); }
void RacerStore::saveSeasonMetadata(const LocalSeasonMetadata& metadata) { saveValidated(*this, seasonsKey, metadata); }

LocalStickerMetadata RacerStore::stickerMetadata() { return readRestricted<LocalStickerMetadata>(stickersKey); }
// Replaces the whole entry, so saving back a value from stickerMetadata() makes its trimming
// permanent.
void RacerStore::saveStickerMetadata(const LocalStickerMetadata& metadata) {
    saveValidated(*this, stickersKey, metadata);
}

}  // namespace RacerStorage
