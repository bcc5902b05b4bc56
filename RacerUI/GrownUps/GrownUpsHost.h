#pragma once
// What the Grown-ups area needs of the shell that holds it: the edition, the current racer,
// whether sync, the account (with its support and diagnostics models) and the Our Apps
// catalogue exist, the changes to the saved racers the area and the racer editor make, this
// computer's name-plate record, the grant check, the account card's reads and actions, the
// Progress page's inputs, and the sentences shown to the user. The shell model implements it;
// tests implement it with a fake.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Session/AdultAccessController.h"
#include "RacerStorage/Session/ProfilePreferences.h"
#include "RavuzUzov/Practice/PracticeSelection.h"
#include "RacerUI/GrownUps/AccountCard.h"
#include "RacerUI/GrownUps/ProgressReport.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

class QObject;
class QWindow;

namespace RacerStorage {
class CloudServerSettings;
}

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
    // The Our Apps catalogue model (a main-thread model the shell keeps for the process), or
    // null without one.
    virtual QObject* catalogueModel() const = 0;
    // The Support page's models, for its screens: the support desk's model, the stand-alone
    // diagnostics model and the shell's support requests; none where they do not exist.
    virtual QObject* supportModel() const { return nullptr; }
    virtual QObject* diagnosticsModel() const { return nullptr; }
    virtual QObject* supportRequests() const { return nullptr; }
    // The grant authorises the whole app right now.
    virtual bool authorizesApp(const RacerStorage::AdultGrant& grant) const = 0;

    // The account as the account card reads it; none without an account object.
    virtual std::optional<AccountCardFacts> accountFacts() const = 0;
    // The account configuration failed at start, so no account object exists.
    virtual bool accountConfigurationFailed() const = 0;
    // Each starts the account's operation and returns at once.
    virtual void signInInBrowser(QWindow* window) = 0;
    // Ends a sign-in whose browser step still waits, as if the browser had been closed.
    virtual void cancelSignIn() = 0;
    virtual void signOut() = 0;
    virtual void dismissAccountNotice() = 0;

    // The family's sync server as this computer keeps it; none when the game has no sync
    // account provider.
    virtual std::shared_ptr<RacerStorage::CloudServerSettings> cloudServerSettings() const { return nullptr; }

    // What the Progress page reads of the racer, the catalogue and the features.
    virtual ProgressInputs progressInputs() const = 0;

    // The shell's grown-up changes: each leaves its failure's sentence in the error.
    virtual void deleteProfile(const std::optional<RavuzUzov::Uuid>& profileID,
                               const RacerStorage::AdultGrant& grant) = 0;
    virtual void recoverLocalBackup(const RacerStorage::AdultGrant& grant) = 0;
    // A new racer from the name as typed (the shell trims it), made the current one.
    virtual void createProfile(const std::string& name, const std::string& avatar, RavuzUzov::AgeBand age,
                               const RacerStorage::AdultGrant& grant) = 0;
    virtual void updateIdentity(const std::string& name, const std::string& avatar,
                                const std::optional<RavuzUzov::Uuid>& profileID,
                                const RacerStorage::AdultGrant& grant) = 0;
    virtual void savePreferences(const RacerStorage::ProfilePreferences& preferences,
                                 const std::optional<RavuzUzov::Uuid>& profileID) = 0;
    virtual void saveMathLimits(RavuzUzov::AgeBand age, std::int64_t effort,
                                const std::set<RavuzUzov::PracticeSelection>& allowed,
                                const std::optional<RavuzUzov::Uuid>& profileID,
                                const RacerStorage::AdultGrant& grant) = 0;
    // How many first-try answers fill the meter at a multiplier (quarter units); "" outside 2 … 12.
    virtual std::string meterExplanation(std::int64_t effort) const = 0;
    // This computer's record of the current racer's name plate, and its change.
    virtual bool isNamePlateHidden() const = 0;
    virtual void setNamePlateHidden(bool hidden, const std::optional<RavuzUzov::Uuid>& profileID) = 0;

    virtual std::optional<std::string> error() const = 0;
    virtual void setError(std::optional<std::string> message) = 0;
    virtual void setNotice(std::optional<std::string> message) = 0;
};

}  // namespace RacerUI
