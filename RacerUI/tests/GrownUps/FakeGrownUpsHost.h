#pragma once
// A grown-ups host a test sets up: the racer, which of sync, the account's models and the
// catalogue exist, and every grown-up change it was asked for, written down.

#include <optional>
#include <string>
#include <vector>

#include "RacerUI/GrownUps/GrownUpsHost.h"

namespace RacerUI {

struct FakeGrownUpsHost final : GrownUpsHost {
    RavuzUzov::RacerTheme edition = RavuzUzov::RacerTheme::street;
    std::optional<RacerStorage::ProfileState> racer;
    bool sync = false;
    bool account = false;
    bool production = false;
    bool support = false;
    bool diagnostics = false;
    bool catalogue = false;
    std::optional<std::string> errorText;
    std::optional<std::string> noticeText;

    struct Deletion {
        std::optional<RavuzUzov::Uuid> profileID;
        RacerStorage::AdultGrant grant;
    };
    std::vector<Deletion> deletions;
    std::vector<RacerStorage::AdultGrant> recoveries;

    RavuzUzov::RacerTheme theme() const override { return edition; }
    const RacerStorage::ProfileState* currentProfile() const override { return racer ? &*racer : nullptr; }
    bool hasSync() const override { return sync; }
    bool hasAccount() const override { return account; }
    bool isProductionRelease() const override { return production; }
    bool hasSupportModel() const override { return support; }
    bool hasDiagnosticsModel() const override { return diagnostics; }
    bool hasCatalogue() const override { return catalogue; }
    void deleteProfile(const std::optional<RavuzUzov::Uuid>& profileID, const RacerStorage::AdultGrant& grant) override {
        deletions.push_back({profileID, grant});
    }
    void recoverLocalBackup(const RacerStorage::AdultGrant& grant) override { recoveries.push_back(grant); }
    std::optional<std::string> error() const override { return errorText; }
    void setError(std::optional<std::string> message) override { errorText = std::move(message); }
    void setNotice(std::optional<std::string> message) override { noticeText = std::move(message); }
};

}  // namespace RacerUI
