// The outgoing side of cloud sync, holds and readability (see CloudSyncCore.h).
#include "RacerStorage/CloudSync/CloudSyncCore.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>
#include <variant>

#include "RacerStorage/Cloud/CloudFormat.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RavuzUzov/Base/Checked.h"
#include "RavuzUzov/Base/JsonErrors.h"
#include "RavuzUzov/Economy/GameRuleError.h"

namespace RacerStorage {

using RavuzUzov::Timestamp;
using RavuzUzov::Uuid;

// The id is a profile's for a head and a revision's for the other kinds, so saving and deleting
// one revision give the same name.
std::string CloudPendingChange::recordName() const {
    return kind == Kind::saveHead ? CloudFormat::headRecordName(id) : CloudFormat::revisionRecordName(id);
}

CloudSyncCore::CloudSyncCore(std::shared_ptr<RacerStore> store, ClockFunction clock)
    : store_(std::move(store)), clock_(std::move(clock)) {
    // Must come before the clock fallback, which already dereferences the store.
    if (!store_) throw std::invalid_argument("CloudSyncCore needs a store");
    if (!clock_) {
        // The lambda keeps a bare pointer, so the clock returned by the store has to live as long
        // as clock_ may be called.
        const RavuzUzov::Clock* storeClock = &store_->clock();
        clock_ = [storeClock] { return storeClock->now(); };
    }
}

// A closed store and a blocked cloud scope are reported alike, as a changed account. Callers
// repeat this test after store calls that may have altered the state.
void CloudSyncCore::checkStore() const {
    if (store_->closed() || store_->isCloudScopeBlocked()) throw StorageError::accountChanged();
}

// --- Outgoing -------------------------------------------------------------------------------

std::vector<CloudPendingChange> CloudSyncCore::pendingChanges() {
    // Heads carrying a lineage hand it over first (the store's own guard comes before it).
    store_->assignLineages();
    checkStore();
    // A copy, so the whole loop judges revisions by one set of holds even if a store call changes
    // the index.
    const std::map<Uuid, ProfileHold> holds = store_->index().holds;

    std::vector<CloudPendingChange> changes;
    bool anyRevision = false;
    for (const Uuid& revisionID : store_->pendingRevisionIDs()) {
        // A revision passed over here does not set anyRevision, so held revisions alone do not
        // keep deletions back below.
        if (!canSend(revisionID, holds)) continue;
        changes.push_back(CloudPendingChange::saveRevision(revisionID));
        anyRevision = true;
    }

    checkStore();
    const StoreIndex& index = store_->index();
    // Keyed by the profile ID inside the server entry. With the server at R1 and the local head at
    // R2 the head is listed; with both at R2 it is skipped.
    std::map<Uuid, Uuid> serverRevisions;
    for (const auto& [profileID, server] : index.servers) serverRevisions[server.profileID] = server.revisionID;
    const std::set<Uuid> stale = index.staleServer;
    // A map keyed by UUID walks in the order of the upper-case text.
    for (const auto& [profileID, revisionID] : store_->headList()) {
        const auto server = serverRevisions.find(profileID);
        if (server != serverRevisions.end() && server->second == revisionID) continue;
        if (holds.contains(profileID)) continue;
        if (stale.contains(profileID)) continue;
        if (store_->hasConflicts(profileID)) continue;
        // A head is listed even while its own revision is pending. recordValue refuses it until
        // then, so this list may hold more than batch can send.
        changes.push_back(CloudPendingChange::saveHead(profileID));
    }

    // Deletions are listed only when this pass found no revision to send: one sendable revision
    // puts them all off to a later call.
    if (!anyRevision) {
        for (const Uuid& revisionID : store_->pendingCloudChanges(clock_())) {
            changes.push_back(CloudPendingChange::deleteRevision(revisionID));
        }
    }
    return changes;
}

// Builds one batch in two stages: revisions alone if there are any, otherwise heads and deletions
// together. The caller has to record what was saved and ask again to reach the second stage.
// Changes that recordValue no longer finds sendable are left out without an error.
CloudBatch CloudSyncCore::batch(const std::vector<CloudPendingChange>& changes) {
    checkStore();
    CloudBatch batch;
    std::int64_t bytes = 0;
    for (const auto& change : changes) {
        if (change.kind != CloudPendingChange::Kind::saveRevision) continue;
        auto value = recordValue(change);
        if (!value || !std::holds_alternative<CloudRevisionRecord>(*value)) continue;
        const auto size = static_cast<std::int64_t>(std::get<CloudRevisionRecord>(*value).revision.payload.size());
        const auto total = RavuzUzov::checkedAdd(bytes, size);
        // The first revision goes in whatever its size, or one above the limit could never be
        // sent. With a limit of 100, payloads of 60, 30 and 20 give a batch of two, since 110 is
        // too much; a first payload of 150 travels alone. An overflowing sum counts as too large.
        // Stopping, not skipping, keeps later small revisions from overtaking.
        if (!batch.saves.empty() && (!total || *total > maximumBatchBytes)) break;
        batch.saves.push_back(std::move(*value));
        bytes = total.value_or(maximumBatchBytes);
        if (batch.saves.size() == maximumBatchRecords) break;
    }
    if (!batch.saves.empty()) return batch;

    for (const auto& change : changes) {
        // No revision was added if this point is reached, so the limit counts heads only;
        // deletions have their own.
        if (batch.saves.size() == maximumBatchRecords) break;
        if (change.kind != CloudPendingChange::Kind::saveHead) continue;
        if (auto value = recordValue(change)) batch.saves.push_back(std::move(*value));
    }
    for (const auto& change : changes) {
        if (batch.deletions.size() == maximumBatchDeletions) break;
        if (change.kind == CloudPendingChange::Kind::deleteRevision) batch.deletions.push_back(change.id);
    }
    return batch;
}

// Takes over what the server accepted. Revisions are marked sent before heads are applied, and
// both lists may be empty.
void CloudSyncCore::recordSaved(const std::vector<CloudRecordValue>& saved) {
    std::vector<Uuid> revisions;
    std::vector<CloudHead> heads;
    for (const auto& value : saved) {
        if (const auto* revision = std::get_if<CloudRevisionRecord>(&value)) {
            revisions.push_back(revision->revision.id);
        } else {
            const auto& head = std::get<CloudHeadRecord>(value);
            // A missing tag becomes empty bytes, which recordValue treats as no tag when it reads
            // system fields.
            heads.push_back(CloudHead{head.profileID, head.revisionID, head.tag.value_or(Bytes{})});
        }
    }
    if (!revisions.empty()) {
        store_->recordSentChanges(revisions);
        store_->updateCloudPresent(std::set<Uuid>(revisions.begin(), revisions.end()), {});
    }
    for (const auto& head : heads) store_->applyFetchedRevisions({}, {head}, {});
}

// A revision without an ancestry entry cannot be sent: its profile is unknown, so no hold could be
// checked.
bool CloudSyncCore::canSend(const Uuid& revisionID, const std::map<Uuid, ProfileHold>& holds) const {
    const auto& ancestry = store_->index().ancestry;
    const auto record = ancestry.find(revisionID);
    return record != ancestry.end() && !holds.contains(record->second.profileID);
}

// Builds the record from the store's present state, not from the time the change was listed. An
// empty result means there is nothing to send now.
std::optional<CloudRecordValue> CloudSyncCore::recordValue(const CloudPendingChange& change) {
    const StoreIndex& index = store_->index();
    switch (change.kind) {
    case CloudPendingChange::Kind::saveRevision: {
        if (!index.pending.contains(change.id)) return std::nullopt;
        auto revision = store_->readRevision(change.id);
        if (!revision) return std::nullopt;
        // The read was the store's own: look at the index again.
        if (store_->index().holds.contains(revision->profileID)) return std::nullopt;
        const std::int64_t version = store_->readerVersion(*revision);
        return CloudRecordValue{CloudRevisionRecord{std::move(*revision), version}};
    }
    case CloudPendingChange::Kind::saveHead: {
        const auto head = index.heads.find(change.id);
        if (head == index.heads.end()) return std::nullopt;
        if (!head->second.conflicts.empty()) return std::nullopt;
        if (index.holds.contains(change.id)) return std::nullopt;
        // The head waits for its revision, so it is not sent naming one that is still pending
        // here.
        if (index.pending.contains(head->second.revisionID)) return std::nullopt;
        const auto server = index.servers.find(change.id);
        if (server != index.servers.end() && server->second.revisionID == head->second.revisionID) {
            return std::nullopt;
        }
        CloudHeadRecord record{change.id, head->second.revisionID, store_->cloudRevisionRecord(head->second.revisionID),
                               std::nullopt};
        // The tag stays empty for a profile with no server entry or no stored system fields.
        if (server != index.servers.end() && !server->second.systemFields.empty()) {
            record.tag = server->second.systemFields;
        }
        return CloudRecordValue{std::move(record)};
    }
    // A deletion has no record to build; batch takes its ID directly.
    case CloudPendingChange::Kind::deleteRevision:
        return std::nullopt;
    }
    return std::nullopt;
}

// --- Holds ----------------------------------------------------------------------------------

void CloudSyncCore::hold(const Uuid& profileID, ProfileHold::Reason reason, std::int64_t minimumReaderVersion,
                         const std::vector<std::string>& names) {
    checkStore();
    const auto& holds = store_->index().holds;
    const auto current = holds.find(profileID);
    // Waiting never replaces another reason, while any other reason may replace waiting.
    if (reason == ProfileHold::Reason::waiting && current != holds.end() &&
        current->second.reason != ProfileHold::Reason::waiting) {
        return;
    }
    ProfileHold made;
    made.reason = reason;
    made.minimumReaderVersion = minimumReaderVersion;
    made.readerVersionAtHold = CloudFormat::supportedReaderVersion();
    // A renewed hold keeps its first time, so changing the reason does not restart its age.
    made.since = current != holds.end() ? current->second.since : clock_();
    made.names = names;
    // Sorting comes first because unique drops only neighbouring duplicates, and the cut comes
    // last so that duplicates use up no places: b, a, b becomes a, b.
    std::sort(made.names.begin(), made.names.end());
    made.names.erase(std::unique(made.names.begin(), made.names.end()), made.names.end());
    if (made.names.size() > maximumHoldNames) made.names.resize(maximumHoldNames);
    store_->setProfileHold(made, profileID);
}

void CloudSyncCore::recordUnreadable(const Uuid& profileID, std::int64_t minimumReaderVersion, const std::string& name,
                                     UnreadableRecordMap& records) {
    const auto found = records.find(profileID);
    if (found == records.end()) {
        records.emplace(profileID, UnreadableRecords{minimumReaderVersion, {name}});
        return;
    }
    // The highest version wins: 6, then 8, then 7 leaves 8.
    found->second.minimumReaderVersion = std::max(found->second.minimumReaderVersion, minimumReaderVersion);
    found->second.names.push_back(name);
}

void CloudSyncCore::holdWaiting(const std::set<Uuid>& profileIDs) {
    // A set of UUIDs is already in the order of their text.
    for (const Uuid& profileID : profileIDs) {
        hold(profileID, ProfileHold::Reason::waiting, CloudFormat::supportedReaderVersion(),
             {CloudFormat::headRecordName(profileID)});
    }
}

// --- Readability ----------------------------------------------------------------------------

std::optional<std::int64_t> CloudSyncCore::requiredReaderVersion(const CloudRevisionRecord& record) {
    const std::int64_t supported = CloudFormat::supportedReaderVersion();
    if (record.minimumReaderVersion > supported) return record.minimumReaderVersion;
    if (record.revision.schemaVersion < 5) return std::nullopt;
    return supported + 1;
}

bool CloudSyncCore::isContentError(const std::exception_ptr& error) {
    // Rethrowing a null pointer is undefined, so this test must stay first.
    if (!error) return false;
    try {
        // An exception_ptr shows its type only when rethrown; the final catch-all keeps anything
        // from escaping.
        std::rethrow_exception(error);
    } catch (const StorageError& storage) {
        return storage.kind == StorageError::Kind::unsupportedSchema || storage.kind == StorageError::Kind::invalid;
    } catch (const RavuzUzov::Json::DecodeError&) {
        return true;
    } catch (const RavuzUzov::GameRuleError&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace RacerStorage

std::size_t std::hash<RacerStorage::CloudPendingChange>::operator()(
    const RacerStorage::CloudPendingChange& change) const noexcept {
    // The case first, then the UUID.
    std::size_t seed = std::hash<std::size_t>{}(static_cast<std::size_t>(change.kind));
    // The kind takes part because saving and deleting a revision share an ID and should not
    // collide as a matter of course.
    seed ^= std::hash<RavuzUzov::Uuid>{}(change.id) + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2);
    return seed;
}
