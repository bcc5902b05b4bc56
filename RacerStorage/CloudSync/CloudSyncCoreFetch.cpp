// The fetch side of the sync core (see CloudSyncCore.h): coroutines on the main thread that
// wait only for single records from the server, one at a time. While one waits, the store
// may be closed or its cloud scope blocked: the next store call then answers
// `StorageError::accountChanged`, so nothing is written after the store went away.
#include <cmath>
#include <variant>

#include "RacerStorage/Cloud/CloudFormat.h"
#include "RacerStorage/Cloud/CloudSyncError.h"
#include "RacerStorage/CloudSync/CloudSyncCore.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/RacerStore.h"

#include <qcoro/qcorotask.h>

namespace RacerStorage {

using RavuzUzov::Uuid;

namespace {

// Creation times closer than this count as the same time (the store floors to milliseconds).
constexpr double sameTimeSeconds = 0.002;

// An exception_ptr can only be inspected by rethrowing it, so the type test is a throw and catch
// on the spot. The pointer must not be null, which the caller ensures by testing walkError first.
bool isCloudSyncError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const CloudSyncError&) {
        return true;
    } catch (...) {
        return false;
    }
}

// The local revision and the server's copy describe the same save: every descriptive field
// in order, then the payload bytes.
bool sameRevision(const ProfileRevision& local, const ProfileRevision& server) {
    // The ids are not compared, since the caller fetched the server's copy by the name made from
    // the local id. Parents must match in order, so [A, B] and [B, A] differ. Times 0.4 ms apart
    // pass and times 5 ms apart do not. The payload comes last, so its bytes are compared only
    // when all else agrees.
    return local.profileID == server.profileID && local.parentIDs == server.parentIDs &&
           local.deviceID == server.deviceID &&
           std::fabs(local.createdAt.secondsSinceReference - server.createdAt.secondsSinceReference) < sameTimeSeconds &&
           local.schemaVersion == server.schemaVersion && local.checksum == server.checksum &&
           local.payload == server.payload;
}

}  // namespace

// Walks the history depth first from the head and the fetched revisions down to the roots, filling
// `revisions` with what had to be fetched and `grafts` with children whose parents are lost. Only
// a walk that ends cleanly reaches the single store call that applies it. Parameters are taken by
// value so that they live in the coroutine's frame while it waits for the server.
QCoro::Task<ProfileFetchResult> CloudSyncCore::applyProfile(Uuid profileID, std::map<Uuid, ProfileRevision> revisions,
                                                            std::optional<CloudHeadRecord> head, FetchRecord fetchRecord) {
    const std::int64_t supported = CloudFormat::supportedReaderVersion();

    // A. The fetched revisions in descending text order, then the head: worked from the end,
    // the head comes first, then the revisions in ascending order.
    std::vector<std::pair<Uuid, std::optional<Uuid>>> stack;
    for (auto it = revisions.rbegin(); it != revisions.rend(); ++it) stack.emplace_back(it->first, std::nullopt);
    // The entry has no child, which marks it as a starting point. The walk relies on this when the
    // server lacks the head's own revision.
    if (head) stack.emplace_back(head->revisionID, std::nullopt);

    std::set<Uuid> visited;
    std::set<Uuid> missing;
    GraftMap grafts;
    // Holds the names of records this walk fetched one by one and accepted, not those handed in by
    // the caller, so a hold made from it can have no names.
    std::set<std::string> names;
    // An unreadable ancestor ends the walk with this hold.
    struct NeedsUpdate {
        std::int64_t version;
        std::string name;
    };
    std::optional<NeedsUpdate> needsUpdate;
    std::exception_ptr walkError;
    const auto pushParents = [&](const Uuid& child, const std::vector<Uuid>& parents) {
        // Each parent carries the child that led to it, because a graft is recorded on the child.
        // For parents [P, Q], Q ends on top and its line is followed before P's.
        for (const auto& parent : parents) stack.emplace_back(parent, child);
    };

    // B. The walk.
    try {
        while (!stack.empty()) {
            // Copied rather than referenced: the pop destroys the entry, and pushing parents may
            // move the stack's storage.
            const auto [id, child] = stack.back();
            stack.pop_back();
            // This must come before the visited test, because a lost id is in both sets. If X and
            // Y share the lost parent P, X's entry fetches P and finds nothing. Y's entry then
            // lands here and gets its own graft without a second fetch; the visited test alone
            // would skip it and leave Y pointing at P.
            if (missing.contains(id)) {
                if (child) grafts[*child] = {};
                continue;
            }
            if (!visited.insert(id).second) continue;
            // The 100,001st distinct id ends the walk. Being a CloudSyncError, it leads to an
            // unreadable hold, not to an error for the caller.
            if (visited.size() > maximumWalkRevisions) throw CloudSyncError::invalidRecord();
            if (const auto found = revisions.find(id); found != revisions.end()) {
                pushParents(id, found->second.parentIDs);
                continue;
            }
            // A stored revision does not end its line. The walk goes on through its parents, so a
            // gap deeper in the history is found too, and no server request is spent on what the
            // store knows.
            if (const auto parents = store_->ancestry(id)) {
                pushParents(id, *parents);
                continue;
            }
            const std::string name = CloudFormat::revisionRecordName(id);
            const std::optional<CloudIncoming> fetched = co_await fetchRecord(name);
            if (!fetched) {
                // Only the head's revision can get here without a child, since the fetched
                // revisions are found in the map above. There is no child to graft, and a head
                // without its revision cannot be applied, so the profile ends up held as
                // unreadable.
                if (!child) throw CloudSyncError::missingRevision();
                missing.insert(id);
                grafts[*child] = {};
                continue;
            }
            if (const auto* unreadable = std::get_if<CloudIncomingCase::Unreadable>(&*fetched)) {
                needsUpdate = NeedsUpdate{unreadable->minimumReaderVersion, unreadable->name};
                // Leaving the loop drops the rest of the stack. Nothing collected so far is
                // applied, as a partial history must not reach the store.
                break;
            }
            const auto* record = std::get_if<CloudIncomingCase::Record>(&*fetched);
            const auto* revision = record ? std::get_if<CloudRevisionRecord>(&record->value) : nullptr;
            if (!revision) throw CloudSyncError::invalidRecord();
            if (const auto version = requiredReaderVersion(*revision)) {
                needsUpdate = NeedsUpdate{*version, name};
                break;
            }
            // A parent link into another profile is refused, so one racer's history cannot take in
            // another's revisions.
            if (revision->revision.profileID != profileID) throw CloudSyncError::invalidRevision();
            names.insert(name);
            const auto stored = revisions.insert_or_assign(id, revision->revision).first;
            // Written at once, as its own commit: the record is on the server whatever becomes of
            // this walk, so the mark stays even when the profile is held later.
            store_->updateCloudPresent({id}, {});
            pushParents(id, stored->second.parentIDs);
        }
    } catch (...) {
        walkError = std::current_exception();
    }

    // D. Failures of the walk: a record that breaks the rules holds the profile as unreadable;
    // anything else (the store, the network) makes it wait and is passed on.
    if (walkError) {
        if (isCloudSyncError(walkError)) {
            // Asks for one version above the supported one, so that the hold states a need this
            // build does not meet.
            hold(profileID, ProfileHold::Reason::unreadable, supported + 1, std::vector<std::string>(names.begin(), names.end()));
            co_return ProfileFetchResult::heldProfile();
        }
        // A waiting hold is what recheckHolds fetches again on each run, so a network failure is
        // retried later. If the store was closed meanwhile, hold throws accountChanged and that
        // error goes out in place of walkError.
        hold(profileID, ProfileHold::Reason::waiting, supported, {CloudFormat::headRecordName(profileID)});
        std::rethrow_exception(walkError);
    }
    if (needsUpdate) {
        hold(profileID, ProfileHold::Reason::needsUpdate, needsUpdate->version, {needsUpdate->name});
        co_return ProfileFetchResult::heldProfile();
    }

    // C. Applying, in one store call.
    const std::optional<Uuid> headBefore = store_->storedHead(profileID);
    const bool conflictsBefore = store_->hasConflicts(profileID);
    std::vector<CloudHead> serverHeads;
    if (head) serverHeads.push_back(CloudHead{profileID, head->revisionID, head->tag.value_or(Bytes{})});
    std::vector<ProfileRevision> complete;
    complete.reserve(revisions.size());
    // Moves the values out, so `revisions` must not be read after this. The list holds fetched
    // revisions only, in id order and not parents first; ancestors found in the store are not in
    // it.
    for (auto& [id, revision] : revisions) complete.push_back(std::move(revision));
    std::exception_ptr refused;
    try {
        store_->applyFetchedRevisions(complete, serverHeads, grafts);
    } catch (...) {
        refused = std::current_exception();
    }
    if (refused) {
        // Content this build cannot use may be readable to a later one, hence needsUpdate. If the
        // refusal came from a closed or blocked store, hold throws accountChanged and no hold is
        // written.
        const auto reason = isContentError(refused) ? ProfileHold::Reason::needsUpdate : ProfileHold::Reason::unreadable;
        std::vector<std::string> holdNames(names.begin(), names.end());
        if (head) holdNames = {CloudFormat::headRecordName(head->profileID)};
        hold(profileID, reason, supported + 1, holdNames);
        co_return ProfileFetchResult::heldProfile();
    }
    checkStore();
    bool released = false;
    // Revisions that arrive without a head leave an existing hold in place. With a head, a hold of
    // any reason is lifted, but only here, after the store has accepted the history.
    if (head && store_->index().holds.contains(profileID)) {
        store_->setProfileHold(std::nullopt, profileID);
        released = true;
    }
    const std::optional<Uuid> headAfter = store_->storedHead(profileID);
    const bool changed = headBefore != headAfter || conflictsBefore != store_->hasConflicts(profileID);
    co_return ProfileFetchResult::applied(changed, released);
}

QCoro::Task<CloudFetchOutcome> CloudSyncCore::apply(std::vector<CloudIncoming> fetched,
                                                     std::vector<std::string> deletedRecordNames,
                                                     FetchRecord fetchRecord) {
    const std::int64_t supported = CloudFormat::supportedReaderVersion();
    std::map<Uuid, CloudHeadRecord> readableHeads;
    std::map<Uuid, std::map<Uuid, ProfileRevision>> readableRevisions;
    UnreadableRecordMap unreadable;
    std::set<Uuid> fetchedRevisions;
    std::set<Uuid> deletedRevisions;
    std::set<Uuid> deletedHeads;

    // 1. Sort what arrived.
    for (auto& item : fetched) {
        if (auto* record = std::get_if<CloudIncomingCase::Record>(&item)) {
            if (auto* headRecord = std::get_if<CloudHeadRecord>(&record->value)) {
                if (headRecord->minimumReaderVersion <= supported) {
                    // When the same head appears twice in one fetch, the later one replaces the
                    // earlier.
                    readableHeads.insert_or_assign(headRecord->profileID, std::move(*headRecord));
                } else {
                    recordUnreadable(headRecord->profileID, headRecord->minimumReaderVersion,
                                     CloudFormat::headRecordName(headRecord->profileID), unreadable);
                }
            } else {
                auto& revision = std::get<CloudRevisionRecord>(record->value);
                // Counted before the readability test: a revision this build cannot read still
                // exists on the server, and cloud presence is about existence only.
                fetchedRevisions.insert(revision.revision.id);
                if (const auto version = requiredReaderVersion(revision)) {
                    recordUnreadable(revision.revision.profileID, *version,
                                     CloudFormat::revisionRecordName(revision.revision.id), unreadable);
                } else {
                    // Both ids are copied out first because the revision that contains them is
                    // moved in the next step.
                    const Uuid profileID = revision.revision.profileID;
                    const Uuid id = revision.revision.id;
                    readableRevisions[profileID].insert_or_assign(id, std::move(revision.revision));
                }
            }
        } else if (const auto* unknown = std::get_if<CloudIncomingCase::Unreadable>(&item)) {
            if (const auto id = CloudFormat::revisionID(unknown->name)) fetchedRevisions.insert(*id);
            // Without a profile there is nobody to hold, so such a record counts at most towards
            // cloud presence.
            if (unknown->profileID) {
                recordUnreadable(*unknown->profileID, unknown->minimumReaderVersion, unknown->name, unreadable);
            }
        }
    }
    // 2. What the server deleted.
    for (const auto& name : deletedRecordNames) {
        if (const auto id = CloudFormat::revisionID(name)) {
            deletedRevisions.insert(*id);
        } else if (const auto profileID = CloudFormat::profileID(name)) {
            deletedHeads.insert(*profileID);
        }
    }
    // 3, 4. Cloud presence, then the server heads that are gone.
    if (!fetchedRevisions.empty() || !deletedRevisions.empty()) {
        std::set<Uuid> adding;
        for (const auto& id : fetchedRevisions) {
            // A revision reported both as fetched and as deleted counts as deleted.
            if (!deletedRevisions.contains(id)) adding.insert(id);
        }
        store_->updateCloudPresent(adding, deletedRevisions);
    }
    if (!deletedHeads.empty()) store_->forgetServerHeads(deletedHeads);

    // 5, 6. Each profile in text order (the order of a set of UUIDs).
    std::set<Uuid> profiles;
    for (const auto& [profileID, ignored] : readableRevisions) profiles.insert(profileID);
    for (const auto& [profileID, ignored] : readableHeads) profiles.insert(profileID);
    for (const auto& [profileID, ignored] : unreadable) profiles.insert(profileID);

    CloudFetchOutcome outcome;
    std::exception_ptr firstFailure;
    for (const Uuid& profileID : profiles) {
        // One unreadable record is enough to hold the whole profile. Its readable records from
        // this fetch are left unapplied, and no walk is started for it.
        if (const auto records = unreadable.find(profileID); records != unreadable.end()) {
            hold(profileID, ProfileHold::Reason::needsUpdate, records->second.minimumReaderVersion,
                 records->second.names);
            outcome.heldProfiles.insert(profileID);
            continue;
        }
        std::map<Uuid, ProfileRevision> profileRevisions;
        if (auto found = readableRevisions.find(profileID); found != readableRevisions.end()) {
            profileRevisions = std::move(found->second);
        }
        std::optional<CloudHeadRecord> profileHead;
        if (auto found = readableHeads.find(profileID); found != readableHeads.end()) profileHead = found->second;
        try {
            const ProfileFetchResult result =
                co_await applyProfile(profileID, std::move(profileRevisions), std::move(profileHead), fetchRecord);
            if (result.held) {
                outcome.heldProfiles.insert(profileID);
            } else {
                if (result.changed) outcome.changedProfiles.insert(profileID);
                if (result.released) outcome.releasedProfiles.insert(profileID);
            }
        } catch (...) {
            // Later failures are dropped and the loop goes on, so one racer's trouble does not
            // keep the others from being applied.
            if (!firstFailure) firstFailure = std::current_exception();
        }
    }
    // 7. The first failure, after every profile was tried.
    if (firstFailure) std::rethrow_exception(firstFailure);
    co_return outcome;
}

QCoro::Task<CloudFetchOutcome> CloudSyncCore::recheckHolds(FetchRecord fetchRecord) {
    CloudFetchOutcome outcome;
    checkStore();
    const std::int64_t supported = CloudFormat::supportedReaderVersion();
    // A copy: holds changed during the walk do not change it.
    const std::map<Uuid, ProfileHold> holds = store_->index().holds;
    for (const auto& [profileID, held] : holds) {
        // Skips holds that this build has already judged. If the supported version is 4, a
        // needsUpdate hold made at version 3 is tried again and one made at 4 is not. Waiting
        // holds are always tried.
        if (held.reason != ProfileHold::Reason::waiting && held.readerVersionAtHold >= supported) continue;
        const std::optional<CloudIncoming> record = co_await fetchRecord(CloudFormat::headRecordName(profileID));
        if (!record) {
            store_->setProfileHold(std::nullopt, profileID);
            outcome.releasedProfiles.insert(profileID);
            continue;
        }
        // (Named arguments: GCC mishandles braced lists inside a co_await.)
        std::vector<CloudIncoming> fetched{*record};
        std::vector<std::string> noDeletions;
        // Only the head is handed over; applyProfile's walk fetches the revisions the store lacks.
        // The hold is lifted there if all goes well and set again if the profile is still
        // unreadable.
        const CloudFetchOutcome one = co_await apply(std::move(fetched), std::move(noDeletions), fetchRecord);
        outcome.changedProfiles.insert(one.changedProfiles.begin(), one.changedProfiles.end());
        outcome.heldProfiles.insert(one.heldProfiles.begin(), one.heldProfiles.end());
        outcome.releasedProfiles.insert(one.releasedProfiles.begin(), one.releasedProfiles.end());
    }
    co_return outcome;
}

QCoro::Task<void> CloudSyncCore::confirmConflictingRevision(Uuid revisionID, FetchRecord fetchRecord) {
    const std::optional<ProfileRevision> local = store_->readRevision(revisionID);
    // Without a local revision there is nothing to compare and no known profile to hold.
    if (!local) co_return;
    const std::string name = CloudFormat::revisionRecordName(revisionID);
    const std::optional<CloudIncoming> fetched = co_await fetchRecord(name);
    // A record that is absent, unreadable or not a revision leaves `server` null, and so ends in
    // the hold below just as differing content does.
    const auto* record = fetched ? std::get_if<CloudIncomingCase::Record>(&*fetched) : nullptr;
    const auto* server = record ? std::get_if<CloudRevisionRecord>(&record->value) : nullptr;
    if (server && sameRevision(*local, server->revision)) {
        // Marking it as sent takes it out of the outgoing work, so the same save is not offered
        // and refused again.
        store_->recordSentChanges({revisionID});
        store_->updateCloudPresent({revisionID}, {});
        co_return;
    }
    // Two contents under one immutable id: nothing can reconcile them, so the racer waits.
    hold(local->profileID, ProfileHold::Reason::unreadable, CloudFormat::supportedReaderVersion() + 1, {name});
}

}  // namespace RacerStorage
