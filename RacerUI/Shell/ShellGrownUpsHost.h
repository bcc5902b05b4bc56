/*
 * Gives the Grown-ups screens one interface for reading the app's state and asking for changes,
 * with the shell model and the models it holds doing the work. Account, sync and catalogue may
 * each be missing; the reads then answer false, null or empty, and the account actions do nothing.
 * Changes that need a grown-up's permission carry a grant, which is passed along rather than
 * judged here. The class stores nothing but a reference to the shell model.
 */
#pragma once
// The shell model as the Grown-ups area sees it.

#include "RacerUI/GrownUps/GrownUpsHost.h"

namespace RacerUI {

// Declared only, which is enough for the reference and keeps the shell's full header out of the
// Grown-ups code.
class RacerShellModel;

class ShellGrownUpsHost final : public GrownUpsHost {
public:
    explicit ShellGrownUpsHost(RacerShellModel& model) : model_(model) {}

    RavuzUzov::RacerTheme theme() const override;
    const RacerStorage::ProfileState* currentProfile() const override;
    bool hasSync() const override;
    // Shared ownership, so the settings stay valid for the caller even if sync goes away; the
    // QObject pointers below are only borrowed.
    std::shared_ptr<RacerStorage::CloudServerSettings> cloudServerSettings() const override;
    bool hasAccount() const override;
    bool isProductionRelease() const override;
    bool hasSupportModel() const override;
    bool hasDiagnosticsModel() const override;
    QObject* supportModel() const override;
    QObject* diagnosticsModel() const override;
    QObject* supportRequests() const override;
    bool hasCatalogue() const override;
    QObject* catalogueModel() const override;
    // The one place where a grant is tested through this interface instead of being passed on.
    bool authorizesApp(const RacerStorage::AdultGrant& grant) const override;
    std::optional<AccountCardFacts> accountFacts() const override;
    bool accountConfigurationFailed() const override;
    void signInInBrowser(QWindow* window) override;
    void cancelSignIn() override;
    void signOut() override;
    void dismissAccountNotice() override;
    // The result holds a borrowed pointer to the racer, so it should be used at once and not
    // stored.
    ProgressInputs progressInputs() const override;
    void deleteProfile(const std::optional<RavuzUzov::Uuid>& profileID, const RacerStorage::AdultGrant& grant) override;
    void recoverLocalBackup(const RacerStorage::AdultGrant& grant) override;
    void createProfile(const std::string& name, const std::string& avatar, RavuzUzov::AgeBand age,
                       const RacerStorage::AdultGrant& grant) override;
    void updateIdentity(const std::string& name, const std::string& avatar,
                        const std::optional<RavuzUzov::Uuid>& profileID, const RacerStorage::AdultGrant& grant) override;
    void savePreferences(const RacerStorage::ProfilePreferences& preferences,
                         const std::optional<RavuzUzov::Uuid>& profileID) override;
    void saveMathLimits(RavuzUzov::AgeBand age, std::int64_t effort, const std::set<RavuzUzov::PracticeSelection>& allowed,
                        const std::optional<RavuzUzov::Uuid>& profileID, const RacerStorage::AdultGrant& grant) override;
    std::string meterExplanation(std::int64_t effort) const override;
    bool isNamePlateHidden() const override;
    void setNamePlateHidden(bool hidden, const std::optional<RavuzUzov::Uuid>& profileID) override;
    std::optional<std::string> error() const override;
    void setError(std::optional<std::string> message) override;
    void setNotice(std::optional<std::string> message) override;

private:
    // The model must outlive this host, which has no way to notice its end.
    RacerShellModel& model_;
};

}  // namespace RacerUI
