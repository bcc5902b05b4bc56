// The shell model behind the Grown-ups area.
#include "RacerUI/Shell/ShellGrownUpsHost.h"

#include "RacerUI/Looks/LooksModel.h"
#include "RacerUI/Shell/RacerShellModel.h"

namespace RacerUI {

RavuzUzov::RacerTheme ShellGrownUpsHost::theme() const { return model_.theme(); }

const RacerStorage::ProfileState* ShellGrownUpsHost::currentProfile() const {
    const auto& profile = model_.profile();
    return profile ? &*profile : nullptr;
}

bool ShellGrownUpsHost::hasSync() const { return model_.sync() != nullptr; }

bool ShellGrownUpsHost::hasAccount() const { return model_.account() != nullptr; }

bool ShellGrownUpsHost::isProductionRelease() const {
    const auto& account = model_.account();
    return account && account->model().isProductionRelease();
}

bool ShellGrownUpsHost::hasSupportModel() const {
    const auto& account = model_.account();
    return account && account->hasSupportModel();
}

bool ShellGrownUpsHost::hasDiagnosticsModel() const {
    const auto& account = model_.account();
    return account && account->hasDiagnosticsModel();
}

bool ShellGrownUpsHost::hasCatalogue() const { return model_.ourApps() != nullptr; }

void ShellGrownUpsHost::deleteProfile(const std::optional<RavuzUzov::Uuid>& profileID,
                                      const RacerStorage::AdultGrant& grant) {
    model_.deleteProfile(profileID, grant);
}

void ShellGrownUpsHost::recoverLocalBackup(const RacerStorage::AdultGrant& grant) { model_.recoverLocalBackup(grant); }

void ShellGrownUpsHost::createProfile(const std::string& name, const std::string& avatar, RavuzUzov::AgeBand age,
                                      const RacerStorage::AdultGrant& grant) {
    model_.createProfile(name, avatar, age, grant);
}

void ShellGrownUpsHost::updateIdentity(const std::string& name, const std::string& avatar,
                                       const std::optional<RavuzUzov::Uuid>& profileID,
                                       const RacerStorage::AdultGrant& grant) {
    model_.updateIdentity(name, avatar, profileID, grant);
}

void ShellGrownUpsHost::savePreferences(const RacerStorage::ProfilePreferences& preferences,
                                        const std::optional<RavuzUzov::Uuid>& profileID) {
    model_.savePreferences(preferences, profileID);
}

void ShellGrownUpsHost::saveMathLimits(RavuzUzov::AgeBand age, std::int64_t effort,
                                       const std::set<RavuzUzov::PracticeSelection>& allowed,
                                       const std::optional<RavuzUzov::Uuid>& profileID,
                                       const RacerStorage::AdultGrant& grant) {
    model_.saveMathLimits(age, effort, allowed, profileID, grant);
}

std::string ShellGrownUpsHost::meterExplanation(std::int64_t effort) const { return model_.meterExplanation(effort); }

bool ShellGrownUpsHost::isNamePlateHidden() const { return model_.looks().isNamePlateHidden(); }

void ShellGrownUpsHost::setNamePlateHidden(bool hidden, const std::optional<RavuzUzov::Uuid>& profileID) {
    model_.looks().setNamePlateHidden(hidden, profileID);
}

std::optional<std::string> ShellGrownUpsHost::error() const { return model_.error(); }

void ShellGrownUpsHost::setError(std::optional<std::string> message) { model_.setError(std::move(message)); }

void ShellGrownUpsHost::setNotice(std::optional<std::string> message) { model_.setNotice(std::move(message)); }

}  // namespace RacerUI
