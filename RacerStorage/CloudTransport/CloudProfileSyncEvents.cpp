// The transport as the engine's delegate (see CloudProfileSync.h): the events the engine
// reports, the batches it asks for and what became of them, and the one way an event's
// failure is logged, kept and reported. Nothing here throws back into the engine.
#include <filesystem>
#include <set>
#include <system_error>
#include <variant>

#include "RacerStorage/Cloud/CloudFormat.h"
#include "RacerStorage/Cloud/CloudRecordMapping.h"
#include "RacerStorage/Cloud/CloudSyncError.h"
#include "RacerStorage/CloudTransport/CloudProfileSync.h"
#include "RacerStorage/CloudTransport/CloudTransportSupport.h"
#include "RacerStorage/Store/RacerStore.h"

namespace RacerStorage {

using RavuzUzov::Uuid;

namespace CloudTransportSupport {

// The function-local static is built on the first call and shared by every caller after that, so
// no logger exists before something is logged.
const OrreryCore::OrreryLogger& logger() {
    static const OrreryCore::OrreryLogger shared(CloudProfileSync::loggerName);
    return shared;
}

// Only `deleteRevision` becomes a delete; every other kind becomes a save. The record name comes
// from the change itself, and the zone is the one passed in.
CloudPendingRecordZoneChange engineChange(const CloudPendingChange& change, const CloudZoneID& zone) {
    CloudRecordID id{change.recordName(), zone};
    return change.kind == CloudPendingChange::Kind::deleteRevision ? CloudPendingRecordZoneChange::remove(std::move(id))
                                                                   : CloudPendingRecordZoneChange::save(std::move(id));
}

// The kind is part of the key, so a pending save and a pending delete of the same record stay two
// different entries when changes are compared in a set.
ChangeKey key(const CloudPendingRecordZoneChange& change) {
    return {static_cast<int>(change.kind), change.recordID.recordName, change.recordID.zoneID.zoneName,
            change.recordID.zoneID.owner};
}

}  // namespace CloudTransportSupport

namespace {

using CloudTransportSupport::logger;

// The field "profileID" when it is the text of a UUID.
std::optional<Uuid> profileField(const CloudRecord& record) {
    // A missing field, a field that is not text and text that is not a UUID all end as none, so
    // callers can use this on records that failed every other reading.
    const CloudFieldValue* value = record.field("profileID");
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? Uuid::parse(*text) : std::nullopt;
}

// The only way to look at the type inside an exception_ptr is to throw it again and catch it here.
// The pointer must not be null: rethrowing a null one is undefined behaviour.
bool isAccountChanged(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const CloudSyncError& failure) {
        return failure.kind == CloudSyncError::Kind::accountChanged;
    } catch (...) {
        return false;
    }
}

// Passed with the informational log lines below, so those written in the private helpers are filed
// under `handleEvent` as well.
constexpr const char* eventFunction = "handleEvent";

}  // namespace

// The profile ID is read separately from the mapping that failed, so the result can still name its
// racer if that one field is sound. If this build supports reader version 3, the record is
// reported as needing 4.
CloudIncoming CloudProfileSync::incoming(const CloudRecord& record) const {
    try {
        return CloudRecordMapping::incoming(record, zone_);
    } catch (...) {
        // Whatever this build cannot read holds its racer instead of failing the fetch.
        return CloudIncomingCase::Unreadable{record.recordID.recordName, profileField(record),
                                             CloudFormat::supportedReaderVersion() + 1};
    }
}

// The error must not be null, because it is rethrown to be logged. An account change takes its own
// path through `markAccountChanged` and never becomes `operationError_`, so it is not reported as
// an ordinary failure too.
void CloudProfileSync::recordFailure(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        logger().error("A sync engine event failed.", failure);
    } catch (...) {
        logger().error("A sync engine event failed.");
    }
    if (isAccountChanged(error)) {
        markAccountChanged();
        return;
    }
    // A later failure replaces an earlier one here, while the receiver is told of each as it
    // happens.
    operationError_ = error;
    // The case `unavailableAccount` is classified as `accountUnavailable`.
    if (const auto receiver = events_.lock()) receiver->transportDidFail(cloudSyncFailure(error));
}

// Handles one event to its end before returning. Failures inside the helpers are turned into
// `recordFailure` calls, so the engine sees a normal return even when taking in the event failed.
QCoro::Task<> CloudProfileSync::handleEvent(SyncEngineEvent event, SyncEngine& engine) {
    // This shared pointer lives in the coroutine frame, so the transport cannot be destroyed while
    // a helper waits, even if its last outside owner lets go.
    const auto keep = weak_from_this().lock();
    // The gate: a stopped or invalidated transport takes nothing in.
    if (stopped_ || failure_) co_return;
    if (const auto* update = std::get_if<SyncEvent::StateUpdate>(&event)) {
        stateUpdate(*update);
    } else if (const auto* change = std::get_if<SyncEvent::AccountChange>(&event)) {
        accountChange(*change);
    } else if (const auto* database = std::get_if<SyncEvent::FetchedDatabaseChanges>(&event)) {
        fetchedDatabaseChanges(*database, engine);
    } else if (auto* fetched = std::get_if<SyncEvent::FetchedRecordZoneChanges>(&event)) {
        // The payload is moved out of the variant, then handed over by value, so the helper's own
        // coroutine frame owns the records across its waits.
        SyncEvent::FetchedRecordZoneChanges taken = std::move(*fetched);
        co_await fetchedRecordZoneChanges(std::move(taken));
    } else if (const auto* sentZones = std::get_if<SyncEvent::SentDatabaseChanges>(&event)) {
        sentDatabaseChanges(*sentZones);
    } else if (auto* sent = std::get_if<SyncEvent::SentRecordZoneChanges>(&event)) {
        SyncEvent::SentRecordZoneChanges taken = std::move(*sent);
        // The payload files written for this batch are done with once its answers are taken in:
        // a save that failed is written anew in a later batch. Kept, they would gather all
        // session, one whole save for each revision sent.
        std::vector<std::filesystem::path> written;
        // The paths are copied out before `taken` is moved into the helper below; afterwards its
        // records are no longer there to read. A record with no payload field, or whose asset has
        // no file, adds nothing.
        const auto note = [&](const CloudRecord& record) {
            if (const auto* asset = std::get_if<CloudAsset>(record.field("payload")); asset && asset->file) {
                written.push_back(*asset->file);
            }
        };
        // Failed saves are included as well as successful ones, because both had a file written
        // for this batch.
        for (const CloudRecord& record : taken.savedRecords) note(record);
        for (const auto& failed : taken.failedRecordSaves) note(failed.first);
        co_await sentRecordZoneChanges(std::move(taken), engine);
        for (const std::filesystem::path& file : written) {
            // The error_code overload reports a failed removal instead of throwing, so a file that
            // is already gone or locked does not disturb the event.
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
        }
    } else if (std::holds_alternative<SyncEvent::WillFetchChanges>(event)) {
        logger().info("Sync engine began fetching changes.", __FILE__, eventFunction, __LINE__);
        if (const auto receiver = events_.lock()) receiver->transportDidBegin();
    } else if (std::holds_alternative<SyncEvent::WillSendChanges>(event)) {
        logger().info("Sync engine began sending changes.", __FILE__, eventFunction, __LINE__);
        if (const auto receiver = events_.lock()) receiver->transportDidBegin();
    } else if (const auto* zoneFetched = std::get_if<SyncEvent::DidFetchRecordZoneChanges>(&event)) {
        // Only an error matters here; the records themselves arrive in `FetchedRecordZoneChanges`.
        if (zoneFetched->error) recordFailure(zoneFetched->error);
    } else if (std::holds_alternative<SyncEvent::DidFetchChanges>(event)) {
        logger().info("Sync engine finished the fetch event.", __FILE__, eventFunction, __LINE__);
        // The outcome is empty because this only marks the end of the fetch; what the records led
        // to was reported when they were applied.
        if (const auto receiver = events_.lock()) receiver->transportDidFetch(CloudFetchOutcome{});
    } else if (std::holds_alternative<SyncEvent::DidSendChanges>(event)) {
        logger().info("Sync engine finished the send event.", __FILE__, eventFunction, __LINE__);
        if (const auto receiver = events_.lock()) receiver->transportDidFetch(CloudFetchOutcome{});
    }
}

// The engine's serialized state is stored as opaque bytes for the next start. If the store refuses
// it, the previously saved state is what a later start will read.
void CloudProfileSync::stateUpdate(const SyncEvent::StateUpdate& event) {
    count("stateUpdates", 1);
    try {
        store().saveEngineState(Bytes(event.serialization.begin(), event.serialization.end()));
    } catch (...) {
        recordFailure(std::current_exception());
    }
}

void CloudProfileSync::accountChange(const SyncEvent::AccountChange& event) {
    count("accountChanges", 1);
    // A sign-in whose derived key equals the store's account key is the same account and changes
    // nothing. A sign-in with another key, and every other kind of account event, latches the
    // change.
    if (event.kind == SyncEvent::AccountChange::Kind::signIn) {
        const CloudScope& scope = store().cloudScope();
        if (accountKey(scope.containerID, event.userRecordName) == scope.accountKey) return;
    }
    markAccountChanged();
}

// Acts only when the transport's own zone is among the deletions. The order matters: the store
// forgets its cloud state first, then the zone save is queued, and only then are the pending
// records listed, so that list is built on the reset state. If the reset fails, nothing is queued.
void CloudProfileSync::fetchedDatabaseChanges(const SyncEvent::FetchedDatabaseChanges& event, SyncEngine& engine) {
    if (std::find(event.deletions.begin(), event.deletions.end(), zone_) == event.deletions.end()) return;
    count("zoneResets", 1);
    logger().notice("Sync server reset the save zone; current local saves will upload again.", __FILE__, eventFunction,
                    __LINE__);
    try {
        store().resetCloudState();
    } catch (...) {
        recordFailure(std::current_exception());
        return;
    }
    engine.state().add(CloudPendingDatabaseChange{CloudPendingDatabaseChange::Kind::saveZone, zone_});
    try {
        enqueuePendingChanges();
    } catch (...) {
        recordFailure(std::current_exception());
    }
}

// Takes in one delivery of records: filter to this zone, check the account, sort, then let the
// core apply everything in one call. The account is checked before the store is touched, so
// records of another account are not mixed into this one's saves.
QCoro::Task<> CloudProfileSync::fetchedRecordZoneChanges(SyncEvent::FetchedRecordZoneChanges event) {
    logger().info("Sync server delivered record changes: " + std::to_string(event.modifications.size()) + " modifications, " +
                      std::to_string(event.deletions.size()) + " deletions.",
                  __FILE__, eventFunction, __LINE__);
    // Counted before the zone filter: with 5 modifications, 2 of them in another zone, the counter
    // grows by 5 and 3 records are kept.
    count("fetchedRecords", static_cast<std::int64_t>(event.modifications.size()));
    // These pointers stay valid across the waits because `event` is a by-value parameter and lives
    // in the coroutine frame.
    std::vector<const CloudRecord*> kept;
    for (const CloudRecord& record : event.modifications) {
        if (record.recordID.zoneID == zone_) kept.push_back(&record);
    }
    std::exception_ptr accountError;
    try {
        co_await verifyAccount();
    } catch (...) {
        accountError = std::current_exception();
    }
    if (accountError) {
        // After an account change nothing is held, since the latched failure already stops the
        // transport. For other errors, such as an unreachable account, three records of two racers
        // hold two racers; records without a readable profile ID are passed over.
        if (!isAccountChanged(accountError)) {
            // The racers whose records came wait for their heads instead of being taken in.
            std::set<Uuid> waiting;
            for (const CloudRecord* record : kept) {
                if (const auto profile = profileField(*record)) waiting.insert(*profile);
            }
            try {
                core_.holdWaiting(waiting);
            } catch (...) {
                // The account failure below is what is reported.
            }
        }
        recordFailure(accountError);
        co_return;
    }
    std::vector<CloudIncoming> fetched;
    fetched.reserve(kept.size());
    // `incoming` never throws, so one unreadable record cannot make the rest of the delivery fail.
    for (const CloudRecord* record : kept) fetched.push_back(incoming(*record));
    std::vector<std::string> deletedNames;
    for (const CloudRecordID& id : event.deletions) {
        if (id.zoneID == zone_) deletedNames.push_back(id.recordName);
    }
    std::optional<CloudFetchOutcome> outcome;
    try {
        FetchRecord fetch = fetchRecordFunction();
        outcome = co_await core_.apply(std::move(fetched), std::move(deletedNames), std::move(fetch));
    } catch (...) {
        recordFailure(std::current_exception());
        co_return;
    }
    // The receiver is locked only now, after the waits, because it may have gone away in the
    // meantime.
    if (const auto receiver = events_.lock()) receiver->transportDidFetch(*outcome);
}

void CloudProfileSync::sentDatabaseChanges(const SyncEvent::SentDatabaseChanges& event) {
    count("savedZones", static_cast<std::int64_t>(event.savedZones.size()));
    count("deletedZones", static_cast<std::int64_t>(event.deletedZoneIDs.size()));
    // One failure is reported for the event, and failed saves go before failed deletes. With two
    // failed saves and one failed delete, only the first save's error is recorded.
    if (!event.failedZoneSaves.empty()) {
        recordFailure(event.failedZoneSaves.front().second);
    } else if (!event.failedZoneDeletes.empty()) {
        recordFailure(event.failedZoneDeletes.front().second);
    }
}

// Offers the engine what three sides agree on: the core lists it as pending, the engine has it
// queued, and the send's context covers it. None means there is nothing to send now, or that a
// failure was recorded.
QCoro::Task<std::optional<RecordZoneChangeBatch>> CloudProfileSync::nextRecordZoneChangeBatch(const SendChangesContext& context,
                                                                                              SyncEngine& engine) {
    const auto keep = weak_from_this().lock();
    std::exception_ptr error;
    try {
        co_await verifyAccount();
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        recordFailure(error);
        co_return std::nullopt;
    }
    try {
        std::set<CloudTransportSupport::ChangeKey> enginePending;
        for (const auto& change : engine.state().pendingRecordZoneChanges()) enginePending.insert(CloudTransportSupport::key(change));
        std::vector<CloudPendingChange> offered;
        // The core's list drives the loop, so its order is kept and a change the engine still
        // queues but the core has dropped is not sent.
        for (const CloudPendingChange& change : core_.pendingChanges()) {
            const CloudPendingRecordZoneChange asEngine = CloudTransportSupport::engineChange(change, zone_);
            if (enginePending.contains(CloudTransportSupport::key(asEngine)) && context.contains(asEngine)) {
                offered.push_back(change);
            }
        }
        const CloudBatch batch = core_.batch(offered);
        RecordZoneChangeBatch out;
        // Each record succeeds or fails on its own, which is why `sentRecordZoneChanges` goes
        // through the refusals one by one.
        out.atomicByZone = false;
        // The first record that cannot be written means no batch at all.
        for (const CloudRecordValue& value : batch.saves) {
            if (const auto* head = std::get_if<CloudHeadRecord>(&value)) {
                out.recordsToSave.push_back(CloudRecordMapping::record(*head, zone_));
            } else {
                // A revision's mapping gets the asset folder for its payload file; `handleEvent`
                // removes that file once the answers for the batch are in.
                out.recordsToSave.push_back(CloudRecordMapping::record(std::get<CloudRevisionRecord>(value), zone_, assetDirectory_));
            }
        }
        for (const Uuid& revisionID : batch.deletions) {
            out.recordIDsToDelete.push_back(CloudRecordID{CloudFormat::revisionRecordName(revisionID), zone_});
        }
        // Without this, an empty batch would be handed over where the engine expects none.
        if (out.recordsToSave.empty() && out.recordIDsToDelete.empty()) co_return std::nullopt;
        co_return std::move(out);
    } catch (...) {
        error = std::current_exception();
    }
    recordFailure(error);
    co_return std::nullopt;
}

// Brings the store and the engine into line with the server's answers. The steps run in a fixed
// order: saves, refusals, lost heads, conflicting heads, deletions, and last the new pending list,
// which must see what all the others changed. A step that throws records its failure and ends the
// method, so later steps do not run.
QCoro::Task<> CloudProfileSync::sentRecordZoneChanges(SyncEvent::SentRecordZoneChanges event, SyncEngine& engine) {
    logger().info("Sync server acknowledged record changes: " + std::to_string(event.savedRecords.size()) + " saves, " +
                      std::to_string(event.failedRecordSaves.size()) + " failed saves.",
                  __FILE__, eventFunction, __LINE__);
    std::exception_ptr error;
    try {
        co_await verifyAccount();
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        recordFailure(error);
        co_return;
    }
    count("savedRecords", static_cast<std::int64_t>(event.savedRecords.size()));

    // What the server saved.
    try {
        std::vector<CloudRecordValue> saved;
        for (const CloudRecord& record : event.savedRecords) {
            if (record.recordID.zoneID != zone_) continue;
            if (record.recordType == CloudRecordMapping::headRecordType) {
                // The head is built from the record the server returned, so the system fields kept
                // are those of the saved copy and not of the one sent.
                const CloudHead head = CloudRecordMapping::head(record, zone_);
                saved.emplace_back(CloudHeadRecord{head.profileID, head.revisionID, 1, head.systemFields});
            } else if (const auto revisionID = CloudFormat::revisionID(record.recordID.recordName)) {
                // The revision as this store holds it; one it no longer has is passed over.
                if (auto revision = store().readRevision(*revisionID)) saved.emplace_back(CloudRevisionRecord{std::move(*revision), 1});
            }
        }
        core_.recordSaved(saved);
    } catch (...) {
        recordFailure(std::current_exception());
        co_return;
    }

    // What it refused, record by record; other failures are reported once, at the end.
    std::optional<CloudSyncFailure> kept;
    // Holds the last such failure only: if one record fails on quota and a later one for another
    // reason, the later one is reported.
    std::exception_ptr keptError;
    std::vector<CloudIncoming> headConflicts;
    std::set<Uuid> lostHeads;
    for (const auto& [record, failure] : event.failedRecordSaves) {
        if (record.recordID.zoneID != zone_) continue;
        const std::string& name = record.recordID.recordName;
        const bool isHead = record.recordType == CloudRecordMapping::headRecordType;
        if (failure.code == CloudServiceError::serverRecordChanged) {
            count("conditionalConflicts", 1);
            const auto revisionID = CloudFormat::revisionID(name);
            // A refused revision is settled by the core, which gets its ID and a way to read
            // single records from the server. A head is different: the server's copy, if it came
            // with the error, is collected and applied after the loop.
            if (record.recordType == CloudRecordMapping::revisionRecordType && revisionID) {
                try {
                    FetchRecord fetch = fetchRecordFunction();
                    const Uuid id = *revisionID;
                    co_await core_.confirmConflictingRevision(id, std::move(fetch));
                } catch (...) {
                    error = std::current_exception();
                }
                if (error) {
                    recordFailure(error);
                    co_return;
                }
            } else if (failure.serverRecord) {
                count("headConditionalConflicts", 1);
                headConflicts.push_back(incoming(*failure.serverRecord));
            } else if (isHead) {
                // The server had no copy: its head was deleted there.
                if (const auto profile = CloudFormat::profileID(name)) lostHeads.insert(*profile);
            }
            // The refused save is taken off the engine's queue so it is not simply repeated. If
            // the core still lists it as pending, `enqueuePendingChanges` at the end queues it
            // again.
            engine.state().remove(CloudPendingRecordZoneChange::save(record.recordID));
        } else if (failure.code == CloudServiceError::unknownItem && isHead) {
            if (const auto profile = CloudFormat::profileID(name)) lostHeads.insert(*profile);
        } else if (failure.code == CloudServiceError::quotaExceeded) {
            kept = CloudSyncFailure::iCloudFull();
            keptError = std::make_exception_ptr(failure);
        } else if (failure.code == CloudServiceError::zoneNotFound || failure.code == CloudServiceError::userDeletedZone) {
            // Both codes queue the zone to be saved again, but only a zone the user deleted also
            // resets the store's cloud state. Neither sets `kept`, so they are not reported as
            // failures.
            if (failure.code == CloudServiceError::userDeletedZone) {
                try {
                    store().resetCloudState();
                } catch (...) {
                    recordFailure(std::current_exception());
                    co_return;
                }
            }
            engine.state().add(CloudPendingDatabaseChange{CloudPendingDatabaseChange::Kind::saveZone, zone_});
        } else {
            kept = cloudSyncFailure(failure);
            keptError = std::make_exception_ptr(failure);
        }
    }

    // A head saved over a server copy that is gone fails the same way at every send: forget
    // the server head, so the next send makes the head record anew.
    if (!lostHeads.empty()) {
        try {
            store().forgetServerHeads(lostHeads);
        } catch (...) {
            recordFailure(std::current_exception());
            co_return;
        }
    }

    // The server's heads of refused head saves are taken in as if fetched.
    if (!headConflicts.empty()) {
        if (const auto receiver = events_.lock()) {
            std::optional<CloudFetchOutcome> outcome;
            try {
                std::vector<std::string> noDeletions;
                FetchRecord fetch = fetchRecordFunction();
                // The deletion list is empty because a refused save says nothing about records
                // that were removed.
                outcome = co_await core_.apply(std::move(headConflicts), std::move(noDeletions), std::move(fetch));
            } catch (...) {
                error = std::current_exception();
            }
            if (error) {
                recordFailure(error);
                co_return;
            }
            receiver->transportDidFetch(*outcome);
        }
    }

    // Deletions, and deletes of records that were gone already.
    std::set<Uuid> deleted;
    std::int64_t deletedCount = 0;
    for (const CloudRecordID& id : event.deletedRecordIDs) {
        if (id.zoneID != zone_) continue;
        if (const auto revisionID = CloudFormat::revisionID(id.recordName)) {
            deleted.insert(*revisionID);
            ++deletedCount;
        }
    }
    // A delete refused with `unknownItem` has reached its goal, as the record is gone. Two deleted
    // revisions and one such refusal make three removals; deletes that failed for other reasons
    // are passed over here.
    for (const auto& [id, failure] : event.failedRecordDeletes) {
        if (id.zoneID != zone_ || failure.code != CloudServiceError::unknownItem) continue;
        if (const auto revisionID = CloudFormat::revisionID(id.recordName)) {
            deleted.insert(*revisionID);
            ++deletedCount;
        }
    }
    if (deletedCount > 0) {
        count("deletedRecords", deletedCount);
        try {
            // The empty first set adds no revision as present; only the removals are written.
            store().updateCloudPresent({}, deleted);
        } catch (...) {
            recordFailure(std::current_exception());
            co_return;
        }
    }

    try {
        // Run even when some records were refused, so the engine's queue matches the core's list
        // before a kept failure is reported.
        enqueuePendingChanges();
    } catch (...) {
        recordFailure(std::current_exception());
        co_return;
    }
    if (kept) {
        // The pass that sent them fails with it too: the engine returns as if all went well,
        // and the sync controller hears nothing else while its pass runs.
        operationError_ = keptError;
        if (const auto receiver = events_.lock()) receiver->transportDidFail(*kept);
    }
}

}  // namespace RacerStorage
