#include "RacerStorage/CloudNet/SyncEngine.h"

#include <algorithm>
#include <chrono>
#include <functional>

#include <qcoro/qcorotimer.h>

#include "RacerStorage/Cloud/CloudDocument.h"
#include "RacerStorage/Cloud/CloudSyncError.h"

namespace RacerStorage {
namespace {

using namespace std::chrono_literals;

constexpr auto backoffStep = 100ms;

// An answer that ends a send: the network, the account, a request to back off or a cancel.
bool stopsSend(const CloudServiceError& error) {
    switch (error.code) {
    case CloudServiceError::networkUnavailable:
    case CloudServiceError::networkFailure:
    case CloudServiceError::notAuthenticated:
    case CloudServiceError::requestRateLimited:
    case CloudServiceError::serviceUnavailable:
    case CloudServiceError::operationCancelled: return true;
    default: return false;
    }
}

bool isRecordDocument(const std::string& id) { return id.rfind("zone-", 0) != 0 && id.rfind("_design/", 0) != 0; }

void removeFiles(const std::vector<std::filesystem::path>& files) {
    std::error_code ignored;
    for (const auto& file : files) std::filesystem::remove(file, ignored);
}

}  // namespace

bool SyncEngineScope::contains(const CloudZoneID& zone) const {
    return std::find(zoneIDs.begin(), zoneIDs.end(), zone) != zoneIDs.end();
}

bool SendChangesContext::contains(const CloudPendingRecordZoneChange& change) const {
    if (!scope_.contains(change.recordID.zoneID)) return false;
    return !offered_ || std::find(offered_->begin(), offered_->end(), change) == offered_->end();
}

struct SyncEngine::Shared {
    bool alive = true;     // false once the engine is gone
    bool stopped = false;  // cancelOperations ran: the long-poll ends
    bool busy = false;     // a fetch or a send runs
    bool watching = false; // the long-poll loop runs
    SyncEngine* engine = nullptr;
};

SyncEngine::SyncEngine(SyncEngineConfiguration configuration)
    : database_(std::move(configuration.database)),
      delegate_(std::move(configuration.delegate)),
      state_(configuration.stateSerialization.value_or(SyncEngineState{})),
      subscriptionID_(std::move(configuration.subscriptionID)),
      downloadFolder_(std::move(configuration.downloadFolder)),
      shared_(std::make_shared<Shared>()) {
    shared_->engine = this;
    const std::weak_ptr<Shared> weak = shared_;
    accountListener_ = database_->watchAccount([weak](const CloudAccountChange& change) {
        const auto shared = weak.lock();
        if (shared && shared->alive) shared->engine->accountChanged(change);
    });
    if (configuration.automaticallySync) {
        // Runs by itself until the engine is cancelled or gone.
        (void)watchFeed(shared_);
    }
}

SyncEngine::~SyncEngine() {
    shared_->alive = false;
    shared_->stopped = true;
    database_->unwatchAccount(accountListener_);
    database_->cancelAll();
}

void SyncEngine::accountChanged(const CloudAccountChange& change) {
    // The long-poll ends with the account; the database aborts its request right after.
    if (change.kind != CloudAccountChange::Kind::signIn) shared_->stopped = true;
    // The delegate takes the change in before anything under way ends, so what ends sees
    // the change and not a failure. It may stop, and release, this engine meanwhile.
    if (const auto delegate = delegate_.lock()) (void)delegate->handleEvent(SyncEvent::AccountChange(change), *this);
}

QCoro::Task<> SyncEngine::lock() {
    const auto shared = shared_;
    while (shared->busy) {
        co_await QCoro::sleepFor(10ms);
        // Cancelled or gone while this operation waited its turn: it must not start on an
        // engine its owner is about to release (or has released).
        if (!shared->alive || shared->stopped) throw CloudServiceError(CloudServiceError::operationCancelled);
    }
    shared->busy = true;
}

void SyncEngine::unlock() { shared_->busy = false; }

namespace {
// Clears the engine's busy flag however the operation ends.
struct BusyGuard {
    std::function<void()> release;
    ~BusyGuard() { release(); }
};
}  // namespace

QCoro::Task<> SyncEngine::deliver(SyncEngineEvent event) {
    if (const auto delegate = delegate_.lock()) co_await delegate->handleEvent(std::move(event), *this);
}

QCoro::Task<> SyncEngine::saveState() { SyncEvent::StateUpdate update;
    update.serialization = state_.serialized();
    co_await deliver(std::move(update)); }

QCoro::Task<> SyncEngine::fetchChanges(std::optional<SyncEngineScope> scope) {
    co_await lock();
    BusyGuard guard{[this] { unlock(); }};
    if (!scope) {
        const auto delegate = delegate_.lock();
        scope = delegate ? delegate->nextFetchChangesOptions(*this) : SyncEngineScope{};
    }
    co_await deliver(SyncEvent::WillFetchChanges{});
    for (const CloudZoneID& zone : scope->zoneIDs) co_await fetchZone(zone);
    co_await deliver(SyncEvent::DidFetchChanges{});
}

QCoro::Task<> SyncEngine::fetchZone(const CloudZoneID& zone) {
    // Is the zone the feed knows still there?
    std::optional<std::string> identity;
    bool databaseGone = false;
    std::exception_ptr lookupFailure;
    try {
        identity = co_await database_->fetchZone(zone.zoneName);
    } catch (const CloudServiceError& error) {
        if (error.code == CloudServiceError::zoneNotFound) databaseGone = true;
        else lookupFailure = std::current_exception();
    }
    if (lookupFailure) {
        // Told as the zone's failed fetch, as a failed page is: a fetch the long poll began has
        // no caller to hear the failure, and its delegate would think it still under way.
        SyncEvent::DidFetchRecordZoneChanges didFetch;
        didFetch.zone = zone;
        didFetch.error = lookupFailure;
        co_await deliver(std::move(didFetch));
        std::rethrow_exception(lookupFailure);
    }
    const bool known = state_.token() && state_.token()->zone == zone;
    if (known && (databaseGone || !identity || *identity != state_.token()->zoneIdentity)) {
        state_.setToken(std::nullopt);
        SyncEvent::FetchedDatabaseChanges deletion;
        deletion.deletions.push_back(zone);
        co_await deliver(std::move(deletion));
        co_await saveState();
        co_return;
    }
    if (databaseGone || !identity) co_return;  // nothing there yet
    if (!known) state_.setToken(CloudFeedToken{zone, *identity, "0"});

    SyncEvent::WillFetchRecordZoneChanges willFetch;
    willFetch.zone = zone;
    co_await deliver(std::move(willFetch));
    std::exception_ptr failure;
    try {
        for (;;) {
            const CloudChangesPage page = co_await database_->changes(state_.token()->lastSequence, pageSize);
            SyncEvent::FetchedRecordZoneChanges event;
            std::vector<std::filesystem::path> files;
            try {
                for (const CloudChange& change : page.changes) {
                    if (!isRecordDocument(change.id)) continue;
                    if (change.deleted) {
                        CloudRecordID deleted;
                        deleted.recordName = change.id;
                        deleted.zoneID = zone;
                        event.deletions.push_back(std::move(deleted));
                        continue;
                    }
                    if (!change.document) continue;
                    std::optional<std::filesystem::path> file;
                    if (CloudDocument::hasPayload(*change.document)) {
                        file = co_await database_->downloadPayload(change.id, downloadFolder_);
                        files.push_back(*file);
                    }
                    try {
                        event.modifications.push_back(CloudDocument::record(*change.document, database_->databaseURL(), file));
                    } catch (const CloudSyncError&) {
                        // Not a record of this system: nothing to hand on.
                    }
                }
                co_await deliver(std::move(event));
            } catch (...) {
                removeFiles(files);
                throw;
            }
            removeFiles(files);
            // The feed moves on only after the page's records were taken, so a crash fetches
            // at most this page again.
            CloudFeedToken token = *state_.token();
            token.lastSequence = page.lastSequence;
            state_.setToken(token);
            co_await saveState();
            if (page.changes.size() < static_cast<std::size_t>(pageSize)) break;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    SyncEvent::DidFetchRecordZoneChanges didFetch;
    didFetch.zone = zone;
    didFetch.error = failure;
    co_await deliver(std::move(didFetch));
    if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> SyncEngine::sendChanges(SyncEngineScope scope) {
    co_await lock();
    BusyGuard guard{[this] { unlock(); }};
    co_await deliver(SyncEvent::WillSendChanges{});
    co_await sendZoneChanges(scope);

    // One look at each zone: a zone that is gone fails every save of this send.
    std::vector<CloudZoneID> gone;
    for (const CloudZoneID& zone : scope.zoneIDs) {
        std::optional<std::string> identity;
        try {
            identity = co_await database_->fetchZone(zone.zoneName);
        } catch (const CloudServiceError& error) {
            if (error.code != CloudServiceError::zoneNotFound) throw;
        }
        const bool known = state_.token() && state_.token()->zone == zone;
        if (!identity || (known && *identity != state_.token()->zoneIdentity)) gone.push_back(zone);
    }

    std::vector<CloudPendingRecordZoneChange> offered;
    for (;;) {
        const auto delegate = delegate_.lock();
        if (!delegate) break;
        const SendChangesContext context(scope, &offered);
        const std::optional<RecordZoneChangeBatch> batch = co_await delegate->nextRecordZoneChangeBatch(context, *this);
        if (!batch || (batch->recordsToSave.empty() && batch->recordIDsToDelete.empty())) break;
        SyncEvent::SentRecordZoneChanges event;
        std::optional<CloudServiceError> stopping;
        for (const CloudRecord& record : batch->recordsToSave) {
            const auto change = CloudPendingRecordZoneChange::save(record.recordID);
            offered.push_back(change);
            if (std::find(gone.begin(), gone.end(), record.recordID.zoneID) != gone.end()) {
                event.failedRecordSaves.emplace_back(record, CloudServiceError(CloudServiceError::userDeletedZone));
                continue;
            }
            try {
                event.savedRecords.push_back(co_await database_->saveRecord(record));
                state_.remove(change);
            } catch (const CloudServiceError& error) {
                if (stopsSend(error)) stopping = error;
                else event.failedRecordSaves.emplace_back(record, error);
            }
            if (stopping) break;
        }
        for (const CloudRecordID& id : batch->recordIDsToDelete) {
            if (stopping) break;
            const auto change = CloudPendingRecordZoneChange::remove(id);
            offered.push_back(change);
            try {
                co_await database_->deleteRecord(id);
                event.deletedRecordIDs.push_back(id);
                state_.remove(change);
            } catch (const CloudServiceError& error) {
                if (stopsSend(error)) stopping = error;
                else event.failedRecordDeletes.emplace_back(id, error);
            }
        }
        // What was done goes in the event; an answer that stops the send then ends it.
        co_await deliver(std::move(event));
        co_await saveState();
        if (stopping) throw *stopping;
    }
    co_await deliver(SyncEvent::DidSendChanges{});
}

QCoro::Task<> SyncEngine::sendZoneChanges(const SyncEngineScope& scope) {
    SyncEvent::SentDatabaseChanges event;
    std::optional<CloudServiceError> stopping;
    const auto pending = state_.pendingDatabaseChanges();
    for (const CloudPendingDatabaseChange& change : pending) {
        if (change.kind != CloudPendingDatabaseChange::Kind::saveZone || !scope.contains(change.zoneID)) continue;
        try {
            const std::string identity = co_await database_->saveZone(change.zoneID.zoneName);
            event.savedZones.push_back(change.zoneID);
            state_.remove(change);
            const auto& token = state_.token();
            // A zone made anew (or found made by another computer) restarts its feed.
            if (!token || token->zone != change.zoneID || token->zoneIdentity != identity) {
                state_.setToken(CloudFeedToken{change.zoneID, identity, "0"});
            }
        } catch (const CloudServiceError& error) {
            if (stopsSend(error)) stopping = error;
            else event.failedZoneSaves.emplace_back(change.zoneID, std::make_exception_ptr(error));
        }
        if (stopping) break;
    }
    if (stopping) {
        if (!event.savedZones.empty()) {
            co_await deliver(std::move(event));
            co_await saveState();
        }
        throw *stopping;
    }
    if (event.savedZones.empty() && event.failedZoneSaves.empty()) co_return;
    co_await deliver(std::move(event));
    co_await saveState();
}

QCoro::Task<> SyncEngine::cancelOperations() {
    const auto shared = shared_;
    shared->stopped = true;
    database_->cancelAll();
    while (shared->busy || shared->watching) {
        co_await QCoro::sleepFor(10ms);
        database_->cancelAll();
    }
}

QCoro::Task<> SyncEngine::watchFeed(std::shared_ptr<Shared> shared) {
    shared->watching = true;
    std::chrono::milliseconds backoff(firstBackoffMilliseconds);
    while (shared->alive && !shared->stopped) {
        SyncEngine& engine = *shared->engine;
        const std::string since = engine.state_.token() ? engine.state_.token()->lastSequence : "0";
        bool failed = false;
        try {
            const CloudChangesPage page =
                co_await engine.database_->waitForChanges(since, longPollServerMilliseconds, longPollAbandonMilliseconds);
            if (!shared->alive || shared->stopped) break;
            backoff = std::chrono::milliseconds(firstBackoffMilliseconds);
            if (!page.changes.empty()) {
                co_await shared->engine->fetchChanges();
                // Without the zone on the server the fetch leaves no place in the feed, which
                // would answer the next wait at once, and so on without end: wait as after a
                // failure, until a send makes the zone.
                if (shared->alive && !shared->stopped && !shared->engine->state_.token()) failed = true;
            }
        } catch (const std::exception&) {
            failed = true;
        }
        if (!shared->alive || shared->stopped) break;
        if (failed) {
            // Waited out in short steps, so a cancel (a stop, a change of account) does not
            // wait for a back-off of minutes.
            const auto until = std::chrono::steady_clock::now() + backoff;
            while (shared->alive && !shared->stopped && std::chrono::steady_clock::now() < until) {
                co_await QCoro::sleepFor(backoffStep);
            }
            backoff = std::min(backoff * 2, std::chrono::milliseconds(longestBackoffMilliseconds));
        }
    }
    shared->watching = false;
}

}  // namespace RacerStorage
