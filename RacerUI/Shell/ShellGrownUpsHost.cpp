// The shell model behind the Grown-ups area.
#include "RacerUI/Shell/ShellGrownUpsHost.h"

#include "OrreryPromo/PromoModel.h"
#include "RacerStorage/CloudTransport/CloudServerAccountProvider.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Garage/GarageModel.h"
#include "RacerUI/Home/HomeModel.h"
#include "RacerUI/Items/ItemsModel.h"
#include "RacerUI/Looks/LooksModel.h"
#include "RacerUI/Shell/ProfileChooser.h"
#include "RacerUI/Shell/RacerShellModel.h"

namespace RacerUI {

RavuzUzov::RacerTheme ShellGrownUpsHost::theme() const { return model_.theme(); }

// Points into the racer the model holds, or is nullptr without one; the caller borrows it and must
// not keep it past a change of racer.
const RacerStorage::ProfileState* ShellGrownUpsHost::currentProfile() const {
    const auto& profile = model_.profile();
    return profile ? &*profile : nullptr;
}

bool ShellGrownUpsHost::hasSync() const { return model_.sync() != nullptr; }

// Null has two causes: there is no sync at all, or its account provider is not the cloud server
// kind. In the second case the dynamic cast yields an empty pointer, so other providers need no
// special handling here.
std::shared_ptr<RacerStorage::CloudServerSettings> ShellGrownUpsHost::cloudServerSettings() const {
    const auto& sync = model_.sync();
    if (!sync) return nullptr;
    const auto provider = std::dynamic_pointer_cast<RacerStorage::CloudServerAccountProvider>(sync->accountProvider());
    return provider ? provider->settings() : nullptr;
}

bool ShellGrownUpsHost::hasAccount() const { return model_.account() != nullptr; }

// Without an account the answer is false, so false alone doesn't prove a test release;
// hasAccount() tells the two apart.
bool ShellGrownUpsHost::isProductionRelease() const {
    const auto& account = model_.account();
    return account && account->model().isProductionRelease();
}

// Needs both an account and a support model in it; the null test comes first because the second
// call goes through the account.
bool ShellGrownUpsHost::hasSupportModel() const {
    const auto& account = model_.account();
    return account && account->hasSupportModel();
}

bool ShellGrownUpsHost::hasDiagnosticsModel() const {
    const auto& account = model_.account();
    return account && account->hasDiagnosticsModel();
}

// Null without an account; otherwise the account's own answer is passed on. The diagnostics model
// below follows the same pattern.
QObject* ShellGrownUpsHost::supportModel() const {
    const auto& account = model_.account();
    return account ? account->supportModel() : nullptr;
}

QObject* ShellGrownUpsHost::diagnosticsModel() const {
    const auto& account = model_.account();
    return account ? account->diagnosticsModel() : nullptr;
}

// Never null, unlike the other model getters: it is the address of an object the shell model hands
// out by reference.
QObject* ShellGrownUpsHost::supportRequests() const { return &model_.supportRequests(); }

bool ShellGrownUpsHost::hasCatalogue() const { return model_.ourApps() != nullptr; }

// Null exactly when hasCatalogue() is false. The shell model's smart pointer keeps ownership, so
// the raw pointer is only borrowed.
QObject* ShellGrownUpsHost::catalogueModel() const { return model_.ourApps().get(); }

// Asks for the scope of the whole app, not that of one racer, so it suits actions that are not
// tied to a racer.
bool ShellGrownUpsHost::authorizesApp(const RacerStorage::AdultGrant& grant) const {
    return model_.access().holds(grant, RacerStorage::AdultScope::app());
}

// Copies the account's state into a plain value, so the card can be drawn without touching the
// account. It is a snapshot: later changes show only after another call. An empty result means
// that there is no account, which differs from an account that is signed out.
std::optional<AccountCardFacts> ShellGrownUpsHost::accountFacts() const {
    const auto& account = model_.account();
    if (!account) return std::nullopt;
    const AccountModelControl& control = account->model();
    AccountCardFacts facts;
    facts.hasStoredAccount = control.hasStoredAccount();
    facts.isSignedIn = control.isSignedIn();
    // Translates the account's enum into the card's own, so the card needn't know the account
    // types. With no default branch, a compiler that warns about unhandled enum values can point
    // here when an activity is added.
    switch (control.activity()) {
        case AccountActivity::idle: facts.activity = AccountCardFacts::Activity::idle; break;
        case AccountActivity::signingIn: facts.activity = AccountCardFacts::Activity::signingIn; break;
        case AccountActivity::signingOut: facts.activity = AccountCardFacts::Activity::signingOut; break;
        case AccountActivity::deleting: facts.activity = AccountCardFacts::Activity::deleting; break;
    }
    facts.isOnline = control.isOnline();
    // Both the notice and the service status may be absent; the matching field then keeps its
    // initial value rather than a made-up one.
    if (auto notice = control.notice()) facts.notice = AccountCardFacts::Notice{notice->title, notice->text};
    if (auto status = control.serviceStatus()) facts.accountConfigured = status->accountConfigured;
    facts.isDirectDistribution = control.distributionChannel().isDirect();
    return facts;
}

bool ShellGrownUpsHost::accountConfigurationFailed() const { return model_.accountConfigurationFailed(); }

// Does nothing without an account, as do the three account actions below, so callers need no check
// of their own.
void ShellGrownUpsHost::signInInBrowser(QWindow* window) {
    if (const auto& account = model_.account()) account->signInInBrowser(window);
}

void ShellGrownUpsHost::cancelSignIn() {
    if (const auto& account = model_.account()) account->cancelSignIn();
}

void ShellGrownUpsHost::signOut() {
    if (const auto& account = model_.account()) account->signOut();
}

void ShellGrownUpsHost::dismissAccountNotice() {
    if (const auto& account = model_.account()) account->dismissNotice();
}

// Collects what the progress page needs from several models in one pass. Parts that have no source
// keep their initial values, so the page must allow for gaps.
ProgressInputs ShellGrownUpsHost::progressInputs() const {
    ProgressInputs in;
    const auto& profile = model_.profile();
    in.theme = model_.theme();
    // The theme is set before this return, so a page without a racer can still be coloured.
    if (!profile) return in;
    // Borrowed, not copied: the gathered inputs must not be used after the model's racer changes
    // or goes away.
    in.profile = &*profile;
    // Each entry's levels go in, in the order of the list, without looking at isOwned().
    for (const GarageEntry& entry : model_.garage().ownedVehicleEntries()) in.garageVehicles.push_back(entry.levels);
    const CollectionsModel& collections = model_.collections();
    in.upgradeLevelTotal = collections.upgradeLevelTotals();
    if (const auto turbo = collections.turboLevelTotals()) {
        // The position carries the meaning: levels bought, coins spent, levels possible. With 3
        // bought for 600 coins out of 12, the array is {3, 600, 12}; a change of order here must
        // be matched where it is read.
        in.turboLevels = std::array<std::int64_t, 3>{turbo->bought, turbo->coinsSpent, turbo->possible};
    }
    if (const auto items = model_.items().itemSpendingSummary()) {
        // Again by position: this week, last week, total. Spending of 50, 20 and 400 coins gives
        // {50, 20, 400}.
        in.itemCoins = std::array<std::int64_t, 3>{items->thisWeek, items->lastWeek, items->total};
    }
    in.experience = model_.home().experienceProgress();
    // Read once and split into two fields, so season and showdown come from the same position.
    const SeasonSpot spot = collections.seasonPosition();
    in.season = spot.season;
    in.showdown = spot.showdown;
    in.showdownsPerSeason = collections.seasonRules().showdownsPerSeason;
    in.trophies = trophyCount(*profile);
    const auto& content = model_.content();
    // Content can be present without its depth part, so both are tested; if either is missing, the
    // rules, the presentation and the turbo flag below stay at their initial values.
    if (content && content->depth) {
        const auto& depth = *content->depth;
        in.experienceRules = depth.experience;
        // Relies on in.theme having been set at the top of the method.
        in.presentation = depth.themePresentation(in.theme);
        for (const auto& vehicle : depth.garage) {
            // Only the first vehicle with this ID counts. The flag records whether it has turbo
            // levels at all, not how many; without such a vehicle it stays as it was.
            if (vehicle.id == "balanced") {
                in.balancedHasTurbo = vehicle.turboLevels().has_value();
                break;
            }
        }
    }
    return in;
}

// The grant is handed on without being examined here, as in the other changes that take one.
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

// Takes no grant, unlike the identity and maths changes around it.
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

// The setting goes to the looks model, the same one isNamePlateHidden() reads, so the two agree.
void ShellGrownUpsHost::setNamePlateHidden(bool hidden, const std::optional<RavuzUzov::Uuid>& profileID) {
    model_.looks().setNamePlateHidden(hidden, profileID);
}

std::optional<std::string> ShellGrownUpsHost::error() const { return model_.error(); }

void ShellGrownUpsHost::setError(std::optional<std::string> message) { model_.setError(std::move(message)); }

void ShellGrownUpsHost::setNotice(std::optional<std::string> message) { model_.setNotice(std::move(message)); }

}  // namespace RacerUI
