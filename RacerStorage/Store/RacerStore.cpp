#include "RacerStorage/Store/RacerStore.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "OrreryCore/FileError.h"
#include "OrreryCore/OrreryToken.h"
#include "RacerStorage/Cloud/CloudSyncError.h"
#include "RacerStorage/Profile/StableUUID.h"
#include "RacerStorage/Profile/ProfileStateText.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/HistoryWalks.h"
#include "RacerStorage/Store/RevisionEntry.h"
#include "RacerStorage/Store/StoreBackupWriter.h"
#include "RacerStorage/Store/StoreKeys.h"
#include "RacerStorage/Store/StoreMigrationCopies.h"
#include "RacerStorage/Store/StoreUpkeep.h"
#include "RavuzUzov/Catalogue/CatalogueLoader.h"

namespace RacerStorage {

namespace fs = std::filesystem;
using RavuzUzov::Uuid;

namespace {

constexpr std::size_t identifierLimit = 128;  // UTF-8 bytes of an account key or a device id

bool validScope(const CloudScope& scope, const std::string& deviceID) {
    const bool knownContainer =
        scope.containerID == RacerStore::orbitContainer || scope.containerID == RacerStore::kerbContainer;
    const auto fits = [](const std::string& text) { return !text.empty() && text.size() <= identifierLimit; };
    return knownContainer && fits(scope.accountKey) && !scope.zoneName.empty() && fits(deviceID);
}

// Copied as one block: a revision's payload is tens of kilobytes.
Bytes bytesOf(const std::string& text) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    return Bytes(data, data + text.size());
}

// Seconds since 1970 floored to whole milliseconds.
Timestamp flooredToMilliseconds(Timestamp time) {
    return Timestamp::fromUnixSeconds(std::floor(time.unixSeconds() * 1000.0) / 1000.0);
}

// A marker is written only when it does not already hold its bytes, which spares each
// opening of a current store four syncs. One that holds them was written whole by an
// earlier opening (a synced temporary file renamed into place); were that rename ever lost
// with the power, the next opening would only make the copies and run the current-form
// pass again, as after any opening that stopped before its markers. One that cannot be
// read is written anew.
void writeMarker(const fs::path& path, std::string_view bytes, OrreryCore::FileSystem& files) {
    std::optional<std::string> held;
    try {
        held = StoreFiles::readIfPresent(path, files);
    } catch (const OrreryCore::FileError&) {
    }
    if (held == bytes) return;
    StoreFiles::writeAtomically(path, bytes, files);
}

// A profile's recovery lists, newest first. A list whose save another list's save descends
// from is the older one, whatever the two were stamped: a save set aside while the computer's
// clock read early is stamped before the saves it follows, and ordering by the stamps alone
// would put the list just made last. The revision time orders only lists that history does
// not (on separate branches), as `StoreOrder::newestFirst` does.
std::vector<Uuid> newestRecoveryListsFirst(const std::vector<Uuid>& ids, const StoreIndex& index) {
    std::map<Uuid, std::size_t> descendants;
    for (const auto& id : ids) {
        const std::set<Uuid> ancestors = ancestorsOf(id, index.ancestry, index.grafts);
        for (const auto& other : ids) {
            if (other != id && ancestors.contains(other)) ++descendants[other];
        }
    }
    const auto later = [&](const Uuid& id) {
        const auto found = descendants.find(id);
        return found == descendants.end() ? std::size_t{0} : found->second;
    };
    std::vector<Uuid> newest = StoreOrder::newestFirst(ids, index.ancestry);
    std::stable_sort(newest.begin(), newest.end(), [&](const Uuid& a, const Uuid& b) { return later(a) < later(b); });
    return newest;
}

template <class F>
void logFailure(const OrreryCore::OrreryLogger& logger, std::string_view message, F&& rethrow) {
    try {
        rethrow();
    } catch (const StorageError& error) {
        logger.error(message, error);
    } catch (const std::exception& error) {
        logger.error(message, error);
    } catch (...) {
        logger.error(message);
    }
}

}  // namespace

OrreryCore::SerialQueue& RacerStore::backupQueue() {
    static OrreryCore::SerialQueue queue(backupQueueLabel, nullptr, OrreryCore::SerialQueue::Priority::utility);
    return queue;
}

RacerStore::RacerStore(fs::path directory, CloudScope scope, std::string deviceID,
                       std::optional<RavuzUzov::GameContent> content, StoreEnvironment environment,
                       RacerStoreOptions options)
    : RacerStore(std::move(directory), std::move(scope), std::move(deviceID), std::move(content), environment,
                 std::move(options), nullptr) {}

RacerStore::RacerStore(fs::path directory, CloudScope scope, std::string deviceID,
                       std::optional<RavuzUzov::GameContent> content, StoreEnvironment environment,
                       RacerStoreOptions options, StoreLoader::ValidatedStates* validated)
    : cloudScope_(std::move(scope)),
      deviceID_(std::move(deviceID)),
      directory_(std::move(directory)),
      environment_(environment),
      files_(options.files ? std::move(options.files) : OrreryCore::FileSystem::posix()),
      vfs_(std::move(options.vfs)),
      logger_(options.logger ? std::move(*options.logger) : OrreryCore::OrreryLogger(loggerName)),
      random_(options.random ? options.random : &OrreryCore::SecureRandomSource::shared()),
      nameLocale_(std::move(options.nameLocale)),
      schedule_(environment.uptime, environment.timers,
                StoreBackupSchedule::Hooks{
                    [this] { startBackgroundPass(); },
                    [this](StoreBackupOutcome outcome, const std::string& cause) {
                        StoreBackupWriter::logBackupFailure(logger_, outcome, cause);
                    },
                    [this] {
                        if (onBackupWarningChange_) onBackupWarningChange_();
                    }}),
      alive_(std::make_shared<RacerStore*>(this)) {
    open(std::move(content), validated);
}

RacerStore::~RacerStore() {
    commit_.reset();
    database_.reset();
    lock_.release();
}

RavuzUzov::RacerTheme RacerStore::theme() const {
    return cloudScope_.containerID.ends_with(".Orbitdash") ? RavuzUzov::RacerTheme::space
                                                            : RavuzUzov::RacerTheme::street;
}

// The opening, in its order: nothing is touched before the scope is known to be sound, the
// archive's commit sequence is read before anything touches the database, copies of an old
// database are made before it is migrated, a database behind its archive is refused before
// anything is written to it, and the markers are written only when everything before them
// succeeded, so a failed opening is tried again in full next time.
void RacerStore::open(std::optional<RavuzUzov::GameContent> content, StoreLoader::ValidatedStates* validated) {
    if (!validScope(cloudScope_, deviceID_)) throw StorageError::invalid("Invalid store scope.");
    content_ = content ? std::move(*content) : RavuzUzov::loadBundledContent(2);
    StoreFiles::makeFolders(directory_, *files_);

    int lockError = 0;
    switch (lock_.acquire(directory_, &lockError)) {
        case WriterLock::Outcome::acquired:
            break;
        case WriterLock::Outcome::heldElsewhere:
            logger_.warning("Another writer already has this save open.");
            throw StorageError::storeAlreadyOpen();
        case WriterLock::Outcome::unavailable:
            logger_.error("The save writer lock could not be opened.");
            throw StorageError::recoveryRequired();
    }

    // Read before anything touches the database: the commit sequence the archive holds.
    const std::optional<std::int64_t> archivedSequence = StoreBackupWriter::archiveSequence(directory_, *files_);
    // Until the opening that migrates from the first schema has passed validation (and
    // written this marker), rows may still carry the empty checksum it gave them.
    const bool migrationValidated = StoreFiles::exists(directory_ / schemaMarker, *files_);

    try {
        if (StoreFiles::exists(directory_ / EntryDatabase::fileName, *files_)) {
            const std::string database = EntryDatabase::fileName;
            if (!migrationValidated) {
                logger_.notice("Preserving the original database before schema migration.");
                StoreMigrationCopies::copyForMigration({database, database + "-wal", database + "-shm"}, directory_,
                                                       StoreMigrationCopies::schemaMigrationFolder, *files_);
            }
            if (!StoreFiles::exists(directory_ / historyMarker, *files_)) {
                logger_.notice("Preserving the original database before history migration.");
                StoreMigrationCopies::copyForMigration(
                    {database, database + "-wal", database + "-shm", backupFileName}, directory_,
                    StoreMigrationCopies::historyMigrationFolder, *files_);
            } else {
                StoreUpkeep::sqliteUpkeep(directory_ / EntryDatabase::fileName, vfs_, &logger_);
            }
        }
        database_ = std::make_unique<EntryDatabase>(directory_, vfs_);
    } catch (...) {
        logFailure(logger_, "The save database could not be opened or migrated.", [] { throw; });
        database_.reset();
        lock_.release();
        throw StorageError::recoveryRequired();
    }
    commit_ = std::make_unique<StoreCommit>(*database_, index_, schedule_, logger_);

    try {
        // An archive ahead of the database holds commits the database lost (a damaged frame
        // cuts SQLite's log short without a word): the store must not open on the older
        // state, and the archive, maybe the only copy of those commits, stays as it is for
        // the recovery to offer.
        if (archivedSequence && *archivedSequence > database_->commitSequence()) {
            logger_.error("The recovery archive holds commits that the save database lost.");
            throw StorageError::recoveryRequired();
        }
        const StoreLoader::EntryMap entries =
            checkEntries(database_->migratedFromFirstSchema() || !migrationValidated);
        StoreLoader::Loaded loaded = StoreLoader::load(entries, validated);
        index_ = std::move(loaded.index);
        // The heads' states move into the cache: the pass below reads only those of
        // schema 2, which it upgrades, so only those stay behind as copies.
        for (const auto& [profileID, head] : index_.heads) {
            const auto state = loaded.states.find(head.revisionID);
            if (state == loaded.states.end()) continue;
            if (state->second.schemaVersion == 2) {
                states_.insert_or_assign(profileID, std::pair{head.revisionID, state->second});
            } else {
                states_.insert_or_assign(profileID, std::pair{head.revisionID, std::move(loaded.states.extract(state).mapped())});
            }
        }
        isCloudScopeBlocked_ = index_.blocked;
        loadAndValidate(loaded);
        writeMarker(directory_ / schemaMarker, "2\n", *files_);
        writeMarker(directory_ / historyMarker, "3\n", *files_);
    } catch (...) {
        logFailure(logger_, "Save validation or maintenance failed; the original files are kept.", [] { throw; });
        commit_.reset();
        database_.reset();
        lock_.release();
        throw;
    }

    StoreMigrationCopies::retireMigrationCopies(directory_, *files_);

    // Current only when the archive was stamped with the sequence the database is at now,
    // after this opening's own writes.
    if (archivedSequence != database_->commitSequence() || schedule_.dirtyCommits() > 0) {
        if (index_.bytes > blockingBackupLimit) {
            writeBackupNow();
        } else {
            try {
                writeBackupAndWait();
            } catch (...) {
                // Logged and remembered as the archive warning; the store opens anyway.
            }
        }
    }
    logger_.info("The save database opened and passed validation.");
}

// Every row checked against its checksum. Rows carried over from the first schema get
// theirs in the opening that migrates them (or in the next one, when that opening did not
// reach its end); afterwards an empty checksum is damage like any other mismatch, so a row
// whose checksum was lost is never certified silently. The scope row must name this
// store's scope; a new store gets one.
StoreLoader::EntryMap RacerStore::checkEntries(bool stampsEmptyChecksums) {
    StoreTransaction stamping(*database_);
    bool mustSave = false;
    StoreLoader::EntryMap entries;
    for (auto& row : database_->readAll()) {
        if (entries.contains(row.key)) throw StorageError::recoveryRequired();
        if (row.checksum.empty() && stampsEmptyChecksums) {
            stamping.write(row.key, row.data);
            mustSave = true;
        } else if (row.checksum != sha256Hex(row.data)) {
            throw StorageError::recoveryRequired();
        }
        entries.emplace(std::move(row.key), std::move(row.data));
    }

    const std::string scopeKey(StoreKeys::scope);
    if (const auto stored = entries.find(scopeKey); stored != entries.end()) {
        const auto scope = StorageCodec::decode<CloudScope>(
            std::string_view(reinterpret_cast<const char*>(stored->second.data()), stored->second.size()));
        if (scope.containerID != cloudScope_.containerID || scope.accountKey != cloudScope_.accountKey ||
            scope.zoneName != cloudScope_.zoneName) {
            throw StorageError::accountChanged();
        }
    } else if (!entries.empty()) {
        throw StorageError::recoveryRequired();
    } else {
        Bytes data = bytesOf(StorageCodec::encodeValue(cloudScope_));
        stamping.write(scopeKey, data);
        entries.emplace(scopeKey, std::move(data));
        mustSave = true;
    }
    if (mustSave) database_->save(stamping);
    return entries;
}

// The one pass that brings a loaded store to the current form, in one transaction and at
// most one commit: legacy receipts into the ledger, missing ancestry rows, schema-2 heads
// upgraded (their runs collapsed into one revision), lineages handed over, recovery lists
// trimmed to five per profile and payloads nothing refers to dropped.
void RacerStore::loadAndValidate(const StoreLoader::Loaded& loaded) {
    StoreTransaction transaction(*database_);
    LedgerBatch batch(transaction, &ledgerShards_);
    std::set<Uuid> collapsed;

    // Legacy receipts, by command id.
    std::vector<Uuid> legacyIDs;
    for (const auto& [commandID, stored] : loaded.legacyReceipts) legacyIDs.push_back(commandID);
    batch.fetchAhead(legacyIDs);
    for (const auto& [commandID, stored] : loaded.legacyReceipts) {
        if (!batch.find(commandID)) {
            addLedgerEntry(LedgerEntry{stored.profileID, stored.receipt, std::nullopt, std::nullopt}, batch);
        }
        transaction.remove(StoreKeys::key(StoreKeys::receipt, commandID));
    }

    // Missing ancestry rows, except for revisions a collapsed run replaces.
    const auto inRun = [&](const Uuid& id) {
        for (const auto& [profileID, run] : loaded.collapsible) {
            if (std::find(run.begin(), run.end(), id) != run.end()) return true;
        }
        return false;
    };
    for (const auto& id : loaded.missingAncestryRows) {
        const auto envelope = loaded.envelopes.find(id);
        if (envelope == loaded.envelopes.end() || inRun(id)) continue;
        transaction.write(StoreKeys::key(StoreKeys::ancestry, id),
                          bytesOf(StorageCodec::encodeValue(AncestryRecord::of(envelope->second))));
    }

    // Heads still at profile schema 2.
    auto heads = index_.heads;
    for (const auto& [profileID, oldHead] : index_.heads) {
        if (!oldHead.conflicts.empty()) continue;
        const auto loadedState = loaded.states.find(oldHead.revisionID);
        if (loadedState == loaded.states.end() || loadedState->second.schemaVersion != 2) continue;
        const ProfileState& state = loadedState->second;

        ProfileState upgraded = state.upgradedFromSchema2().state;
        std::vector<Uuid> run;
        if (const auto found = loaded.collapsible.find(profileID); found != loaded.collapsible.end()) run = found->second;
        std::vector<Uuid> parents{oldHead.revisionID};
        if (!run.empty()) {
            if (const auto last = loaded.envelopes.find(run.back()); last != loaded.envelopes.end()) {
                parents = last->second.parentIDs;
            }
        }
        const Uuid lineageID = randomID();
        const Uuid revisionID = randomID();
        const ProfileRevision revision = makeRevision(upgraded, parents, revisionID);

        StoredHead handedOver = heads.at(profileID);
        writeLineage(profileID, handedOver, transaction);
        heads.insert_or_assign(profileID, handedOver);

        for (const auto& id : run) {
            transaction.remove(StoreKeys::key(StoreKeys::revision, id));
            if (!loaded.missingAncestryRows.contains(id)) transaction.remove(StoreKeys::key(StoreKeys::ancestry, id));
            transaction.remove(StoreKeys::key(StoreKeys::pending, id));
            collapsed.insert(id);
        }
        insertMadeRevision(revision, true, transaction);

        const Evidence evidence = run.empty() ? Evidence::witness(oldHead.revisionID) : Evidence::lineage(lineageID);
        for (const auto& [commandID, receipt] : state.transactions) {
            recordLedger(std::vector<MutationReceipt>{receipt}, profileID, evidence, collapsed, batch);
        }

        const StoredHead newHead{revisionID, {}, lineageID};
        heads.insert_or_assign(profileID, newHead);
        transaction.write(StoreKeys::key(StoreKeys::head, profileID), bytesOf(StorageCodec::encodeValue(newHead)));
        cacheState(profileID, revisionID, std::move(upgraded));
    }

    writeLedger(batch);

    // Lineage hand-over: a head keeps its lineage only while its revision is a conflict-free
    // tip nobody else knows about that still waits to be sent.
    std::set<Uuid> parentReferences;
    for (const auto& [id, record] : index_.ancestry) {
        if (collapsed.contains(id)) continue;
        parentReferences.insert(record.parentIDs.begin(), record.parentIDs.end());
    }
    std::set<Uuid> serverRevisions;
    for (const auto& [profileID, server] : index_.servers) serverRevisions.insert(server.revisionID);
    const auto writtenPending = [&](const Uuid& id) {
        const auto value = transaction.finalValues().find(StoreKeys::key(StoreKeys::pending, id));
        return value != transaction.finalValues().end() && value->second.has_value();
    };
    for (auto& [profileID, head] : heads) {
        if (!head.lineage) continue;
        const bool keeps = head.conflicts.empty() && !parentReferences.contains(head.revisionID) &&
                           !serverRevisions.contains(head.revisionID) &&
                           (index_.pending.contains(head.revisionID) || writtenPending(head.revisionID));
        if (keeps) continue;
        writeLineage(profileID, head, transaction);
        transaction.write(StoreKeys::key(StoreKeys::head, profileID), bytesOf(StorageCodec::encodeValue(head)));
    }

    // At most five recovery lists per profile, the newest in history.
    auto recovery = index_.recovery;
    std::vector<Uuid> listed;
    for (const auto& [id, list] : index_.recovery) listed.push_back(id);
    for (const auto& [profileID, ids] : revisionsByProfile(listed, index_)) {
        if (ids.size() < 6) continue;
        const auto newest = newestRecoveryListsFirst(ids, index_);
        for (std::size_t i = 5; i < newest.size(); ++i) {
            recovery.erase(newest[i]);
            transaction.remove(StoreKeys::key(StoreKeys::recovery, newest[i]));
        }
    }

    // Payloads nothing refers to, of revisions whose history is complete.
    std::set<Uuid> referenced(index_.pending.begin(), index_.pending.end());
    referenced.insert(serverRevisions.begin(), serverRevisions.end());
    for (const auto& [profileID, head] : heads) {
        referenced.insert(head.revisionID);
        referenced.insert(head.conflicts.begin(), head.conflicts.end());
    }
    for (const auto& [id, list] : recovery) {
        referenced.insert(id);
        referenced.insert(list.begin(), list.end());
    }
    for (const auto& id : index_.payloads) {
        if (referenced.contains(id) || collapsed.contains(id)) continue;
        const auto complete = loaded.complete.find(id);
        if (complete == loaded.complete.end() || !complete->second) continue;
        transaction.remove(StoreKeys::key(StoreKeys::revision, id));
    }

    if (transaction.finalValues().empty()) {
        batch.keep();
        return;
    }
    commit(transaction);
    batch.keep();
    for (const auto& [profileID, head] : index_.heads) {
        const auto cached = states_.find(profileID);
        if (cached != states_.end() && cached->second.first != head.revisionID) states_.erase(cached);
    }
    // The entry table keeps no change history of its own, so there is none to delete.
}

void RacerStore::close() {
    if (closed_) return;
    if (schedule_.dirtyCommits() > 0 || schedule_.backupPass() != StoreBackupSchedule::Pass::idle ||
        !StoreFiles::exists(directory_ / backupFileName, *files_)) {
        try {
            writeBackupAndWait();
        } catch (...) {
            // Logged and remembered as the archive warning; closing goes on.
        }
    }
    closed_ = true;
    lock_.release();
    // Cancels the timer and runs the waiting completions.
    schedule_.close();
}

void RacerStore::checkAccess() const {
    if (closed_ || isCloudScopeBlocked_) throw StorageError::accountChanged();
}

StoreTransaction RacerStore::transaction() { return StoreTransaction(*database_); }

void RacerStore::commit(StoreTransaction& transaction, const std::function<void()>& onSaved) {
    // Forgotten before the save, so a failed or partial commit leaves nothing stale behind.
    localEntries_.forget(transaction);
    commit_->commit(transaction, onSaved);
    if (const auto& saved = database_->lastSave()) ledgerShards_.committed(transaction, saved->before, saved->after);
    scheduleCheckpoint();
}

void RacerStore::scheduleCheckpoint() {
    if (checkpointPosted_ || !database_->checkpointDue()) return;
    checkpointPosted_ = true;
    std::weak_ptr<RacerStore*> weak = alive_;
    environment_.mainThread.post([weak] {
        const auto alive = weak.lock();
        if (!alive) return;
        RacerStore& store = **alive;
        store.checkpointPosted_ = false;
        if (!store.closed_ && store.database_) store.database_->checkpoint();
    });
}

StoreLoader::EntryMap RacerStore::allEntries() {
    checkAccess();
    StoreLoader::EntryMap entries;
    for (auto& row : database_->readAll()) {
        if (entries.contains(row.key)) throw StorageError::recoveryRequired();
        if (row.checksum != sha256Hex(row.data)) throw StorageError::recoveryRequired();
        entries.emplace(std::move(row.key), std::move(row.data));
    }
    return entries;
}

std::optional<ProfileRevision> RacerStore::readRevision(const Uuid& revisionID) {
    checkAccess();
    return readRevisionUnchecked(revisionID);
}

std::optional<ProfileRevision> RacerStore::readRevisionUnchecked(const Uuid& revisionID) {
    if (!index_.payloads.contains(revisionID)) return std::nullopt;
    StoreTransaction reading(*database_);
    const auto data = reading.read(StoreKeys::key(StoreKeys::revision, revisionID));
    if (!data) return std::nullopt;
    return decodeRevisionEntry(*data);
}

void RacerStore::insertRevision(const ProfileRevision& revision, bool markPending, StoreTransaction& transaction) const {
    revision.validate();
    writeRevisionRows(revision, markPending, transaction);
}

void RacerStore::insertMadeRevision(const ProfileRevision& revision, bool markPending,
                                    StoreTransaction& transaction) const {
    revision.validateBesideChecksum();
    writeRevisionRows(revision, markPending, transaction);
}

void RacerStore::writeRevisionRows(const ProfileRevision& revision, bool markPending,
                                   StoreTransaction& transaction) const {
    if (index_.ancestry.contains(revision.id)) throw CloudSyncError::immutableRevisionChanged();
    // Both encoded before anything is written, so a coding error writes nothing.
    Bytes entry = encodeRevisionEntry(revision);
    Bytes ancestry = bytesOf(StorageCodec::encodeValue(AncestryRecord::of(revision)));
    const std::string pendingKey = StoreKeys::key(StoreKeys::pending, revision.id);
    transaction.lookUpSizes({StoreKeys::key(StoreKeys::revision, revision.id),
                             StoreKeys::key(StoreKeys::ancestry, revision.id), pendingKey});
    transaction.write(StoreKeys::key(StoreKeys::revision, revision.id), std::move(entry));
    transaction.write(StoreKeys::key(StoreKeys::ancestry, revision.id), std::move(ancestry));
    if (markPending) transaction.write(pendingKey, {StoreKeys::markerByte});
}

ProfileRevision RacerStore::makeRevision(const ProfileState& state, const std::vector<Uuid>& parentIDs,
                                         const Uuid& id) const {
    state.validate();
    const std::string payload = encodeStateText(state);
    if (payload.size() > payloadLimit) throw StorageError::payloadLimit();
    ProfileRevision revision;
    revision.id = id;
    revision.parentIDs = parentIDs;
    revision.profileID = state.id;
    revision.deviceID = deviceID_;
    revision.createdAt = revisionTime();
    revision.schemaVersion = state.schemaVersion;
    revision.payload = bytesOf(payload);
    revision.checksum = sha256Hex(revision.payload);
    // Validated where it is written: `insertMadeRevision` checks every other rule before
    // any row is written; the checksum was computed just above from these very bytes.
    return revision;
}

ProfileState RacerStore::decodeState(const Uuid& profileID, const Uuid& revisionID) {
    return cachedDecodedState(profileID, revisionID);
}

const ProfileState& RacerStore::cachedDecodedState(const Uuid& profileID, const Uuid& revisionID) {
    if (const auto cached = states_.find(profileID); cached != states_.end() && cached->second.first == revisionID) {
        return cached->second.second;
    }
    const auto revision = readRevision(revisionID);
    if (!revision) throw StorageError::recoveryRequired();
    ProfileState state = ProfileState::decodeValidated(
        std::string_view(reinterpret_cast<const char*>(revision->payload.data()), revision->payload.size()));
    if (state.id != profileID) throw StorageError::recoveryRequired();
    auto& cached = states_.insert_or_assign(profileID, std::pair{revisionID, std::move(state)}).first->second;
    return cached.second;
}

void RacerStore::cacheState(const Uuid& profileID, const Uuid& revisionID, ProfileState state) {
    states_.insert_or_assign(profileID, std::pair{revisionID, std::move(state)});
}

const std::pair<Uuid, ProfileState>* RacerStore::cachedState(const Uuid& profileID) const {
    const auto found = states_.find(profileID);
    return found == states_.end() ? nullptr : &found->second;
}

std::vector<Uuid> RacerStore::profileIDs() const {
    checkAccess();
    std::vector<Uuid> ids;
    for (const auto& [profileID, head] : index_.heads) ids.push_back(profileID);
    return ids;  // the map's order is the ids' text order
}

const AncestryRecord& RacerStore::ancestryOfHead(const Uuid& revisionID) const {
    const auto found = index_.ancestry.find(revisionID);
    if (found == index_.ancestry.end()) throw StorageError::recoveryRequired();
    return found->second;
}

Uuid RacerStore::randomID() const { return Uuid::v4(*random_); }

Timestamp RacerStore::revisionTime() const { return flooredToMilliseconds(environment_.clock.now()); }

// --- The recovery archive ---------------------------------------------------------------

void RacerStore::startBackgroundPass() {
    std::weak_ptr<RacerStore*> weak = alive_;
    MainThreadExecutor* mainThread = &environment_.mainThread;
    backupQueue().async([weak, mainThread, directory = directory_, scope = cloudScope_, files = files_, vfs = vfs_] {
        std::string cause;
        const StoreBackupOutcome outcome = StoreBackupWriter::write(directory, scope, *files, vfs, &cause);
        mainThread->post([weak, outcome, cause = std::move(cause)] {
            if (const auto store = weak.lock()) (*store)->schedule_.passFinished(outcome, cause);
        });
    });
}

void RacerStore::writeBackupAndWait() {
    if (closed_) throw StorageError::accountChanged();
    schedule_.beginWaitingPass();
    std::string cause;
    const StoreBackupOutcome outcome =
        backupQueue().sync([&] { return StoreBackupWriter::write(directory_, cloudScope_, *files_, vfs_, &cause); });
    schedule_.setBackupWarning(outcome != StoreBackupOutcome::written);
    if (outcome != StoreBackupOutcome::written) {
        StoreBackupWriter::logBackupFailure(logger_, outcome, cause);
        throw StorageError::recoveryRequired();
    }
}

std::optional<Timestamp> RacerStore::fileModificationDate(const std::string& name, const fs::path& folder,
                                                          OrreryCore::FileSystem& files) {
    const auto time = StoreFiles::modificationTime(folder / name, files);
    if (!time) return std::nullopt;
    return Timestamp::fromUnixSeconds(static_cast<double>(time->tv_sec) + static_cast<double>(time->tv_nsec) / 1e9);
}

bool RacerStore::backupIsCurrent(const fs::path& folder, OrreryCore::FileSystem& files) {
    return StoreBackupWriter::backupIsCurrent(folder, files);
}

std::int64_t RacerStore::commitSequence() { return database_->commitSequence(); }

}  // namespace RacerStorage
