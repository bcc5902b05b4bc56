// The shell model behind the Grown-ups area.
#include "RacerUI/Shell/ShellGrownUpsHost.h"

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

std::optional<std::string> ShellGrownUpsHost::error() const { return model_.error(); }

void ShellGrownUpsHost::setError(std::optional<std::string> message) { model_.setError(std::move(message)); }

void ShellGrownUpsHost::setNotice(std::optional<std::string> message) { model_.setNotice(std::move(message)); }

}  // namespace RacerUI
