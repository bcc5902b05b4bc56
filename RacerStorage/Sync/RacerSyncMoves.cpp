// Moving between account scopes: every account signed in here keeps its own store folder;
// the first account reached from the local scope gets a copy of the local racers (the
// originals stay); the saves of other accounts are never merged or sent, only listed for
// the grown-ups as set aside.

#include <filesystem>
#include <system_error>

#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "OrreryCore/OrreryToken.h"

namespace RacerStorage {

namespace {

constexpr const char* firstCopyFinished = "The first iCloud copy of local saves completed.";
constexpr const char* separateSavesOpen = "The current iCloud account's separate saves are open.";

// Closes a briefly opened store however the work on it ends.
struct ClosingStore {
    std::shared_ptr<RacerStore> store;
    ~ClosingStore() {
        if (store) store->close();
    }
};

}  // namespace

void RacerSyncController::moveTo(const std::string& account, const std::string& accountKey) {
    if (!store_) return;
    // The name becomes a folder under the profiles root: nothing but an account's name may.
    if (!isAccountDirectoryName(account)) throw StorageError::recoveryRequired();

    auto entry = ledger_.accounts.try_emplace(account, RacerCloudHome::Ledger::Account{accountKey, now()});
    entry.first->second.accountKey = accountKey;

    const bool firstCopy = !currentAccount_ && !ledger_.adoptedLocalInto;
    logger().notice(firstCopy ? "Preparing the first iCloud copy of local saves; the originals are kept."
                              : "Opening separate saves for the current iCloud account.");

    const auto openAccountSaves = [&](bool adopting) {
        const bool hadStore = home_.hasStore(account);
        std::int64_t count = 0;
        if (adopting) count = static_cast<std::int64_t>(store_->profileSummaries().size());
        const std::optional<std::string> previous = currentAccount_;
        store_->close();

        std::shared_ptr<RacerStore> opened;
        std::exception_ptr error;
        try {
            opened = openStore(home_.activeStoreFolder(account), scope(account));
        } catch (...) {
            error = std::current_exception();
        }
        if (error) {
            std::shared_ptr<RacerStore> reopened;
            try {
                reopened = openStore(previous);
            } catch (...) {
                // The closed store stays; the shell's reload fails into its recovery screen.
                remoteChanged();
                throw;
            }
            install(reopened);
            if (onStoreChange) onStoreChange(reopened);
            refreshProfileStatuses();
            std::rethrow_exception(error);
        }

        if (adopting) {
            ledger_.adoptedLocalInto = account;
            ledger_.adoptedAt = now();
            setAccountNotice(count > 0 ? std::optional<RacerAccountNotice>(RacerAccountNoticeCase::AdoptedLocalProfiles{count})
                                       : std::nullopt);
        } else if (previous || ledger_.adoptedLocalInto != account) {
            setAccountNotice(hadStore ? RacerAccountNotice(RacerAccountNoticeCase::ReturnedToAccount{})
                                      : RacerAccountNotice(RacerAccountNoticeCase::SwitchedAccount{}));
        }
        finishMove(std::move(opened), account, separateSavesOpen);
    };

    const auto makeFirstCopy = [&] {
        const auto count = static_cast<std::int64_t>(store_->profileSummaries().size());
        const StoreLoader::EntryMap entries = store_->allEntries();
        const std::filesystem::path folder = home_.activeStoreFolder(account);
        store_->close();

        std::shared_ptr<RacerStore> created;
        std::exception_ptr error;
        try {
            created = RacerStore::seededStore(entries, folder, CloudScope{home_.containerID, accountKey, home_.zoneName},
                                              deviceText(), content_, environment_, storeOptions_);
        } catch (...) {
            error = std::current_exception();
        }
        if (error) {
            std::error_code ignored;
            std::filesystem::remove_all(home_.accountFolder(account), ignored);
            ledger_.accounts.erase(account);
            std::shared_ptr<RacerStore> reopened;
            try {
                reopened = openStore(std::nullopt);
            } catch (...) {
                remoteChanged();
                throw;
            }
            install(reopened);
            if (onStoreChange) onStoreChange(reopened);
            refreshProfileStatuses();
            std::rethrow_exception(error);
        }

        ledger_.adoptedLocalInto = account;
        ledger_.adoptedAt = now();
        setAccountNotice(count > 0 ? std::optional<RacerAccountNotice>(RacerAccountNoticeCase::AdoptedLocalProfiles{count})
                                   : std::nullopt);
        finishMove(std::move(created), account, firstCopyFinished);
    };

    if (!firstCopy) {
        openAccountSaves(false);
        return;
    }
    if (!home_.hasStore(account)) {
        makeFirstCopy();
        return;
    }
    // Only a store that opened and holds no racer is an interrupted first copy. One that
    // cannot be looked at now (its lock held elsewhere, damage) is left where it is: moving
    // it aside would hide its racers for good. The next evaluation tries again.
    if (storeHasProfiles(account)) {
        openAccountSaves(true);
        return;
    }
    OrreryCore::SecureRandomSource random;
    const std::filesystem::path aside = home_.root / (account + "-interrupted-" + RavuzUzov::Uuid::v4(random).text());
    std::filesystem::rename(home_.accountFolder(account), aside);
    makeFirstCopy();
}

void RacerSyncController::finishMove(std::shared_ptr<RacerStore> opened, const std::string& account,
                                     const char* finishing) {
    currentAccount_ = account;
    ledger_.current = account;
    std::exception_ptr writeError;
    try {
        home_.saveLedger(ledger_);
    } catch (...) {
        writeError = std::current_exception();
    }
    // The new store is installed even when the ledger could not be written: the evaluation
    // that follows finds the account open and writes the ledger again.
    install(opened);
    if (onStoreChange) onStoreChange(opened);
    refreshProfileStatuses();
    remoteChanged();
    logger().notice(finishing);
    if (writeError) std::rethrow_exception(writeError);
}

bool RacerSyncController::storeHasProfiles(const std::optional<std::string>& account) {
    const ClosingStore opened{openStore(account)};
    return !opened.store->profileIDs().empty();
}

std::optional<std::vector<RacerSetAsideProfile>> RacerSyncController::setAsideProfiles(
    const std::optional<std::string>& account) {
    try {
        const ClosingStore opened{openStore(account)};
        std::vector<RacerSetAsideProfile> out;
        for (const ProfileSummary& summary : opened.store->profileSummaries()) {
            out.push_back(RacerSetAsideProfile{summary.id, summary.name, summary.avatar, summary.availablePointsUnits,
                                               summary.trophyCount, summary.updatedAt});
        }
        return out;
    } catch (...) {
        return std::nullopt;
    }
}

void RacerSyncController::listSetAsideAccounts() {
    std::vector<RacerSetAsideAccount> out;
    for (const auto& [name, entry] : ledger_.accounts) {
        if (currentAccount_ == name) continue;
        if (!isAccountDirectoryName(name)) continue;
        if (!home_.hasStore(name)) continue;
        auto profiles = setAsideProfiles(name);
        if (!profiles) continue;
        out.push_back(RacerSetAsideAccount{name, false, entry.lastActive, std::move(*profiles)});
    }
    if (currentAccount_ && !ledger_.adoptedLocalInto && home_.hasStore(std::nullopt)) {
        auto profiles = setAsideProfiles(std::nullopt);
        if (profiles && !profiles->empty()) {
            out.push_back(RacerSetAsideAccount{"local", true, std::nullopt, std::move(*profiles)});
        }
    }
    setSetAsideAccounts(std::move(out));
    setAsideListed_ = true;
    listedFor_ = currentAccount_;
}

}  // namespace RacerStorage
