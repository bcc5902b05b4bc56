/*
 * Stands in for the real host with plain public fields: a test fills them in, runs the code under
 * test against the GrownUpsHost interface, then reads back what was recorded. Queries answer
 * straight from the fields, while commands append their arguments to a list or bump a counter.
 * Commands do not touch the racer, the account facts or the grants, so a test that needs a
 * follow-up state sets it itself. Errors from several commands meet in one slot, where the latest
 * replaces the earlier.
 */
#pragma once
// A grown-ups host a test sets up: the racer, which of sync, the account's models and the
// catalogue exist, this device's name-plate record, the grants that authorise the app, the
// account card's facts, the Progress page's inputs, and every change and account action it was
// asked for, written down; with `failWith` set, each racer change fails with that sentence.

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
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
    // Read at the moment of each call, so a test can let one change succeed, set this, and have
    // the next one fail.
    std::optional<std::string> failWith;
    bool plateHidden = false;
    bool plateFails = false;
    // The grants that authorise the app; the account card's facts and what it was asked.
    std::vector<RacerStorage::AdultGrant> authorized;
    std::optional<AccountCardFacts> accountCard;
    bool configurationFailed = false;
    std::vector<QWindow*> signIns;
    int signOuts = 0;
    int signInCancels = 0;
    int noticeDismissals = 0;
    // The profile and theme set in here are ignored; progressInputs() fills both from the fields
    // above.
    ProgressInputs progress;
    // The sync server's settings the server card works on; none: the game has none.
    std::shared_ptr<RacerStorage::CloudServerSettings> cloudServer;

    // This record and the three below are filled by position from braced lists, so the member
    // order must match the push_back calls. Swapping two strings such as name and avatar would
    // still compile and record them the wrong way round.
    struct Deletion {
        std::optional<RavuzUzov::Uuid> profileID;
        RacerStorage::AdultGrant grant;
    };
    struct Creation {
        std::string name;
        std::string avatar;
        RavuzUzov::AgeBand age;
        RacerStorage::AdultGrant grant;
    };
    struct Identity {
        std::string name;
        std::string avatar;
        std::optional<RavuzUzov::Uuid> profileID;
        RacerStorage::AdultGrant grant;
    };
    struct Limits {
        RavuzUzov::AgeBand age;
        std::int64_t effort;
        std::set<RavuzUzov::PracticeSelection> allowed;
        std::optional<RavuzUzov::Uuid> profileID;
        RacerStorage::AdultGrant grant;
    };
    std::vector<Deletion> deletions;
    std::vector<RacerStorage::AdultGrant> recoveries;
    std::vector<Creation> created;
    std::vector<Identity> updated;
    std::vector<std::pair<RacerStorage::ProfilePreferences, std::optional<RavuzUzov::Uuid>>> savedPreferences;
    std::vector<Limits> savedLimits;
    // Holds attempts, including those that plateFails turned down; plateHidden tells whether a
    // write took effect.
    std::vector<std::pair<bool, std::optional<RavuzUzov::Uuid>>> plateWrites;

    RavuzUzov::RacerTheme theme() const override { return edition; }
    // The pointer leads into this object's own optional, so it must not be used after a test
    // resets racer or the host is gone.
    const RacerStorage::ProfileState* currentProfile() const override { return racer ? &*racer : nullptr; }
    bool hasSync() const override { return sync; }
    bool hasAccount() const override { return account; }
    bool isProductionRelease() const override { return production; }
    bool hasSupportModel() const override { return support; }
    bool hasDiagnosticsModel() const override { return diagnostics; }
    bool hasCatalogue() const override { return catalogue; }
    QObject* catalogueModel() const override { return nullptr; }
    // Grants are matched by equality, not by scope or age; with the list empty, every grant is
    // refused.
    bool authorizesApp(const RacerStorage::AdultGrant& grant) const override {
        return std::find(authorized.begin(), authorized.end(), grant) != authorized.end();
    }
    std::optional<AccountCardFacts> accountFacts() const override { return accountCard; }
    bool accountConfigurationFailed() const override { return configurationFailed; }
    // The window pointer is kept for comparison only and is not owned.
    void signInInBrowser(QWindow* window) override { signIns.push_back(window); }
    void cancelSignIn() override { ++signInCancels; }
    void signOut() override { ++signOuts; }
    void dismissAccountNotice() override { ++noticeDismissals; }
    std::shared_ptr<RacerStorage::CloudServerSettings> cloudServerSettings() const override { return cloudServer; }
    // Works on a copy, so the test's own inputs stay as set. The profile points at the same racer
    // that currentProfile() gives, which keeps the two views in agreement.
    ProgressInputs progressInputs() const override {
        ProgressInputs in = progress;
        in.profile = racer ? &*racer : nullptr;
        in.theme = edition;
        return in;
    }
    // Only recorded: racer stays set and failWith plays no part, here or in recoverLocalBackup.
    void deleteProfile(const std::optional<RavuzUzov::Uuid>& profileID, const RacerStorage::AdultGrant& grant) override {
        deletions.push_back({profileID, grant});
    }
    void recoverLocalBackup(const RacerStorage::AdultGrant& grant) override { recoveries.push_back(grant); }
    void createProfile(const std::string& name, const std::string& avatar, RavuzUzov::AgeBand age,
                       const RacerStorage::AdultGrant& grant) override {
        // Recorded before the failure is applied, so a refused change still shows up in the list.
        created.push_back({name, avatar, age, grant});
        fail();
    }
    void updateIdentity(const std::string& name, const std::string& avatar,
                        const std::optional<RavuzUzov::Uuid>& profileID, const RacerStorage::AdultGrant& grant) override {
        updated.push_back({name, avatar, profileID, grant});
        fail();
    }
    void savePreferences(const RacerStorage::ProfilePreferences& preferences,
                         const std::optional<RavuzUzov::Uuid>& profileID) override {
        savedPreferences.emplace_back(preferences, profileID);
        fail();
    }
    void saveMathLimits(RavuzUzov::AgeBand age, std::int64_t effort, const std::set<RavuzUzov::PracticeSelection>& allowed,
                        const std::optional<RavuzUzov::Uuid>& profileID, const RacerStorage::AdultGrant& grant) override {
        savedLimits.push_back({age, effort, allowed, profileID, grant});
        fail();
    }
    // Echoes the effort so a test can see which value was passed: 40 gives "meter for 40".
    std::string meterExplanation(std::int64_t effort) const override { return "meter for " + std::to_string(effort); }
    bool isNamePlateHidden() const override { return plateHidden; }
    void setNamePlateHidden(bool hidden, const std::optional<RavuzUzov::Uuid>& profileID) override {
        // The failing path returns before plateHidden changes, so the old state stays readable
        // beside the error. It depends on plateFails alone, not on failWith.
        plateWrites.emplace_back(hidden, profileID);
        if (plateFails) {
            errorText = "The name plate could not be saved.";
            return;
        }
        plateHidden = hidden;
    }
    std::optional<std::string> error() const override { return errorText; }
    void setError(std::optional<std::string> message) override { errorText = std::move(message); }
    void setNotice(std::optional<std::string> message) override { noticeText = std::move(message); }

private:
    // Without failWith the error is left alone rather than cleared, so an earlier message survives
    // a successful change until setError replaces or empties it.
    void fail() {
        if (failWith) errorText = failWith;
    }
};

}  // namespace RacerUI
