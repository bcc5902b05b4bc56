/*
 * Stands in for SyncViewsHost with public fields that a test fills beforehand and counters and
 * lists that it checks afterwards. Lookups by racer ID search a map and fall back to a plain
 * answer when the racer has no entry. The fields are independent: a recorded restore changes
 * neither the kept backups nor the current save unless the test's afterRestore hook does so.
 * Restore and copy call the failure hook before recording, so one that throws leaves no trace.
 */
#pragma once
// The shell and its sync controller as the sync cards see them, scripted: every read answers
// the fields below, every action is recorded, and an action fails when told to.

#include <functional>
#include <map>
#include <optional>

#include "RacerUI/RacerSyncViews/SyncViewsHost.h"

namespace RacerUI::RacerSyncViews::Testing {

// The kind byte separates families of IDs that share a number: numberedID(1) and numberedID(1, 9)
// differ. With the default kind, a number of 0 gives the all-zero ID.
inline RavuzUzov::Uuid numberedID(std::uint8_t n, std::uint8_t kind = 0) {
    RavuzUzov::Uuid::Bytes bytes{};
    bytes[0] = kind;
    bytes[15] = n;
    return RavuzUzov::Uuid(bytes);
}

class FakeSyncViewsHost final : public SyncViewsHost {
public:
    RavuzUzov::RacerTheme themeValue = RavuzUzov::RacerTheme::street;
    std::vector<SyncViewsProfile> profileList;
    std::optional<QString> notice;
    int noticeSets = 0;
    bool sync = true;
    RacerStorage::RacerSyncStatus statusValue = RacerStorage::RacerSyncStatusCase::Checking{};
    std::map<RavuzUzov::Uuid, RacerStorage::RacerProfileSyncStatus> statuses;
    std::int64_t waitingForUpdate = 0;
    std::optional<RacerStorage::RacerAccountNotice> accountNoticeValue;
    std::map<RavuzUzov::Uuid, std::vector<RacerStorage::RacerSaveSummary>> competing;
    // Kept apart from the map below because a map sorts by ID and would lose the order under test.
    // The two aren't linked, so a test that wants a racer listed with backups fills both.
    std::vector<RavuzUzov::Uuid> keptOrder;
    std::map<RavuzUzov::Uuid, std::vector<RacerStorage::RacerKeptBackup>> kept;
    std::map<RavuzUzov::Uuid, RacerStorage::RacerSaveSummary> current;
    std::vector<RacerStorage::RacerSetAsideAccount> setAside;

    int syncAllNowCalls = 0;
    int dismissals = 0;
    struct Restore {
        RavuzUzov::Uuid profileID, backupID, expectedHead;
    };
    std::vector<Restore> restores;
    std::vector<std::pair<std::string, RavuzUzov::Uuid>> copies;
    // Thrown by the next restore or copy, when set.
    std::function<void()> failure;
    // Run after a restore succeeded, standing for the store's change.
    std::function<void()> afterRestore;

    RavuzUzov::RacerTheme theme() const override { return themeValue; }
    std::vector<SyncViewsProfile> profiles() const override { return profileList; }
    std::optional<QString> syncNotice() const override { return notice; }
    void setSyncNotice(std::optional<QString> value) override {
        // An equal value returns early, so noticeSets counts changes, not calls: from empty,
        // setting "A", "A" and then nothing counts 2.
        if (value == notice) return;
        notice = std::move(value);
        ++noticeSets;
    }
    bool hasSync() const override { return sync; }
    RacerStorage::RacerSyncStatus status() const override { return statusValue; }
    RacerStorage::RacerProfileSyncStatus profileStatus(const RavuzUzov::Uuid& id) const override {
        const auto found = statuses.find(id);
        // A racer without an entry counts as local only, so tests script just the statuses that
        // matter.
        return found == statuses.end() ? RacerStorage::RacerProfileSyncStatus::localOnly : found->second;
    }
    std::int64_t profilesWaitingForUpdate() const override { return waitingForUpdate; }
    std::optional<RacerStorage::RacerAccountNotice> accountNotice() const override { return accountNoticeValue; }
    std::vector<RacerStorage::RacerSaveSummary> competingSaves(const RavuzUzov::Uuid& id) const override {
        const auto found = competing.find(id);
        return found == competing.end() ? std::vector<RacerStorage::RacerSaveSummary>{} : found->second;
    }
    std::vector<RavuzUzov::Uuid> allKeptBackups() const override { return keptOrder; }
    std::vector<RacerStorage::RacerKeptBackup> keptBackups(const RavuzUzov::Uuid& id) const override {
        const auto found = kept.find(id);
        return found == kept.end() ? std::vector<RacerStorage::RacerKeptBackup>{} : found->second;
    }
    std::optional<RacerStorage::RacerSaveSummary> currentSave(const RavuzUzov::Uuid& id) const override {
        const auto found = current.find(id);
        return found == current.end() ? std::nullopt : std::optional(found->second);
    }
    std::vector<RacerStorage::RacerSetAsideAccount> setAsideAccounts() const override { return setAside; }
    void syncAllNow() override { ++syncAllNowCalls; }
    void dismissAccountNotice() override {
        ++dismissals;
        // Clearing the field makes the next accountNotice read empty, as a card that refreshes
        // after a dismissal needs.
        accountNoticeValue.reset();
    }
    void restoreBackup(const RavuzUzov::Uuid& profileID, const RavuzUzov::Uuid& backupID,
                       const RavuzUzov::Uuid& expectedHead, const RacerStorage::AdultGrant&) override {
        // The hook is expected to throw. If it returns normally, the restore carries on and is
        // recorded.
        if (failure) failure();
        restores.push_back({profileID, backupID, expectedHead});
        // Runs last, so the hook already finds this restore in the list.
        if (afterRestore) afterRestore();
    }
    RavuzUzov::Uuid copySetAsideProfile(const std::string& accountID, const RavuzUzov::Uuid& profileID,
                                        const RacerStorage::AdultGrant&) override {
        if (failure) failure();
        copies.emplace_back(accountID, profileID);
        // Numbered after the append: the first copy returns numberedID(1, 9), the second
        // numberedID(2, 9). The count is cut to one byte, so IDs repeat after 256 copies.
        return numberedID(static_cast<std::uint8_t>(copies.size()), 9);
    }
};

}  // namespace RacerUI::RacerSyncViews::Testing
