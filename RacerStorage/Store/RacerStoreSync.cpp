// The store's operations for the cloud side and for keeping saves, each behind the access
// check with a fresh transaction. Bookkeeping commits without telling the owner of a local
// change; restores, added and imported racers tell it once their commit stands. The work
// itself lives in StoreSyncSide, FetchedRevisions, DeletionConflicts, StoreRecovery,
// CloudPruning, CloudBookkeeping, KeptBackups, AddedProfiles and SeededStore.
#include <algorithm>

#include "RacerStorage/Cloud/CloudFormat.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/AddedProfiles.h"
#include "RacerStorage/Store/CloudBookkeeping.h"
#include "RacerStorage/Store/CloudPruning.h"
#include "RacerStorage/Store/DeletionConflicts.h"
#include "RacerStorage/Store/FetchedRevisions.h"
#include "RacerStorage/Store/KeptBackups.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerStorage/Store/SeededStore.h"
#include "RacerStorage/Store/StoreKeys.h"
#include "RacerStorage/Store/StoreRecovery.h"
#include "RacerStorage/Store/StoreSyncSide.h"

namespace RacerStorage {

using RavuzUzov::Uuid;

namespace {
Bytes syncRowBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }
}  // namespace

// The transaction only reads and is dropped without a commit.
std::optional<Bytes> RacerStore::engineState() {
    checkAccess();
    StoreTransaction reading = transaction();
    return readEngineState(reading);
}

void RacerStore::saveEngineState(const Bytes& state) {
    checkAccess();
    StoreTransaction writing = transaction();
    writeEngineState(state, writing);
    commit(writing);
}

void RacerStore::assignLineages() {
    checkAccess();
    StoreTransaction writing = transaction();
    // The free function reports whether it wrote anything, and a false answer ends without a
    // commit. The namespace qualifier is needed because the bare name would find this member
    // instead.
    if (RacerStorage::assignLineages(index_, writing)) commit(writing);
}

std::vector<Uuid> RacerStore::pendingRevisionIDs() const {
    checkAccess();
    return RacerStorage::pendingRevisionIDs(index_);
}

std::map<Uuid, Uuid> RacerStore::headList() const {
    checkAccess();
    return RacerStorage::headList(index_);
}

bool RacerStore::hasConflicts(const Uuid& profileID) const {
    checkAccess();
    return RacerStorage::hasConflicts(profileID, index_);
}

void RacerStore::recordSentChanges(const std::vector<Uuid>& accepted) {
    checkAccess();
    StoreTransaction writing = transaction();
    RacerStorage::recordSentChanges(accepted, index_, writing);
    commit(writing);  // also when nothing was written
}

std::vector<CloudHead> RacerStore::serverHeads() const {
    checkAccess();
    return RacerStorage::serverHeads(index_);
}

void RacerStore::applyFetchedRevisions(const std::vector<ProfileRevision>& revisions,
                                       const std::vector<CloudHead>& heads, const GraftMap& grafts) {
    checkAccess();
    // Revisions, heads and grafts go through one transaction, so an error before the commit leaves
    // none of them committed.
    StoreTransaction writing = transaction();
    RacerStorage::applyFetchedRevisions(revisions, heads, grafts, index_, writing);
    commit(writing);
}

std::map<Uuid, ProfileHold> RacerStore::profileHolds() const {
    checkAccess();
    // Returned by value: the caller gets a snapshot that later changes to the holds don't reach.
    return index_.holds;
}

std::vector<ProfileRevision> RacerStore::conflictRevisions(const Uuid& profileID) {
    checkAccess();
    StoreTransaction reading = transaction();
    return RacerStorage::conflictRevisions(profileID, index_, reading);
}

std::unique_ptr<RacerStore> RacerStore::recover(const std::filesystem::path& backup,
                                                const std::filesystem::path& destination,
                                                const CloudScope& expectedScope, const std::string& deviceID,
                                                StoreEnvironment environment, RacerStoreOptions options) {
    return StoreRecovery::recover(backup, destination, expectedScope, deviceID, environment, std::move(options));
}

// --- Cloud presence and pruning -----------------------------------------------------------

std::vector<Uuid> RacerStore::pendingCloudChanges(Timestamp now) const {
    checkAccess();
    const std::uint64_t changes = commit_->indexChanges();
    // The plan is kept together with the index's change count and rebuilt only when that count has
    // moved. A plan made at count 7 serves every call until the count is 8. The time is not part
    // of the plan; it is applied on each call, so a later `now` can give a different answer from
    // the same plan.
    if (!pruningPlan_ || pruningPlan_->first != changes) pruningPlan_.emplace(changes, planCloudPruning(index_));
    return RacerStorage::pendingCloudChanges(pruningPlan_->second, now);
}

namespace {
// Enough for every revision of a large upload; past it the list starts again.
constexpr std::size_t probedPayloadsKept = 4'096;
}  // namespace

// Works the version out from the payload and remembers it with the schema version and checksum it
// was worked out for. cloudRevisionRecord can then answer without reading the payload again.
std::int64_t RacerStore::readerVersion(const ProfileRevision& revision) const {
    const std::int64_t version = CloudFormat::minimumReaderVersion(revision.schemaVersion, revision.payload);
    // Checked before inserting, so the list never holds more than the limit. With 4,096 entries in
    // it, the next call empties it and leaves just its own entry, even if that revision was
    // already listed.
    if (probedPayloads_.size() >= probedPayloadsKept) probedPayloads_.clear();
    probedPayloads_.insert_or_assign(revision.id, ProbedPayload{revision.schemaVersion, revision.checksum, version});
    return version;
}

// Finds the reader version in three steps, from cheap to coarse: the remembered version, then the
// stored payload, then a value chosen from the schema version alone. It can't throw, so a failure
// in the first two steps falls through to the third.
std::int64_t RacerStore::cloudRevisionRecord(const Uuid& revisionID) noexcept {
    try {
        // A closed store or a blocked scope skips both payload steps; the index below still gives
        // an answer.
        if (!closed_ && !isCloudScopeBlocked_) {
            const auto probed = probedPayloads_.find(revisionID);
            const auto record = index_.ancestry.find(revisionID);
            // A remembered version counts only while the index still lists the payload and its
            // schema version and checksum match those it was worked out for. Otherwise the payload
            // is read and examined again.
            if (probed != probedPayloads_.end() && record != index_.ancestry.end() &&
                index_.payloads.contains(revisionID) && record->second.schemaVersion == probed->second.schemaVersion &&
                record->second.checksum == probed->second.checksum) {
                return probed->second.readerVersion;
            }
            if (const auto revision = readRevisionUnchecked(revisionID)) return readerVersion(*revision);
        }
    } catch (...) {
        // Unreadable counts as not found.
    }
    // Without a payload the answer depends on the schema version: a revision of schema 3 gives 1,
    // one of schema 4 or later gives cosmeticDepthVersion. An id the index doesn't know gets
    // cosmeticDepthVersion too.
    const auto record = index_.ancestry.find(revisionID);
    if (record == index_.ancestry.end()) return CloudFormat::cosmeticDepthVersion;
    return record->second.schemaVersion >= 4 ? CloudFormat::cosmeticDepthVersion : 1;
}

void RacerStore::updateCloudPresent(const std::set<Uuid>& adding, const std::set<Uuid>& removing) {
    checkAccess();
    const auto present = changedCloudPresent(index_, adding, removing);
    // An empty result means the set stays as it is, so no transaction is opened.
    if (!present) return;
    StoreTransaction writing = transaction();
    writeCloudPresent(*present, writing);
    commit(writing);
}

// --- Cloud bookkeeping ----------------------------------------------------------------------

bool RacerStore::hasServerHead(const Uuid& profileID) const noexcept { return index_.servers.contains(profileID); }

// Gives only the head's own revision. Conflicting saves are not reported here, and a profile
// without a head gives an empty result.
std::optional<Uuid> RacerStore::storedHead(const Uuid& profileID) const {
    checkAccess();
    const auto head = index_.heads.find(profileID);
    if (head == index_.heads.end()) return std::nullopt;
    return head->second.revisionID;
}

void RacerStore::forgetServerHeads(const std::set<Uuid>& profileIDs) {
    checkAccess();
    // Nothing is written unless at least one of the profiles has a server head. An empty set ends
    // here too, since none_of is true for an empty range.
    if (std::none_of(profileIDs.begin(), profileIDs.end(), [&](const Uuid& id) { return hasServerHead(id); })) return;
    StoreTransaction writing = transaction();
    RacerStorage::forgetServerHeads(profileIDs, index_, writing);
    commit(writing);
}

void RacerStore::setProfileHold(const std::optional<ProfileHold>& hold, const Uuid& profileID) {
    checkAccess();
    const auto current = index_.holds.find(profileID);
    // An empty `hold` means no hold. Two cases change nothing and return early: none stored and
    // none asked for, or a stored one equal to the new one. Adding, changing and clearing a hold
    // all go on to the write.
    if ((current == index_.holds.end() && !hold) || (current != index_.holds.end() && hold && current->second == *hold)) {
        return;
    }
    StoreTransaction writing = transaction();
    writeProfileHold(hold, profileID, index_, writing);
    commit(writing);
}

void RacerStore::resetCloudState() {
    checkAccess();
    StoreTransaction writing = transaction();
    RacerStorage::resetCloudState(index_, writing);
    commit(writing);
}

// --- Kept backups and restores ---------------------------------------------------------------

std::vector<KeptBackup> RacerStore::keptBackups(const Uuid& profileID) {
    checkAccess();
    std::vector<KeptBackup> backups;
    for (const auto& [revisionID, keptAt] : keptBackupTimes(profileID, index_)) {
        // Checked again for every save and kept outside the try, so losing access ends the whole
        // listing instead of being logged as one damaged save.
        checkAccess();
        StoreTransaction reading = transaction();
        try {
            // An empty result is skipped without a warning; only an exception is logged as an
            // unreadable save.
            if (auto backup = readKeptBackup(revisionID, keptAt, index_, reading)) backups.push_back(std::move(*backup));
        } catch (const std::exception&) {
            // One damaged save must not hide the good ones, nor block their restore.
            logger_.warning("A kept backup could not be read and is left out; its save stays stored.");
        }
    }
    sortKeptBackups(backups);
    return backups;
}

// Doesn't point the head back at the old revision. It makes a new revision from the backup, moves
// the head to that one and records the replaced head in the recovery row.
ProfileRevision RacerStore::restoreBackup(const Uuid& profileID, const Uuid& backupID, const Uuid& expectedHead) {
    checkAccess();
    const auto found = index_.heads.find(profileID);
    if (found == index_.heads.end()) throw StorageError::staleRevision();
    // A copy, so the steps below work on their own value and not on the index's entry.
    StoredHead head = found->second;
    // Refuses when the profile has competing saves, the server's head is marked stale, the backup
    // already is the head, or the head has moved since the caller looked. If the caller chose a
    // backup while A was the head and a save has since made B the head, expectedHead A no longer
    // matches and nothing is written.
    if (!head.conflicts.empty() || head.revisionID != expectedHead || index_.staleServer.contains(profileID) ||
        backupID == head.revisionID) {
        throw StorageError::staleRevision();
    }
    // Listed means set aside, off the head's chain, readable and not deleted; only the one
    // asked for is read (a damaged other one would be left out of the list anyway).
    const auto times = keptBackupTimes(profileID, index_);
    const auto kept = times.find(backupID);
    if (kept == times.end()) throw StorageError::staleRevision();
    std::optional<KeptBackup> backup;
    {
        // The braces end the reading transaction before the writing one begins.
        StoreTransaction reading = transaction();
        try {
            backup = readKeptBackup(backupID, kept->second, index_, reading);
        } catch (const std::exception&) {
            // The failure is only logged here. The backup stays empty, so the caller gets the same
            // staleRevision as for a backup that isn't listed.
            logger_.warning("A kept backup could not be read and is left out; its save stays stored.");
        }
    }
    if (!backup) throw StorageError::staleRevision();

    StoreTransaction writing = transaction();
    const Uuid oldHead = head.revisionID;
    // The head row written below carries no lineage, so the old head is handed to writeLineage
    // within the same transaction.
    writeLineage(profileID, head, writing);
    const ProfileRevision restored = restoringRevision(backup->revision, profileID, oldHead, randomID(), deviceID_, revisionTime());
    insertRevision(restored, true, writing);  // validates first
    writeHeadAndRecovery(profileID, restored.id, oldHead, writing);
    // The cached state belongs to the replaced head. It is dropped, not replaced, because the
    // restored payload hasn't been decoded here.
    commit(writing, [&] { states_.erase(profileID); });
    // Reached only when the commit returned; a commit that throws doesn't notify the owner.
    if (onLocalChange_) onLocalChange_();
    return restored;
}

// --- Added racers -------------------------------------------------------------------------------

ProfileState RacerStore::addProfile(const ProfileState& state, const Uuid& profileID) {
    checkAccess();
    if (state.deletedAt) throw StorageError::deletedProfile();
    if (index_.heads.contains(profileID)) throw StorageError::duplicateID();
    auto upgrade = state.upgradedToCurrentSchema();
    // The id given by the caller replaces the one inside the state, so the revision, the ledger
    // and the head all use it.
    upgrade.state.id = profileID;
    return addUpgradedProfile(std::move(upgrade.state), upgrade.foldedReceipts);
}

// The common end of every way to add a racer. It expects a state already upgraded to the current
// schema and carrying its final id.
ProfileState RacerStore::addUpgradedProfile(ProfileState stored, const std::vector<MutationReceipt>& folded) {
    const Uuid profileID = stored.id;
    // Repeated here because addProfileCopy arrives with a new random id that nobody has checked
    // yet.
    if (index_.heads.contains(profileID)) throw StorageError::duplicateID();
    // Made before the transaction opens, so a state that fails validation gets no further. The
    // empty list means no parents: this is the racer's first revision.
    const ProfileRevision revision = makeRevision(stored, {}, randomID());  // validates the state, bounds the payload

    StoreTransaction writing = transaction();
    const std::string headKey = StoreKeys::key(StoreKeys::head, profileID);
    // The new racer's rows, whose ids are new, are looked up with the ledger's shards.
    writing.fetchWithNext({StoreKeys::key(StoreKeys::revision, revision.id),
                           StoreKeys::key(StoreKeys::ancestry, revision.id),
                           StoreKeys::key(StoreKeys::pending, revision.id), headKey});
    LedgerBatch batch(writing, &ledgerShards_);
    // One new lineage id goes both to the receipts and into the head row below, which ties the two
    // together.
    const Uuid lineage = randomID();
    recordAddedReceipts(stored, folded, lineage, batch);
    writeLedger(batch);
    insertMadeRevision(revision, true, writing);
    const StoredHead head{revision.id, {}, lineage};
    writing.write(headKey, syncRowBytes(StorageCodec::encodeValue(head)));
    // The stored state is at hand, so it is cached under the new revision and needn't be decoded
    // from the payload.
    commit(writing, [&] { cacheState(profileID, revision.id, stored); });
    // Comes after the commit, so a commit that throws never reaches it.
    batch.keep();
    if (onLocalChange_) onLocalChange_();
    return stored;
}

// Stores the racer under a new random id, whatever id the state carries, and converts the folded
// receipts for that id as well.
ProfileState RacerStore::addProfileCopy(const ProfileState& state) {
    checkAccess();
    if (state.deletedAt) throw StorageError::deletedProfile();
    auto upgrade = state.upgradedToCurrentSchema();
    const Uuid profileID = randomID();
    // Two different members of `upgrade` are moved from, so it doesn't matter which argument is
    // evaluated first.
    return addUpgradedProfile(std::move(upgrade.state).importedCopy(profileID),
                              importedReceipts(std::move(upgrade.foldedReceipts), profileID));
}

// Keeps the racer's own id when it is free and otherwise adds a copy. A state with id A is stored
// as A if A has no head; if A has one, the copy gets a random id and the existing racer stays
// untouched.
ProfileState RacerStore::addProfile(const ProfileState& state) {
    checkAccess();
    if (state.deletedAt) throw StorageError::deletedProfile();
    if (!index_.heads.contains(state.id)) {
        try {
            return addProfile(state, state.id);
        } catch (const StorageError& error) {
            // A duplicateID raised during the add also leads to the copy; any other error goes to
            // the caller.
            if (error.kind != StorageError::Kind::duplicateID) throw;
        }
    }
    return addProfileCopy(state);
}

// --- Racer import and competing saves -----------------------------------------------------------

Uuid RacerStore::importRecordID(const Uuid& profileID, const Uuid& sourceID) noexcept {
    return RacerStorage::importRecordID(profileID, sourceID);
}

// The access check happens inside conflictRevisions. One payload that doesn't decode throws, and
// then no list is returned at all.
std::vector<std::pair<ProfileRevision, ProfileState>> RacerStore::competingStates(const Uuid& profileID) {
    std::vector<std::pair<ProfileRevision, ProfileState>> saves;
    for (auto& revision : conflictRevisions(profileID)) {
        // Must come before the move below, because the view looks straight into the revision's
        // payload.
        ProfileState state = ProfileState::decodeValidated(
            std::string_view(reinterpret_cast<const char*>(revision.payload.data()), revision.payload.size()));
        saves.emplace_back(std::move(revision), std::move(state));
    }
    return saves;
}

// The state an import compares against: the head's, or with conflicts the one changed last among
// the competing saves. Unknown, deleted and unreadable racers and a closed store all give an empty
// result, never an exception.
std::optional<ProfileState> RacerStore::newestLiveState(const Uuid& profileID) noexcept {
    try {
        const auto head = index_.heads.find(profileID);
        if (closed_ || head == index_.heads.end()) return std::nullopt;
        std::optional<ProfileState> pick;
        if (head->second.conflicts.empty()) {
            pick = decodeState(profileID, head->second.revisionID);
        } else {
            for (auto& [revision, state] : competingStates(profileID)) {
                // Strictly later wins, so of two saves with the same date the one listed first
                // stays.
                if (!pick || state.updatedAt.secondsSinceReference > pick->updatedAt.secondsSinceReference) {
                    pick = std::move(state);
                }
            }
        }
        // The check follows the choice: with a live save changed at 100 and a deleted one at 120,
        // the deleted one is picked and the result is empty.
        if (!pick || pick->deletedAt) return std::nullopt;
        return pick;
    } catch (...) {
        return std::nullopt;
    }
}

// Finds the stored racer that an imported file belongs to. A live racer with the file's own id
// comes first and gets the file unchanged. Otherwise the first match among the other live racers
// wins, and an empty result means there was none.
std::optional<std::pair<Uuid, ProfileState>> RacerStore::importTarget(const ProfileState& file) {
    checkAccess();
    if (newestLiveState(file.id)) return std::pair{file.id, file};
    std::vector<ProfileState> candidates;
    for (const auto& [profileID, head] : index_.heads) {
        if (profileID == file.id) continue;
        // newestLiveState doesn't throw, so a racer that can't be read is merely left out and
        // doesn't stop the import.
        if (auto live = newestLiveState(profileID)) candidates.push_back(std::move(*live));
    }
    // Latest change first; equal dates by the profile id's text, the larger first.
    std::sort(candidates.begin(), candidates.end(), [](const ProfileState& a, const ProfileState& b) {
        if (a.updatedAt.secondsSinceReference != b.updatedAt.secondsSinceReference) {
            return a.updatedAt.secondsSinceReference > b.updatedAt.secondsSinceReference;
        }
        return a.id > b.id;
    });
    for (const auto& candidate : candidates) {
        // The copy takes the candidate's id, which replaceWithImported requires the state to have.
        if (isSameImportedRacer(file, candidate)) return std::pair{candidate.id, file.importedCopy(candidate.id)};
    }
    return std::nullopt;
}

ProfileState RacerStore::replaceWithImported(const Uuid& profileID, const ProfileState& state,
                                             const Uuid& expectedHeadID) {
    checkAccess();
    const auto found = index_.heads.find(profileID);
    // Stricter than a restore: a profile on hold is refused too. The expected head protects a save
    // made after the caller chose the target.
    if (found == index_.heads.end() || !found->second.conflicts.empty() || found->second.revisionID != expectedHeadID ||
        index_.staleServer.contains(profileID) || index_.holds.contains(profileID)) {
        throw StorageError::staleRevision();
    }
    StoredHead head = found->second;
    const Uuid oldHead = head.revisionID;
    // Neither side may be deleted: an import doesn't bring back a deleted racer and doesn't delete
    // a live one.
    if (cachedDecodedState(profileID, oldHead).deletedAt || state.deletedAt) throw StorageError::deletedProfile();
    if (state.id != profileID) throw StorageError::invalid("The file's save belongs to another profile.");
    auto upgrade = state.upgradedToCurrentSchema();
    // A reference into `upgrade`, which therefore has to live until the return.
    ProfileState& stored = upgrade.state;

    StoreTransaction writing = transaction();
    writeLineage(profileID, head, writing);
    const ProfileRevision imported = makeRevision(stored, {}, randomID());  // validates, bounds the payload
    insertMadeRevision(imported, true, writing);
    LedgerBatch batch(writing, &ledgerShards_);
    // The ledger check and the folded receipts name the imported revision, not the merge that
    // becomes the head.
    checkLedger(stored, imported.id, batch);
    for (const auto& receipt : upgrade.foldedReceipts) {
        addLedgerEntry(LedgerEntry{profileID, receipt, std::nullopt, imported.id}, batch);
    }
    writeLedger(batch);
    // A copy in which only the id and the parents change, so the payload and checksum from
    // makeRevision still belong together.
    ProfileRevision merge = imported;
    merge.id = randomID();
    merge.parentIDs = {imported.id, oldHead};
    insertMadeRevision(merge, true, writing);
    writeHeadAndRecovery(profileID, merge.id, oldHead, writing);
    // Cached under the merge, the new head; its payload is the same as the imported one.
    commit(writing, [&] { cacheState(profileID, merge.id, stored); });
    batch.keep();
    if (onLocalChange_) onLocalChange_();
    return stored;
}

// Both rows go into the caller's transaction, and the caller commits. The head is written without
// conflicts or lineage, and the recovery row, keyed by the new head, lists just the one revision
// set aside.
void RacerStore::writeHeadAndRecovery(const Uuid& profileID, const Uuid& newHead, const Uuid& setAside,
                                      StoreTransaction& writing) const {
    const StoredHead head{newHead, {}, std::nullopt};
    writing.write(StoreKeys::key(StoreKeys::head, profileID), syncRowBytes(StorageCodec::encodeValue(head)));
    writing.write(StoreKeys::key(StoreKeys::recovery, newHead),
                  syncRowBytes(StorageCodec::encodeValue(std::vector<Uuid>{setAside})));
}

// --- Seeded stores ----------------------------------------------------------------------------

bool RacerStore::isPortableKey(std::string_view key) noexcept { return RacerStorage::isPortableKey(key); }

std::unique_ptr<RacerStore> RacerStore::seededStore(const StoreLoader::EntryMap& entries,
                                                    const std::filesystem::path& directory, const CloudScope& scope,
                                                    const std::string& deviceID,
                                                    const std::optional<RavuzUzov::GameContent>& content,
                                                    StoreEnvironment environment, const RacerStoreOptions& options) {
    const StoreLoader::EntryMap seeded = seededEntries(entries, scope);
    // Nothing is on disk yet. The reopening below takes the states validated here for the
    // payloads it reads back unchanged.
    StoreLoader::ValidatedStates validated = StoreLoader::validatedStates(StoreLoader::load(seeded));
    auto& files = options.files ? *options.files : StoreFiles::posix();
    // An existing database is never seeded over.
    if (StoreFiles::exists(directory / EntryDatabase::fileName, files)) throw StorageError::recoveryRequired();
    auto store = std::make_unique<RacerStore>(directory, scope, deviceID, content, environment, options);
    try {
        StoreTransaction writing = store->transaction();
        for (const auto& [key, data] : seeded) {
            // Left out because the store was just created with this scope.
            if (key != StoreKeys::scope) writing.insert(RacerSchemaV2::Entry(key, data));
        }
        store->commit(writing);
        // Closed and released before the directory is opened a second time with the validated
        // states.
        store->close();
        store.reset();
        return std::unique_ptr<RacerStore>(
            new RacerStore(directory, scope, deviceID, content, environment, options, &validated));
    } catch (...) {
        // After the reset above there is no store left to close, so an error while reopening is
        // just passed on.
        if (store) store->close();
        throw;
    }
}

}  // namespace RacerStorage
