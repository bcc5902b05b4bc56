#pragma once
// The local store of one account scope, kept in one store folder: opened under the
// folder's exclusive writer lock, every row checked against its checksum and the scope it
// belongs to, loaded and brought to the current form in one commit, and closed again. It
// owns the commit, the in-memory index, the decoded state cache and the schedule of the
// recovery archive, which it writes on one process-wide background queue with a
// connection of its own.
//
// A store belongs to the main thread: no lock guards it. Opening is synchronous; the
// object exists only as an open store (a failed opening throws and leaves none).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "OrreryCore/FileSystem.h"
#include "OrreryCore/OrreryLogger.h"
#include "OrreryCore/SerialQueue.h"
#include "RacerStorage/Cloud/CloudValues.h"
#include "RacerStorage/Profile/LocalStickerMetadata.h"
#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Store/CloudPruning.h"
#include "RacerStorage/Store/CommandLedger.h"
#include "RacerStorage/Store/EntryDatabase.h"
#include "RacerStorage/Store/KeptBackups.h"
#include "RacerStorage/Store/LocalAppMetadata.h"
#include "RacerStorage/Store/LocalCustomizeMetadata.h"
#include "RacerStorage/Store/LocalEntryCache.h"
#include "RacerStorage/Store/LocalExperienceMetadata.h"
#include "RacerStorage/Store/LocalPracticeMetadata.h"
#include "RacerStorage/Store/LocalSeasonMetadata.h"
#include "RacerStorage/Store/ProfileSummary.h"
#include "RacerStorage/Store/StoreBackupSchedule.h"
#include "RacerStorage/Store/StoreCommit.h"
#include "RacerStorage/Store/StoreEnvironment.h"
#include "RacerStorage/Store/StoreFiles.h"
#include "RacerStorage/Store/StoreIndex.h"
#include "RacerStorage/Store/StoreLoader.h"
#include "RacerStorage/Store/StoreRowHelpers.h"
#include "RacerStorage/Store/StoreTransaction.h"
#include "RavuzUzov/Base/RandomSource.h"
#include "RavuzUzov/Catalogue/GameContent.h"

namespace RacerStorage {

// What a store takes besides its scope, device and time: the file system its own files go
// through, the SQLite VFS its connections open with, its logger and the source of its
// random identifiers. Each defaults to the real one.
struct RacerStoreOptions {
    std::shared_ptr<OrreryCore::FileSystem> files;
    std::optional<std::string> vfs;
    std::optional<OrreryCore::OrreryLogger> logger;
    RavuzUzov::RandomSource* random = nullptr;
    // The locale racer names are sorted in; empty: the user's.
    std::string nameLocale;
};

class RacerStore {
public:
    static constexpr const char* loggerName = "racer.storage";
    static constexpr const char* backupQueueLabel = "com.tindle.racers.storage-backup";
    static constexpr const char* schemaMarker = "schema-v2";
    static constexpr const char* historyMarker = "schema-v3";
    static constexpr const char* backupFileName = "backup.json";
    // The two applications whose containers a store may belong to.
    static constexpr const char* orbitContainer = "iCloud.com.tindle.Sumvale.Orbitdash";
    static constexpr const char* kerbContainer = "iCloud.com.tindle.Sumvale.Kerbdash";
    // A store holding more entry data than this writes its first archive in the background.
    static constexpr std::int64_t blockingBackupLimit = 1'048'575;
    // One encoded state, and the sync engine's saved state, may hold this many bytes.
    static constexpr std::size_t payloadLimit = 8'388'608;

    // Opens the store folder (see the opening in RacerStore.cpp). `content` defaults to the
    // bundled catalogue of content version 2. The environment must outlive every archive
    // pass the store starts: finished passes post their end to its main-thread executor.
    // Throws `StorageError` (invalid scope, storeAlreadyOpen, recoveryRequired,
    // accountChanged, the load's errors), the catalogue's error or a file error.
    RacerStore(std::filesystem::path directory, CloudScope scope, std::string deviceID,
               std::optional<RavuzUzov::GameContent> content, StoreEnvironment environment,
               RacerStoreOptions options = {});
    // Releases the writer lock when the store was never closed.
    ~RacerStore();
    RacerStore(const RacerStore&) = delete;
    RacerStore& operator=(const RacerStore&) = delete;

    // Writes the archive when anything is pending, then releases the lock; a closed store
    // refuses every operation with `StorageError::accountChanged`. Never fails; twice is fine.
    void close();

    // --- Read-only properties -----------------------------------------------------------
    const CloudScope& cloudScope() const { return cloudScope_; }
    const std::filesystem::path& directory() const { return directory_; }
    const std::string& deviceID() const { return deviceID_; }
    const RavuzUzov::GameContent& content() const { return content_; }
    bool closed() const { return closed_; }
    bool isCloudScopeBlocked() const { return isCloudScopeBlocked_; }
    bool backupWarning() const { return schedule_.backupWarning(); }
    int lockFD() const { return lock_.descriptor(); }
    const StoreIndex& index() const { return index_; }
    const StoreBackupSchedule& backupSchedule() const { return schedule_; }
    const OrreryCore::OrreryLogger& logger() const { return logger_; }
    // The wall clock the store was opened with.
    const RavuzUzov::Clock& clock() const { return environment_.clock; }
    // The edition the store's racers play: space for the Orbitdash container.
    RavuzUzov::RacerTheme theme() const;

    // The local-change callback; operations that change a racer on this device run it
    // once after their commit. The commit itself never does.
    const std::function<void()>& onLocalChange() const { return onLocalChange_; }
    void setOnLocalChange(std::function<void()> action) { onLocalChange_ = std::move(action); }
    // Run on the main thread whenever `backupWarning` turns on or off.
    void setOnBackupWarningChange(std::function<void()> action) { onBackupWarningChange_ = std::move(action); }

    // --- Access, transactions and commit -----------------------------------------------
    // `StorageError::accountChanged` when the store is closed or its cloud scope blocked.
    void checkAccess() const;
    // A transaction over the store's own connection; nothing reaches the file before the
    // commit.
    StoreTransaction transaction();
    // Saves the transaction and keeps the index in step; `onSaved` runs after the index
    // update, before the archive is scheduled. Never runs `onLocalChange`. A commit that
    // fills the log posts its checkpoint to the main thread (see
    // `EntryDatabase::checkpoint`), so the answer it saved is not kept waiting for it.
    void commit(StoreTransaction& transaction, const std::function<void()>& onSaved);
    void commit(StoreTransaction& transaction) { commit(transaction, {}); }
    // The commit, for a test to set its observer (until the store is opened again).
    StoreCommit& commitHook() { return *commit_; }
    // The ledger shards kept between transactions, for a test to look at.
    const LedgerShardCache& ledgerShards() const { return ledgerShards_; }

    // Every row, checked: a duplicate key or a checksum that does not match its data (an
    // empty one included) is `StorageError::recoveryRequired`.
    StoreLoader::EntryMap allEntries();

    // --- Revisions and the state cache -------------------------------------------------
    // The revision stored under "revision:" + id, or none.
    std::optional<ProfileRevision> readRevision(const RavuzUzov::Uuid& revisionID);
    // Adds the revision's "revision:", "ancestry:" and, when asked, "pending:" rows.
    // `CloudSyncError::immutableRevisionChanged` when the index already records the id.
    void insertRevision(const ProfileRevision& revision, bool markPending, StoreTransaction& transaction) const;
    // A revision of the state made on this device now (createdAt floored to milliseconds).
    ProfileRevision makeRevision(const ProfileState& state, const std::vector<RavuzUzov::Uuid>& parentIDs,
                                 const RavuzUzov::Uuid& id) const;
    // `liveState` where the cache holds it, for readers that look and copy nothing (valid
    // as long as `cachedDecodedState` says).
    const ProfileState& cachedLiveState(const RavuzUzov::Uuid& profileID);
    // The stored state of a revision of the profile, through the cache.
    ProfileState decodeState(const RavuzUzov::Uuid& profileID, const RavuzUzov::Uuid& revisionID);
    // The same state where the cache holds it: valid until the profile's cache entry is
    // next replaced or dropped (a commit of that profile, the removal of old revisions).
    const ProfileState& cachedDecodedState(const RavuzUzov::Uuid& profileID, const RavuzUzov::Uuid& revisionID);
    void cacheState(const RavuzUzov::Uuid& profileID, const RavuzUzov::Uuid& revisionID, ProfileState state);
    // The cached (revision, state) of a profile, if any.
    const std::pair<RavuzUzov::Uuid, ProfileState>* cachedState(const RavuzUzov::Uuid& profileID) const;
    // Every profile with a head, deleted ones included, by id text.
    std::vector<RavuzUzov::Uuid> profileIDs() const;
    // The ancestry record of a head revision; `StorageError::recoveryRequired` when missing.
    const AncestryRecord& ancestryOfHead(const RavuzUzov::Uuid& revisionID) const;

    // --- Racers ------------------------------------------------------------------------------
    // Applies a command once per command id, in one transaction: a command id seen before
    // answers with the receipt it got the first time (from the state while it holds the
    // receipt, from the ledger afterwards) and writes nothing. Throws `StorageError`
    // (accountChanged, profileNotFound, conflictRequiresAdult, staleRevision, duplicateID,
    // payloadLimit, ...), the reducer's errors and the commit's. Runs `onLocalChange` once
    // after the commit.
    MutationReceipt perform(const RavuzUzov::Uuid& profileID, const RavuzUzov::Uuid& commandID,
                            const ProfileCommand& command, const RavuzUzov::GameContent& content);
    // The same with the store's own catalogue.
    MutationReceipt perform(const RavuzUzov::Uuid& profileID, const RavuzUzov::Uuid& commandID,
                            const ProfileCommand& command) {
        return perform(profileID, commandID, command, content_);
    }
    // Writes the "blocked" marker; from then on every checked operation answers
    // `StorageError::accountChanged`.
    void blockCloudScope();

    // The racer's current state, through the cache (deleted racers too).
    ProfileState liveState(const RavuzUzov::Uuid& profileID);
    // Every racer not deleted, by name as a file browser sorts names (stable, so equal
    // names stay in id order). One unreadable racer fails the whole list.
    std::vector<ProfileSummary> profileSummaries();
    // The parents the index records for a revision; none for a revision it does not know.
    std::optional<std::vector<RavuzUzov::Uuid>> ancestry(const RavuzUzov::Uuid& revisionID) const;
    // A new racer: its first revision pending, its head with a fresh lineage. Runs
    // `onLocalChange`. `StorageError::duplicateID` when the id already has a head.
    ProfileState createProfile(const RavuzUzov::Uuid& id, const ProfileSettings& settings, std::uint64_t seed);
    // A grown-up's choice between competing saves: the chosen save's state wins whole, the
    // others become second parents of a chain of merge revisions and are listed for
    // recovery under the new head. `StorageError::staleRevision` when the conflict shown is
    // not the stored one or the save is unknown. Runs `onLocalChange`.
    ProfileRevision choose(const RavuzUzov::Uuid& profileID, const RavuzUzov::Uuid& saveID,
                           const std::set<RavuzUzov::Uuid>& candidates);

    // --- Per-device "local:" entries (RacerStoreLocalEntries.cpp) ------------------------
    // Never sent anywhere: a save commits without `onLocalChange`. Every read and save first
    // answers a closed or blocked store with `StorageError::accountChanged`. A read uses a
    // transaction it never commits, gives the member's empty value when the entry is missing,
    // passes a checksum mismatch (`recoveryRequired`) and a decoding error on, restricts
    // every per-racer part to the racers of `profileSummaries()` and never writes back. A
    // save validates the value (`StorageError::invalid` with the member's sentence) and
    // writes the one key in one transaction.
    //
    // The stored text of one local entry ("local:" + name), or none when it is missing.
    std::optional<std::string> readLocalEntry(const std::string& name);
    // The last racer is cleared when it has no head or is deleted; saving one is
    // `profileNotFound` or `deletedProfile`. No restriction and no limits besides.
    LocalAppMetadata appMetadata();
    void saveAppMetadata(const LocalAppMetadata& metadata);
    LocalPracticeMetadata practiceMetadata();
    void savePracticeMetadata(const LocalPracticeMetadata& metadata);
    LocalCustomizeMetadata customizeMetadata();
    void saveCustomizeMetadata(const LocalCustomizeMetadata& metadata);
    LocalExperienceMetadata experienceMetadata();
    void saveExperienceMetadata(const LocalExperienceMetadata& metadata);
    LocalSeasonMetadata seasonMetadata();
    void saveSeasonMetadata(const LocalSeasonMetadata& metadata);
    LocalStickerMetadata stickerMetadata();
    void saveStickerMetadata(const LocalStickerMetadata& metadata);

    // --- Command ledger and rows ---------------------------------------------------------
    std::optional<LedgerEntry> ledgerReplay(const RavuzUzov::Uuid& commandID, LedgerBatch& batch) const {
        return RacerStorage::ledgerReplay(commandID, batch);
    }
    bool ledgerMatchesHead(const LedgerEntry& entry, const StoredHead& head) const {
        return RacerStorage::ledgerMatchesHead(entry, head, index_);
    }
    void addLedgerEntry(const LedgerEntry& entry, LedgerBatch& batch, bool replace = false) const {
        RacerStorage::addLedgerEntry(entry, replace, batch);
    }
    void recordLedger(const std::vector<MutationReceipt>& receipts, const RavuzUzov::Uuid& profileID,
                      const Evidence& evidence, const std::set<RavuzUzov::Uuid>& superseded, LedgerBatch& batch) const {
        RacerStorage::recordLedger(receipts, profileID, evidence, superseded, index_, batch);
    }
    void checkLedger(const ProfileState& state, const RavuzUzov::Uuid& witness, LedgerBatch& batch) const {
        RacerStorage::checkLedger(state, witness, batch);
    }
    void writeLedger(LedgerBatch& batch) const { RacerStorage::writeLedger(batch); }
    void writeLineage(const RavuzUzov::Uuid& profileID, StoredHead& head, StoreTransaction& transaction) const {
        RacerStorage::writeLineage(profileID, head, transaction);
    }
    void deleteRevisionRows(const RavuzUzov::Uuid& revisionID, StoreTransaction& transaction) const {
        RacerStorage::deleteRevisionRows(revisionID, transaction);
    }

    // --- The cloud side (RacerStoreSync.cpp) ----------------------------------------------
    // Each checks access first and commits without running `onLocalChange`.
    std::optional<Bytes> engineState();
    // `StorageError::payloadLimit` above 8,388,608 bytes.
    void saveEngineState(const Bytes& state);
    // Hands over every head's lineage; commits only when something was written.
    void assignLineages();
    std::vector<RavuzUzov::Uuid> pendingRevisionIDs() const;
    std::map<RavuzUzov::Uuid, RavuzUzov::Uuid> headList() const;
    bool hasConflicts(const RavuzUzov::Uuid& profileID) const;
    // Commits also when nothing was written.
    void recordSentChanges(const std::vector<RavuzUzov::Uuid>& accepted);
    std::vector<CloudHead> serverHeads() const;
    // The racers whose cloud copy this build has put on hold, by racer id.
    std::map<RavuzUzov::Uuid, ProfileHold> profileHolds() const;
    // All or nothing: one transaction, one commit.
    void applyFetchedRevisions(const std::vector<ProfileRevision>& revisions, const std::vector<CloudHead>& heads,
                               const GraftMap& grafts);
    std::vector<ProfileRevision> conflictRevisions(const RavuzUzov::Uuid& profileID);

    // --- Cloud presence, pruning and bookkeeping (RacerStoreSync.cpp) ----------------------
    // Each checks access first, writes one transaction only when something changes, and
    // never runs `onLocalChange`.
    //
    // The revisions whose cloud records may be deleted at `now`, ascending (CloudPruning.h).
    std::vector<RavuzUzov::Uuid> pendingCloudChanges(Timestamp now) const;
    // The reader version a head record pointing at the revision declares: from its payload
    // when it can be read, else from its ancestry (1 below schema 4, else 9), else 9. A
    // payload probed before (here or by `readerVersion`) and still stored under the same
    // checksum is not read again.
    std::int64_t cloudRevisionRecord(const RavuzUzov::Uuid& revisionID) noexcept;
    // The reader version of a revision's payload (`CloudFormat::minimumReaderVersion`),
    // always probed, and remembered for `cloudRevisionRecord`: the head sent after its
    // revision names the same payload.
    std::int64_t readerVersion(const ProfileRevision& revision) const;
    // The revisions known to be in the cloud become (present ∪ adding) − removing.
    void updateCloudPresent(const std::set<RavuzUzov::Uuid>& adding, const std::set<RavuzUzov::Uuid>& removing);
    // Whether the index holds a server head for the profile. No access check.
    bool hasServerHead(const RavuzUzov::Uuid& profileID) const noexcept;
    // The profile's head revision; none without a head.
    std::optional<RavuzUzov::Uuid> storedHead(const RavuzUzov::Uuid& profileID) const;
    void forgetServerHeads(const std::set<RavuzUzov::Uuid>& profileIDs);
    // Stores the hold, or removes it for none.
    void setProfileHold(const std::optional<ProfileHold>& hold, const RavuzUzov::Uuid& profileID);
    // Forgets what the cloud told this store and queues every current save again, in one
    // commit (CloudBookkeeping.h).
    void resetCloudState();

    // --- Kept backups, added and imported racers (RacerStoreSync.cpp) ---------------------
    // Each checks access first. The ones that change a racer run `onLocalChange` once after
    // their commit and touch the state cache only once it is saved.
    //
    // The profile's kept saves, newest first. One that cannot be read, decoded or validated
    // is left out (and logged); the others are listed.
    std::vector<KeptBackup> keptBackups(const RavuzUzov::Uuid& profileID);
    // Makes a kept save the head again: a revision with parents [backup, old head] and the
    // backup's payload, the old head listed for recovery. `StorageError::staleRevision` when
    // the grown-up's view is out of date.
    ProfileRevision restoreBackup(const RavuzUzov::Uuid& profileID, const RavuzUzov::Uuid& backupID,
                                  const RavuzUzov::Uuid& expectedHead);
    // A racer from elsewhere under `profileID`: one pending root revision, a new lineage
    // shared by the head and every ledger entry. `deletedProfile`, `duplicateID` (the id or
    // a command id taken), `payloadLimit`, and the upgrade's and validation's errors.
    ProfileState addProfile(const ProfileState& state, const RavuzUzov::Uuid& profileID);
    // The same under a new random id, every command id re-keyed for it.
    ProfileState addProfileCopy(const ProfileState& state);
    // Under the state's own id when that is free, else as a copy.
    ProfileState addProfile(const ProfileState& state);
    // The id an imported racer's record takes once merged into the local `profileID`.
    static RavuzUzov::Uuid importRecordID(const RavuzUzov::Uuid& profileID, const RavuzUzov::Uuid& sourceID) noexcept;
    // The profile's competing saves, decoded and validated, in the head's order.
    std::vector<std::pair<ProfileRevision, ProfileState>> competingStates(const RavuzUzov::Uuid& profileID);
    // The racer's current state unless it is missing, unreadable or deleted; with competing
    // saves, the latest change (the first of equal dates). Never throws.
    std::optional<ProfileState> newestLiveState(const RavuzUzov::Uuid& profileID) noexcept;
    // The local racer a file's racer is, and the state an update from the file would store.
    std::optional<std::pair<RavuzUzov::Uuid, ProfileState>> importTarget(const ProfileState& file);
    // Stores the file's state over the racer's head: a root revision, and a merge of it over
    // the old head, which is listed for recovery. `staleRevision` when anything changed
    // since `expectedHeadID` was seen.
    ProfileState replaceWithImported(const RavuzUzov::Uuid& profileID, const ProfileState& state,
                                     const RavuzUzov::Uuid& expectedHeadID);

    // --- Account scopes (RacerStoreSync.cpp) ------------------------------------------------
    // False for the entries bound to one scope (SeededStore.h).
    static bool isPortableKey(std::string_view key) noexcept;
    // A new store in `directory` for `scope` from the portable entries of another store,
    // with every head and conflict save queued for upload; validated before anything is
    // written, never made over an existing "Racer.sqlite", and opened twice (the second
    // opening loads and checks what was written). What it opened is closed on failure.
    static std::unique_ptr<RacerStore> seededStore(const StoreLoader::EntryMap& entries,
                                                   const std::filesystem::path& directory, const CloudScope& scope,
                                                   const std::string& deviceID,
                                                   const std::optional<RavuzUzov::GameContent>& content,
                                                   StoreEnvironment environment, const RacerStoreOptions& options = {});
    // Rebuilds a store from an archive in a new folder (StoreRecovery::recover).
    static std::unique_ptr<RacerStore> recover(const std::filesystem::path& backup,
                                               const std::filesystem::path& destination,
                                               const CloudScope& expectedScope, const std::string& deviceID,
                                               StoreEnvironment environment, RacerStoreOptions options = {});

    // --- The recovery archive -------------------------------------------------------------
    // Writes the archive now and waits for it (and for any pass queued before it).
    // `StorageError::accountChanged` on a closed store, `StorageError::recoveryRequired`
    // when the archive was not written (logged, and the warning set).
    void writeBackupAndWait();
    // Starts a background pass unless one runs; nothing on a closed store.
    void writeBackupNow() { schedule_.writeBackupNow(); }
    void runBackupCompletions() { schedule_.runBackupCompletions(); }
    void flushBackupIfDue() { schedule_.flushBackupIfDue(); }
    void requestBackup(std::function<void()> completion) { schedule_.requestBackup(std::move(completion)); }
    // The completion runs on the main thread once the archive is up to date as of this
    // call (at once when nothing is due), or when the store closes.
    void flushBackupAndWait(std::function<void()> completion) { schedule_.flushBackupAndWait(std::move(completion)); }
    // The process-wide queue every archive pass runs on (utility priority).
    static OrreryCore::SerialQueue& backupQueue();

    // --- Store-folder helpers -------------------------------------------------------------
    // The content modification time of a file in the folder, or none.
    static std::optional<Timestamp> fileModificationDate(const std::string& name, const std::filesystem::path& folder,
                                                         OrreryCore::FileSystem& files = StoreFiles::posix());
    // Whether "backup.json" holds exactly the database's commits (its commit sequence is
    // the database's).
    static bool backupIsCurrent(const std::filesystem::path& folder, OrreryCore::FileSystem& files = StoreFiles::posix());
    // The database's commit sequence (see `EntryDatabase::commitSequence`).
    std::int64_t commitSequence();

private:
    // The opening with states validated moments ago (`StoreLoader::load`): the reopening of a
    // seeded store, which reads and checks every row from the file as any opening does.
    RacerStore(std::filesystem::path directory, CloudScope scope, std::string deviceID,
               std::optional<RavuzUzov::GameContent> content, StoreEnvironment environment, RacerStoreOptions options,
               StoreLoader::ValidatedStates* validated);
    void open(std::optional<RavuzUzov::GameContent> content, StoreLoader::ValidatedStates* validated);
    StoreLoader::EntryMap checkEntries(bool stampsEmptyChecksums);
    void loadAndValidate(const StoreLoader::Loaded& loaded);
    void startBackgroundPass();
    void scheduleCheckpoint();
    std::optional<ProfileRevision> readRevisionUnchecked(const RavuzUzov::Uuid& revisionID);
    // The decoded local entry ("local:" + name), through `localEntries_`; the empty value
    // when it is missing. No access check.
    template <class T>
    const T& storedLocalValue(const std::string& name);
    // Access check, the stored value, restricted to the racers not deleted.
    template <class T>
    T readRestricted(const std::string& name);
    // `insertRevision` for a revision `makeRevision` has just made: its checksum was
    // computed here from the payload it carries, so every rule but the checksum's is checked.
    void insertMadeRevision(const ProfileRevision& revision, bool markPending, StoreTransaction& transaction) const;
    void writeRevisionRows(const ProfileRevision& revision, bool markPending, StoreTransaction& transaction) const;
    RavuzUzov::Uuid randomID() const;
    Timestamp revisionTime() const;
    // Adds an upgraded state under its own id, with the receipts its upgrade folded out.
    ProfileState addUpgradedProfile(ProfileState stored, const std::vector<MutationReceipt>& folded);
    // "head:" = {newHead, no conflicts, no lineage} and "recovery:" + newHead = [setAside].
    void writeHeadAndRecovery(const RavuzUzov::Uuid& profileID, const RavuzUzov::Uuid& newHead,
                              const RavuzUzov::Uuid& setAside, StoreTransaction& writing) const;

    // Given.
    CloudScope cloudScope_;
    std::string deviceID_;
    std::filesystem::path directory_;
    StoreEnvironment environment_;
    std::shared_ptr<OrreryCore::FileSystem> files_;
    std::optional<std::string> vfs_;
    OrreryCore::OrreryLogger logger_;
    RavuzUzov::RandomSource* random_;
    RavuzUzov::GameContent content_;
    std::string nameLocale_;

    // Set during the opening.
    WriterLock lock_;
    std::unique_ptr<EntryDatabase> database_;
    bool closed_ = false;
    bool isCloudScopeBlocked_ = false;
    StoreIndex index_;
    std::map<RavuzUzov::Uuid, std::pair<RavuzUzov::Uuid, ProfileState>> states_;
    LedgerShardCache ledgerShards_;  // ledger shards read and committed, by their exact bytes
    LocalEntryCache localEntries_;
    // Made on the first listing of racers; the locale is the store's for its whole life.
    std::unique_ptr<StoreOrder::NameCollator> nameCollator_;
    std::function<void()> onLocalChange_;
    std::function<void()> onBackupWarningChange_;
    StoreBackupSchedule schedule_;
    std::unique_ptr<StoreCommit> commit_;
    // The cloud pruning plan of the index and the commit's index-change count it was made
    // at: a pass with nothing to send asks again and again while nothing changes.
    mutable std::optional<std::pair<std::uint64_t, CloudPruningPlan>> pruningPlan_;
    // Probed reader versions by revision, with the payload's schema and checksum they hold
    // for (a revision's payload never changes; the checksum guards the rule).
    struct ProbedPayload {
        std::int64_t schemaVersion = 0;
        std::string checksum;
        std::int64_t readerVersion = 0;
    };
    mutable std::map<RavuzUzov::Uuid, ProbedPayload> probedPayloads_;
    bool checkpointPosted_ = false;
    // Finished archive passes hold this weakly: a pass that ends after the store is gone
    // does nothing.
    std::shared_ptr<RacerStore*> alive_;
};

}  // namespace RacerStorage
