#pragma once
// What the Grown-ups area needs of the shell that holds it: the edition, the current racer,
// whether sync, the account (with its support and diagnostics models) and the Our Apps
// catalogue exist, the grown-up changes to the saved racers, and the sentences shown to the
// user. The shell model implements it; tests implement it with a fake.

#include <optional>
#include <string>

#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Session/AdultAccessController.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

class GrownUpsHost {
public:
    virtual ~GrownUpsHost() = default;

    virtual RavuzUzov::RacerTheme theme() const = 0;
    // Null without a current racer.
    virtual const RacerStorage::ProfileState* currentProfile() const = 0;
    // A sync controller exists (a store is open).
    virtual bool hasSync() const = 0;
    virtual bool hasAccount() const = 0;
    // The account model says this version is a production release; false without an account.
    virtual bool isProductionRelease() const = 0;
    virtual bool hasSupportModel() const = 0;
    virtual bool hasDiagnosticsModel() const = 0;
    // The Our Apps catalogue model exists.
    virtual bool hasCatalogue() const = 0;

    // The shell's grown-up changes: each leaves its failure's sentence in the error.
    virtual void deleteProfile(const std::optional<RavuzUzov::Uuid>& profileID,
                               const RacerStorage::AdultGrant& grant) = 0;
    virtual void recoverLocalBackup(const RacerStorage::AdultGrant& grant) = 0;

    virtual std::optional<std::string> error() const = 0;
    virtual void setError(std::optional<std::string> message) = 0;
    virtual void setNotice(std::optional<std::string> message) = 0;
};

}  // namespace RacerUI
