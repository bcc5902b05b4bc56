// What the saves screens ask about a racer's saves, and what a grown-up may change: choose
// between competing saves, restore a kept backup, copy a racer out of a set-aside account.
// Queries never fail; every action checks the grant first, then needs an open store, makes
// one store operation, logs one notice and tells the rest of the game.

#include <algorithm>

#include "RacerStorage/Profile/StableUUID.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Session/AdultAccessController.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "RacerStorage/Sync/SaveDevice.h"

namespace RacerStorage {

namespace {

constexpr const char* setAsideCopyTag = "racer-set-aside-copy-v1";

}  // namespace

RacerSaveSummary RacerSyncController::summary(const ProfileRevision& revision, const ProfileState& state) const {
    const SaveDevice from = saveDevice(revision.deviceID, device_);
    const RavuzUzov::GameContent* catalogue = content_ ? &*content_ : (store_ ? &store_->content() : nullptr);
    return RacerSaveSummary::of(revision.id, state, catalogue, from.name, from.isThisDevice, revision.createdAt);
}

void RacerSyncController::grownUpPreamble(const AdultGrant& grant, const AdultScope& scope) const {
    if (!access_) throw AdultAccessError::authorizationRequired();
    access_->authorize(grant, scope);
    if (!store_) throw StorageError::recoveryRequired();
}

void RacerSyncController::afterGrownUpChange() {
    refreshProfileStatuses();
    remoteChanged();
    if (transport_) {
        [](std::shared_ptr<RacerSyncController> self) -> QCoro::Task<> { co_await self->runSyncPass(false); }(
            shared_from_this());
    }
}

std::vector<RacerSaveSummary> RacerSyncController::competingSaves(const RavuzUzov::Uuid& profileID) const {
    if (!store_) return {};
    std::vector<RacerSaveSummary> out;
    try {
        for (const auto& [revision, state] : store_->competingStates(profileID)) out.push_back(summary(revision, state));
    } catch (...) {
        return {};
    }
    // The latest played first; equal times by the larger id text.
    std::stable_sort(out.begin(), out.end(), [](const RacerSaveSummary& a, const RacerSaveSummary& b) {
        if (a.lastPlayed != b.lastPlayed) return a.lastPlayed > b.lastPlayed;
        return a.id.text() > b.id.text();
    });
    return out;
}

std::optional<RacerSaveSummary> RacerSyncController::currentSave(const RavuzUzov::Uuid& profileID) const {
    if (!store_) return std::nullopt;
    try {
        const auto head = store_->storedHead(profileID);
        if (!head) return std::nullopt;
        const auto revision = store_->readRevision(*head);
        if (!revision) return std::nullopt;
        // The store keeps each racer's head decoded (from its opening, and after each of its
        // own changes): a head it holds is not decoded again, and one decoded here stays
        // there for the game's next reading of the racer.
        if (const auto* cached = store_->cachedState(profileID); cached && cached->first == *head) {
            return summary(*revision, cached->second);
        }
        ProfileState state = ProfileState::decodeValidated(
            std::string_view(reinterpret_cast<const char*>(revision->payload.data()), revision->payload.size()));
        RacerSaveSummary out = summary(*revision, state);
        if (state.id == profileID) store_->cacheState(profileID, *head, std::move(state));
        return out;
    } catch (...) {
        return std::nullopt;
    }
}

std::vector<RacerKeptBackup> RacerSyncController::keptBackups(const RavuzUzov::Uuid& profileID) const {
    if (!store_) return {};
    std::vector<RacerKeptBackup> out;
    try {
        for (const KeptBackup& kept : store_->keptBackups(profileID)) {
            out.push_back(RacerKeptBackup{summary(kept.revision, kept.state), kept.keptAt});
        }
    } catch (...) {
        return {};
    }
    return out;
}

std::vector<RavuzUzov::Uuid> RacerSyncController::allKeptBackups() const {
    std::vector<RavuzUzov::Uuid> out;
    for (const auto& entry : keptBackupLists()) out.push_back(entry.first);
    return out;
}

std::vector<std::pair<RavuzUzov::Uuid, std::vector<RacerKeptBackup>>> RacerSyncController::keptBackupLists() const {
    if (!store_) return {};
    std::vector<std::pair<RavuzUzov::Uuid, std::vector<RacerKeptBackup>>> out;
    try {
        for (const auto& profileID : store_->profileIDs()) {
            auto backups = keptBackups(profileID);
            if (!backups.empty()) out.emplace_back(profileID, std::move(backups));
        }
    } catch (...) {
        return {};
    }
    return out;
}

void RacerSyncController::dismissAccountNotice() { setAccountNotice(std::nullopt); }

void RacerSyncController::choose(const RavuzUzov::Uuid& profileID, const RavuzUzov::Uuid& saveID,
                                 const std::set<RavuzUzov::Uuid>& candidates, const AdultGrant& grant) {
    grownUpPreamble(grant, AdultScope::profile(profileID));
    store_->choose(profileID, saveID, candidates);
    logger().notice("An adult chose a complete cloud save; the other saves remain as backups.");
    afterGrownUpChange();
}

void RacerSyncController::restoreBackup(const RavuzUzov::Uuid& profileID, const RavuzUzov::Uuid& backupID,
                                        const RavuzUzov::Uuid& expectedHead, const AdultGrant& grant) {
    grownUpPreamble(grant, AdultScope::profile(profileID));
    store_->restoreBackup(profileID, backupID, expectedHead);
    logger().notice("An adult restored a kept cloud backup.");
    afterGrownUpChange();
}

RavuzUzov::Uuid RacerSyncController::copySetAsideProfile(const std::string& accountID,
                                                         const RavuzUzov::Uuid& profileID, const AdultGrant& grant) {
    grownUpPreamble(grant, AdultScope::app());
    const std::optional<std::string> account =
        accountID == "local" ? std::nullopt : std::optional<std::string>(accountID);
    if (account == currentAccount_) throw StorageError::invalid("Not a set-aside account.");
    // A name from the ledger becomes a folder: only an account's own form may.
    if (account && (!ledger_.accounts.contains(*account) || !isAccountDirectoryName(*account))) {
        throw StorageError::invalid("Unknown account.");
    }

    // The set-aside store is open only while the racer is read, and closed before the copy
    // is written, also when the reading fails.
    ProfileState original;
    {
        const auto setAside = openStore(account);
        try {
            original = setAside->liveState(profileID);
        } catch (...) {
            setAside->close();
            throw;
        }
        setAside->close();
    }

    // Its commands get ids of the copy's own: a racer copied to another account, played
    // there and copied back must not be refused as already copied by its own receipts.
    const RavuzUzov::Uuid copyID = stableUUID({setAsideCopyTag, accountID, profileID.text()});
    const ProfileState added = store_->addProfile(original.importedCopy(copyID), copyID);
    logger().notice("An adult copied a set-aside profile; the original save is kept.");
    afterGrownUpChange();
    return added.id;
}

}  // namespace RacerStorage
