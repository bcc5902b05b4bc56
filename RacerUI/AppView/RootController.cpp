/*
 * Stands between the shell model and the window's QML, holding the sheet on screen, the grown-up's
 * visit and the window's phase. Model signals reach modelChanged, which announces derived values
 * at once and queues applyChanges; that pass compares a fresh snapshot with the last one and
 * reacts to the differences. Adult actions go through requestGrownUpGrant, which reuses a grant
 * that still holds or asks a question first. The bind methods hand model parts and grants to
 * presenters. The controller is installed before the QML loads, so that create finds it;
 * attachWindow then supplies the phase and start loads the model.
 */
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/Shell/RacerShellModel.h"

#include <QFile>
#include <QGuiApplication>
#include <QJSEngine>
#include <QQuickWindow>
#include <QTimer>

#include "OrreryDevice/CredentialWork.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "RacerUI/Kit/RacerEnvironment.h"
#include "RacerUI/AppDelegate/RacerEdition.h"
#include "RacerUI/Garage/GarageModel.h"
#include "RacerUI/GrownUps/AdultSettingsPresenter.h"
#include "RacerUI/Files/FilesModel.h"
#include "RacerUI/Files/ReceiveSheetPresenter.h"
#include "RacerUI/Files/SendPagePresenter.h"
#include "RacerUI/GrownUps/ProfileEditorPresenter.h"
#include "RacerUI/Practice/PracticeModel.h"
#include "RacerUI/RacerSyncViews/KeptBackupsCardPresenter.h"
#include "RacerUI/RacerSyncViews/SetAsideCardPresenter.h"
#include "RacerUI/RacerSyncViews/SyncAttentionPresenter.h"
#include "RacerUI/RacerSyncViews/SyncStatusCardPresenter.h"
#include "RacerUI/RaceConfirmation/RaceConfirmationModel.h"
#include "RacerUI/RacerSyncViews/SaveChoicePresenter.h"

namespace RacerUI {

namespace {

using RacerStorage::AdultGrant;
using RacerStorage::AdultScope;

// A QPointer goes null when its controller is destroyed, so create never hands out a dangling one.
QPointer<RootController>& installedController() {
    static QPointer<RootController> controller;
    return controller;
}

QString qt(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Hidden or minimised outweighs focus: an active application with a minimised window is in the
// background, while a visible window without the focus is merely inactive.
ScenePhase scenePhaseOf(bool applicationActive, bool windowHiddenOrMinimised) {
    if (windowHiddenOrMinimised) return ScenePhase::background;
    return applicationActive ? ScenePhase::active : ScenePhase::inactive;
}

RootController::RootController(RacerShellModel& model, RavuzUzov::RandomSource* challengeRandom, QObject* parent)
    : QObject(parent),
      model_(model),
      challenge_(challengeRandom ? GrownUpChallenge(*challengeRandom) : GrownUpChallenge()),
      opensFiles_(model, [this] { presentIncomingFile(); }),
      // The window's phase is unknown until a window is attached; it counts as active.
      takesSupportRequests_(model, ScenePhase::active) {
    issueGrant = [this] { return model_.access().grant(AdultScope::app()); };
    // The baseline for the first applyChanges. What the model already held at construction causes
    // no reaction; only later differences do.
    seen_ = observe();

    // These signals share one slot that takes no account of which one fired. A new reaction
    // therefore needs its value in Seen and its signal in this list, or it waits until another
    // signal causes a pass.
    for (auto signal : {&RacerShellModel::routeChanged, &RacerShellModel::profileChanged,
                        &RacerShellModel::loadStateChanged, &RacerShellModel::introCompletedChanged,
                        &RacerShellModel::syncChanged, &RacerShellModel::grownUpsRequestChanged,
                        &RacerShellModel::errorChanged, &RacerShellModel::noticeChanged,
                        &RacerShellModel::racePresentationChanged, &RacerShellModel::incomingFileChanged,
                        &RacerShellModel::accountChanged}) {
        connect(&model_, signal, this, &RootController::modelChanged);
    }
    connect(&model_.garage(), &GarageModel::garageConfirmationChanged, this, &RootController::modelChanged);
    connect(&model_.supportRequests(), &SupportRequests::isRequestedChanged, this, [this] {
        modelChanged();
        // The window comes forward for every waiting support request (never under tests).
        if (supportRequestsPending()) bringWindowForward();
    });
    publishEnvironment();
    awayWatch_.setInterval(awayWatchInterval);
    connect(&awayWatch_, &QTimer::timeout, this, &RootController::watchAway);
}

RootController::~RootController() = default;

void RootController::install(RootController* controller) { installedController() = controller; }

RootController* RootController::create(QQmlEngine*, QJSEngine*) {
    RootController* controller = installedController();
    if (!controller) {
        // Kept for the rest of the process, like the model it stands over.
        static RootController* const fallback =
            new RootController(RacerShellModel::forTheme(RacerShellModel::qmlEdition()));
        controller = fallback;
    }
    // Without this the QML engine could take ownership and delete an object that the launch code,
    // or the static fallback, still holds.
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

QString RootController::themeText() const { return qt(std::string(RavuzUzov::Json::rawValue(model_.theme()))); }

QString RootController::supportMenuLabelText() const { return qt(supportMenuLabel(model_.theme())); }

// --- Window ------------------------------------------------------------------------------------

void RootController::attachWindow(QQuickWindow* window) {
    if (!window || window_ == window) return;
    window_ = window;
    // Visibility and focus change separately, so both signals run the same update, which reads
    // both values afresh. The direct call at the end records the starting phase without waiting
    // for a signal.
    const auto update = [this] {
        if (!window_) return;
        const auto visibility = window_->visibility();
        setScenePhase(scenePhaseOf(QGuiApplication::applicationState() == Qt::ApplicationActive,
                                   visibility == QWindow::Hidden || visibility == QWindow::Minimized));
    };
    connect(window, &QWindow::visibilityChanged, this, update);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, update);
    update();
}

// Loading comes first, since the sound preferences, the route and the profile check below read
// what the model holds afterwards. Without a profile the preferences are passed as none.
void RootController::start() {
    model_.load();
    const auto& profile = model_.profile();
    model_.sound().applyPreferences(profile ? std::optional(profile->settings) : std::nullopt);
    model_.sound().showRoute(model_.route(), showsProfileContent());
    takesSupportRequests_.check();
}

void RootController::windowDisappeared() {
    model_.practice().savePracticeMetadata();
    dismissGrownUps();
}

void RootController::bringWindowForward() {
    if (!window_) return;
    window_->show();
    window_->raise();
    window_->requestActivate();
}

void RootController::openSupport() {
    requestSupport(model_.theme());
    bringWindowForward();
}

void RootController::retryOpening() { model_.retryOpening(); }

// The path is turned into the bytes the file system uses, which need not be UTF-8, so a name
// outside ASCII still reaches the right file.
void RootController::openFile(const QString& path) { opensFiles_.open(QFile::encodeName(path).toStdString()); }

void RootController::setScenePhase(ScenePhase phase) {
    // Told of each call, even the first and repeated ones that return early below.
    takesSupportRequests_.setScenePhase(phase);
    if (!scenePhase_) {
        // The phase the window starts in is no change.
        scenePhase_ = phase;
        return;
    }
    if (*scenePhase_ == phase) return;
    scenePhase_ = phase;
    // The phase reaction runs first and may end the visit. The pass after it is made directly, not
    // queued, so its effects are settled before this returns.
    reactToScenePhase(phase);
    applyChanges();
}

void RootController::setWindowWidth(double width) {
    if (width == windowWidth_) return;
    windowWidth_ = width;
    publishEnvironment();
    emit windowSizeChanged();
    emit sheetLayoutChanged();
}

void RootController::setWindowHeight(double height) {
    if (height == windowHeight_) return;
    windowHeight_ = height;
    emit windowSizeChanged();
    emit sheetLayoutChanged();
}

void RootController::publishEnvironment() {
    RacerEnvironment::shared().setCompact(compact());
    RacerEnvironment::shared().setLargerText(largerText());
}

// --- Sheets ------------------------------------------------------------------------------------

void RootController::setSheet(std::optional<RacerSheet> sheet) {
    // Equality is by identifier, so opening a sheet that is already up changes nothing: it keeps
    // its old values, such as the grant it was made with, and no signal is sent. Closing when none
    // is open also ends here.
    if (sheet == sheet_) return;
    std::optional<RacerSheet> old = std::move(sheet_);
    sheet_ = std::move(sheet);
    // A confirmation that goes away forgets its review before another sheet can show one; a
    // confirmation that comes shows the review it was opened with.
    if (old && old->kind == RacerSheet::Kind::raceConfirmation) model_.raceConfirmation().close();
    if (sheet_ && sheet_->kind == RacerSheet::Kind::raceConfirmation && sheet_->review) {
        model_.raceConfirmation().show(*sheet_->review);
    }
    emit sheetChanged();
    emit sheetLayoutChanged();
    emit alertsChanged();
    // sheet_ already holds the new value at this point. When clearing the garage confirmation
    // leads to a later pass, that pass finds no purchase sheet left to close.
    if (!old) return;
    // The sheet that went away, by whatever means.
    if (old->kind == RacerSheet::Kind::purchase) model_.garage().setGarageConfirmation(std::nullopt);
    // Away from the adult route a grown-up's visit lasts no longer than its sheet. A profile
    // created from the home screen, for instance, leaves no token behind when the sheet closes. On
    // the adult route the visit goes on behind the sheet.
    if (model_.route() != RacerRoute::adult) dismissGrownUps();
}

// False means no sheet was set: the kind is not handled here, identity or choice was asked for
// without a grown-up's token, or choice found no profile. True also covers a sheet that was
// already up.
bool RootController::openSheet(const QString& kind, const QString& profileID) {
    if (kind == QLatin1String("purchase")) {
        setSheet(RacerSheet::purchase());
    } else if (kind == QLatin1String("symbol")) {
        setSheet(RacerSheet::symbol());
    } else if (kind == QLatin1String("pitStop")) {
        setSheet(RacerSheet::pitStop());
    } else if (kind == QLatin1String("identity") && grownUps_) {
        setSheet(RacerSheet::identity(*grownUps_));
    } else if (kind == QLatin1String("choice") && grownUps_) {
        auto id = RavuzUzov::Uuid::parse(profileID.toStdString());
        // Text that does not parse as a UUID falls back to the current profile, so QML may leave
        // the id out.
        if (!id && model_.profile()) id = model_.profile()->id;
        if (!id) return false;
        setSheet(RacerSheet::choice(*grownUps_, *id));
    } else {
        return false;
    }
    return true;
}

void RootController::openItemsSheet(int slot) {
    // QML passes a plain int, so a negative number stands for the extras: -1 gives "items-extras",
    // while 0 is a real slot and gives "items-0".
    setSheet(RacerSheet::items(slot < 0 ? std::nullopt : std::optional<std::int64_t>(slot)));
}

void RootController::closeSheet() { setSheet(std::nullopt); }

QString RootController::sheetKindText() const {
    return sheet_ ? qt(std::string(sheetKindName(sheet_->kind))) : QString();
}

QString RootController::sheetIdentifierText() const { return sheet_ ? qt(sheet_->identifier()) : QString(); }

QVariant RootController::sheetSlot() const {
    if (!sheet_ || !sheet_->slot) return {};
    return QVariant::fromValue(static_cast<qlonglong>(*sheet_->slot));
}

QString RootController::sheetProfileID() const {
    return sheet_ && sheet_->profileID ? qt(sheet_->profileID->text()) : QString();
}

SheetSize RootController::currentSheetSize() const {
    // With no sheet up, the purchase kind stands in so the binding still has a size. The margin is
    // taken off twice, once for each side.
    return sheetSize(sheet_ ? sheet_->kind : RacerSheet::Kind::purchase, windowWidth_ - 2 * sheetMargin,
                     windowHeight_ - 2 * sheetMargin);
}

void RootController::bindProfileEditor(QObject* presenter) {
    auto* editor = qobject_cast<ProfileEditorPresenter*>(presenter);
    if (!editor || !sheet_ || !sheet_->grownUps) return;
    if (sheet_->kind != RacerSheet::Kind::create && sheet_->kind != RacerSheet::Kind::identity) return;
    // The grant comes from the sheet, not from grownUps_, so the editor keeps the one the sheet
    // was opened with. The last argument tells a new profile from an edit of the current one.
    editor->bind(&model_.grownUps(), sheet_->grownUps->grant, sheet_->kind == RacerSheet::Kind::create);
}

void RootController::bindSaveChoice(QObject* presenter) {
    auto* screen = qobject_cast<SaveChoicePresenter*>(presenter);
    if (!screen || !sheet_ || sheet_->kind != RacerSheet::Kind::choice || !sheet_->grownUps || !sheet_->profileID) return;
    // Copied because the callbacks below can run after the sheet has changed; reading sheet_ then
    // could name another profile or none.
    const RavuzUzov::Uuid profileID = *sheet_->profileID;
    SaveChoiceInputs inputs;
    inputs.sync = RacerSyncViews::saveChoiceSync(model_.sync(), profileID, sheet_->grownUps->grant);
    // Looks the name up at each call, so a rename is picked up when profilesChanged refreshes the
    // names, and a profile that has gone gives none.
    inputs.modelName = [this, profileID]() -> std::optional<QString> {
        for (const auto& profile : model_.profiles())
            if (profile.id == profileID) return qt(profile.settings.name);
        return std::nullopt;
    };
    inputs.theme = model_.theme();
    inputs.vehicleName = [this](const std::string& vehicleID) { return qt(model_.vehicleName(vehicleID)); };
    inputs.leaveSyncNotice = [this](const QString& notice) { model_.setSyncNotice(notice.toStdString()); };
    screen->bind(std::move(inputs));
    connect(&model_, &RacerShellModel::profilesChanged, screen, &SaveChoicePresenter::refreshNames);
    saveChoice_ = screen;
    // Announced again when the presenter is destroyed, so bindings on the save choice are read
    // anew and do not keep the old screen.
    connect(screen, &QObject::destroyed, this, &RootController::saveChoiceChanged);
    emit saveChoiceChanged();
}

void RootController::bindReceiveSheet(QObject* presenter) {
    auto* sheet = qobject_cast<ReceiveSheetPresenter*>(presenter);
    if (!sheet || !sheet_ || sheet_->kind != RacerSheet::Kind::receive || !sheet_->incoming) return;
    sheet->bind(
        &model_.files(), *sheet_->incoming,
        [this, identifier = sheet_->identifier()] {
            // Only the sheet this presenter belongs to closes, never a newer file's.
            if (sheet_ && sheet_->identifier() == identifier) closeSheet();
        },
        [this](std::function<void(const AdultGrant&)> granted) { requestGrownUpGrant(std::move(granted)); });
}

// --- Derived values ------------------------------------------------------------------------------

bool RootController::showsProfileContent() const {
    return model_.loadState().kind == RacerShellModel::LoadState::Kind::ready && model_.introCompleted() &&
           model_.profile().has_value();
}

bool RootController::saveChoicePending() const {
    const auto& profile = model_.profile();
    const auto& sync = model_.sync();
    // Needs a profile and a sync controller; without either, no choice is pending and the race
    // screen is not held back by one.
    return profile && sync && sync->profileStatus(profile->id) == RacerStorage::RacerProfileSyncStatus::needsChoice;
}

bool RootController::largerText() const {
    const auto& profile = model_.profile();
    return profile && profile->settings.largerText;
}

QString RootController::baseTextStyle() const { return largerText() ? QStringLiteral("title3") : QStringLiteral("body"); }

bool RootController::showsRaceScreen() const { return racePlayback() != nullptr; }

RacerRacePlayback* RootController::racePlayback() const {
    // The order matters: showsProfileContent is false without a profile, which makes the
    // dereference of the profile below valid.
    if (!showsProfileContent() || model_.route() != RacerRoute::race || saveChoicePending()) return nullptr;
    const auto& presentation = model_.racePresentation();
    if (!presentation.holdsPlayback() || !presentation.playback) return nullptr;
    // A playback started for one racer is not shown to another, even before the pass that reacts
    // to the profile change has run.
    if (presentation.playback->profileID() != model_.profile()->id) return nullptr;
    return presentation.playback.get();
}

QString RootController::routeText() const { return qt(std::string(racerRouteRaw(model_.route()))); }

QString RootController::loadStateText() const {
    switch (model_.loadState().kind) {
        case RacerShellModel::LoadState::Kind::opening: return QStringLiteral("opening");
        case RacerShellModel::LoadState::Kind::ready: return QStringLiteral("ready");
        case RacerShellModel::LoadState::Kind::failed: return QStringLiteral("failed");
    }
    return {};
}

QString RootController::loadFailureText() const { return qt(model_.loadState().failure); }

// --- Alerts ----------------------------------------------------------------------------------------

QString RootController::errorAlert() const {
    // Held back while a sheet is up, not lost: the error stays in the model, and setSheet emits
    // alertsChanged, so the alert appears once the sheet closes. modelError gives the same text
    // regardless of sheets.
    return !sheet_ && model_.error() ? qt(*model_.error()) : QString();
}

QString RootController::noticeAlert() const {
    return !sheet_ && model_.notice() ? qt(*model_.notice()) : QString();
}

QString RootController::modelError() const { return model_.error() ? qt(*model_.error()) : QString(); }

void RootController::acknowledgeError() { model_.setError(std::nullopt); }

void RootController::acknowledgeNotice() { model_.setNotice(std::nullopt); }

// --- Grown-ups -------------------------------------------------------------------------------------

QString RootController::grownUpsPageText() const {
    return grownUpsPage_ ? qt(std::string(RavuzUzov::Json::rawValue(*grownUpsPage_))) : QString();
}

void RootController::setGrownUps(std::optional<RacerGrownUps> token, std::optional<RacerAdultPage> page) {
    // Two tokens count as the same when their grants are equal. Setting the same grant and page
    // again emits nothing, but the services check below still runs.
    const bool changed = token.has_value() != grownUps_.has_value() ||
                         (token && grownUps_ && !(token->grant == grownUps_->grant)) || page != grownUpsPage_;
    grownUps_ = std::move(token);
    grownUpsPage_ = page;
    if (changed) emit grownUpsChanged();
    allowServicesOnPage();
}

void RootController::allowServicesOnPage() {
    // Only a grown-up's visit to the account or support page lets the account's services
    // reach the back end; a fresh install sends nothing before it.
    if (grownUpsPage_ != RacerAdultPage::account && grownUpsPage_ != RacerAdultPage::support) return;
    // The page alone is not enough: a token whose grant no longer holds opens nothing.
    if (!tokenHolds()) return;
    if (const auto& account = model_.account()) account->allowServices();
}

bool RootController::tokenHolds() const {
    // Having a token does not prove the visit is still valid, so the model's access is asked each
    // time.
    return grownUps_ && model_.access().holds(grownUps_->grant, AdultScope::app());
}

// With a grant that still holds, granted runs before this returns, so callers must be ready for it
// at once. Otherwise it waits for a passed question, and cancelled runs if the question is called
// off or replaced by a newer request.
void RootController::requestGrownUpGrant(std::function<void(const AdultGrant&)> granted,
                                         std::function<void()> cancelled) {
    if (tokenHolds()) {
        granted(grownUps_->grant);
        return;
    }
    if (challenge_.isOpen()) {
        // Only one question at a time: the earlier request is cancelled.
        auto earlier = std::move(challengeCancelled_);
        challenge_.cancel();
        if (earlier) earlier();
    }
    challengeCancelled_ = std::move(cancelled);
    challenge_.begin([this, granted = std::move(granted)] {
        // Dropped before granted runs, so a request that has succeeded cannot be reported as
        // cancelled later.
        challengeCancelled_ = nullptr;
        granted(issueGrant());
    });
    emit challengeChanged();
}

QString RootController::challengeQuestion() const { return qt(challenge_.question()); }

bool RootController::submitChallenge(const QString& answer) {
    const auto outcome = challenge_.submit(answer.toStdString());
    emit challengeChanged();
    return outcome == GrownUpChallenge::Outcome::passed;
}

void RootController::cancelChallenge() {
    // Without an open question nothing runs, so calling this twice does not cancel a request
    // twice.
    if (!challenge_.isOpen()) return;
    auto cancelled = std::move(challengeCancelled_);
    // A moved-from std::function has no specified content, so it is cleared by hand. The callback
    // runs last, once the question is closed, and may therefore change the route or ask a new one.
    challengeCancelled_ = nullptr;
    challenge_.cancel();
    emit challengeChanged();
    if (cancelled) cancelled();
}

// Empty text opens the area without a page. Text that names no known page is ignored, and no
// question is asked for it.
void RootController::presentGrownUps(const QString& page) {
    if (page.isEmpty()) {
        presentGrownUps(std::optional<RacerAdultPage>());
        return;
    }
    const auto known = RavuzUzov::Json::enumFromRaw<RacerAdultPage>(page.toStdString());
    if (known) presentGrownUps(std::optional<RacerAdultPage>(*known));
}

void RootController::presentGrownUps(std::optional<RacerAdultPage> page) {
    requestGrownUpGrant([this, page](const AdultGrant& grant) {
        // The token is set before the route. When the next pass sees the adult route,
        // checkGrownUpsOnAdultRoute finds a grant that holds and asks no second question.
        setGrownUps(RacerGrownUps{&model_, grant}, page);
        if (model_.route() != RacerRoute::adult) model_.setRoute(RacerRoute::adult);
    });
}

void RootController::dismissGrownUps() {
    setGrownUps(std::nullopt, std::nullopt);
    model_.closeGrownUps();
}

// Leaves the page but keeps the token, so another page can be chosen without a new question.
// dismissGrownUps ends the visit itself.
void RootController::closeGrownUpsPage() {
    if (!grownUpsPage_) return;
    grownUpsPage_.reset();
    emit grownUpsChanged();
}

void RootController::showGrownUpsPage(const QString& page) {
    // Unlike presentGrownUps this never asks a question: it moves between pages within a visit,
    // and without a valid grant it does nothing.
    if (!tokenHolds()) return;
    std::optional<RacerAdultPage> chosen;
    if (!page.isEmpty()) {
        chosen = RavuzUzov::Json::enumFromRaw<RacerAdultPage>(page.toStdString());
        if (!chosen) return;
    }
    if (chosen == grownUpsPage_) return;
    grownUpsPage_ = chosen;
    emit grownUpsChanged();
    allowServicesOnPage();
}

// QML hands over whichever presenter it made, and the casts find its kind. Apart from the send
// page, which does its own check, no binding happens without a token. The status and attention
// cards get the sync views alone; set-aside and kept backups also need the grant.
void RootController::bindGrownUps(QObject* presenter) {
    if (auto* send = qobject_cast<SendPagePresenter*>(presenter)) {
        bindSendPage(send);
        return;
    }
    if (!grownUps_) return;
    if (auto* card = qobject_cast<RacerSyncViews::SyncStatusCardPresenter*>(presenter)) {
        card->bind(&model_.syncViews());
        return;
    }
    if (auto* card = qobject_cast<RacerSyncViews::SyncAttentionPresenter*>(presenter)) {
        card->bind(&model_.syncViews());
        return;
    }
    if (auto* card = qobject_cast<RacerSyncViews::SetAsideCardPresenter*>(presenter)) {
        card->bind(&model_.syncViews(), grownUps_->grant);
        return;
    }
    if (auto* card = qobject_cast<RacerSyncViews::KeptBackupsCardPresenter*>(presenter)) {
        card->bind(&model_.syncViews(), grownUps_->grant);
        return;
    }
    auto* area = qobject_cast<AdultSettingsPresenter*>(presenter);
    if (!area) return;
    const auto& profile = model_.profile();
    area->bind(&model_.grownUps(), grownUps_->grant, profile ? std::optional(profile->id) : std::nullopt);
}

void RootController::bindSendPage(SendPagePresenter* page) {
    if (!grownUps_) return;
    // The page keeps these callbacks and may outlive the controller, so they hold a guarded
    // pointer, not this. The unique connection further down keeps a second bind of the same page
    // from rebuilding its rows twice for one change.
    const QPointer<RootController> self(this);
    page->bind(&model_.files(), grownUps_->grant,
               {[self] {
                    if (self) self->beginFileChooser();
                },
                [self] {
                    if (self) self->endFileChooser();
                }});
    // Grants have no signal of their own: the rows are made again whenever the visit changes.
    connect(this, &RootController::grownUpsChanged, page, &SendPagePresenter::rebuild, Qt::UniqueConnection);
}

void RootController::openCreateProfile() {
    requestGrownUpGrant([this](const AdultGrant& grant) { setSheet(RacerSheet::create(RacerGrownUps{&model_, grant})); });
}

// Covers an adult route reached without presentGrownUps, or with a grant that has since lapsed.
void RootController::checkGrownUpsOnAdultRoute() {
    if (tokenHolds()) return;
    requestGrownUpGrant(
        [this](const AdultGrant& grant) {
            // The answer can come much later, so the route is looked at again: a grown-up who
            // answers after the route has moved on starts no visit. The page already chosen is
            // kept.
            if (model_.route() == RacerRoute::adult) setGrownUps(RacerGrownUps{&model_, grant}, grownUpsPage_);
        },
        [this] {
            // No grown-up answered: the grown-ups area is not for the child.
            if (model_.route() == RacerRoute::adult) model_.setRoute(RacerRoute::home);
        });
}

std::optional<AccountActivity> RootController::accountActivity() const {
    const auto& account = model_.account();
    // With no account there is no activity, and signingIn compares that as false.
    if (!account) return std::nullopt;
    return account->model().activity();
}

bool RootController::signingIn() const { return accountActivity() == AccountActivity::signingIn; }

void RootController::endVisit() {
    // A chooser left open counts for no later visit: the page that opened it goes now.
    visit_ = GrownUpVisit{};
    // The question goes first, while the route is still the one it was asked on: its cancel
    // callback may send the adult route home. The sheet is closed last, whatever its kind.
    cancelChallenge();
    dismissGrownUps();
    setSheet(std::nullopt);
}

// --- Emergency recovery ----------------------------------------------------------------------------

void RootController::setConfirmEmergencyRecovery(bool value) {
    if (confirmEmergencyRecovery_ == value) return;
    confirmEmergencyRecovery_ = value;
    emit confirmEmergencyRecoveryChanged();
}

void RootController::askEmergencyRecovery() { setConfirmEmergencyRecovery(true); }

// Recovery takes two steps: this confirmation, then a grown-up's grant. The confirmation closes
// before the question opens, and calling the question off leaves the backup alone.
void RootController::confirmRecovery() {
    setConfirmEmergencyRecovery(false);
    requestGrownUpGrant([this](const AdultGrant& grant) { model_.recoverLocalBackup(grant); });
}

void RootController::cancelRecovery() { setConfirmEmergencyRecovery(false); }

// --- Reactions -------------------------------------------------------------------------------------

RootController::Seen RootController::observe() const {
    // A snapshot of values, not references, so it stays comparable after the model moves on.
    // Without a profile both the id and the settings stay empty.
    Seen seen;
    if (const auto& profile = model_.profile()) {
        seen.profileID = profile->id;
        seen.settings = profile->settings;
    }
    seen.saveChoice = saveChoicePending();
    seen.showsProfileContent = showsProfileContent();
    seen.garageConfirmation = model_.garage().garageConfirmation().has_value();
    seen.grownUpsRequest = model_.grownUpsRequest();
    seen.route = model_.route();
    return seen;
}

void RootController::modelChanged() {
    // Bindings hear of the change at once, whereas the reactions wait for the queued pass, when
    // the code that changed the model has finished.
    publishEnvironment();
    emit derivedChanged();
    emit alertsChanged();
    scheduleChanges();
}

void RootController::scheduleChanges() {
    // Signals sent close together share one pass. If a load changes the profile, the route and the
    // load state, three signals arrive but applyChanges is queued once and compares the end
    // result.
    if (changesScheduled_) return;
    changesScheduled_ = true;
    QMetaObject::invokeMethod(this, &RootController::applyChanges, Qt::QueuedConnection);
}

void RootController::applyChanges() {
    // Cleared first, so signals sent by the reactions below queue a further pass. setScenePhase
    // and watchAway also call this directly; a queued call still waiting then finds no difference
    // unless something has changed since.
    changesScheduled_ = false;
    const Seen old = seen_;
    const Seen now = observe();
    // Later passes compare with what this one saw; what its own reactions change shows up there.
    seen_ = now;

    if (old.profileID != now.profileID) reactToProfile();
    if (old.settings != now.settings) model_.sound().applyPreferences(now.settings);
    // Reacts when the choice becomes due, not while it stays due. The race and any purchase stop,
    // because the save they belong to is about to be chosen.
    if (!old.saveChoice && now.saveChoice) {
        model_.stopRacePlayback();
        model_.garage().setGarageConfirmation(std::nullopt);
        if (sheet_ && (sheet_->kind == RacerSheet::Kind::purchase || sheet_->kind == RacerSheet::Kind::symbol)) {
            setSheet(std::nullopt);
        }
    }
    if (old.profileID != now.profileID) model_.garage().setGarageConfirmation(std::nullopt);
    if (old.showsProfileContent != now.showsProfileContent) {
        model_.sound().showRoute(model_.route(), now.showsProfileContent);
    }
    // The purchase sheet stands for the confirmation, so it closes when the confirmation is
    // withdrawn elsewhere in the model.
    if (old.garageConfirmation && !now.garageConfirmation && sheet_ && sheet_->kind == RacerSheet::Kind::purchase) {
        setSheet(std::nullopt);
    }
    if (old.grownUpsRequest != now.grownUpsRequest && now.grownUpsRequest) {
        const RacerAdultPage page = *now.grownUpsRequest;
        // Taken out of the model once read, so a later request for the same page counts as a
        // change again. The pass that sees it cleared does nothing, as it tests for a value.
        if (model_.grownUpsRequest()) model_.setGrownUpsRequest(std::nullopt);
        // Closed before presenting: away from the adult route, closing a sheet drops the token,
        // which would otherwise undo a visit just started.
        setSheet(std::nullopt);
        presentGrownUps(std::optional<RacerAdultPage>(page));
    }
    if (old.route != now.route) reactToRoute(old.route, now.route);
}

void RootController::reactToScenePhase(ScenePhase phase) {
    const bool active = phase == ScenePhase::active;
    // Saved on losing the focus as well as on going to the background, since the application may
    // be closed from either.
    if (!active) model_.practice().savePracticeMetadata();
    const auto& presentation = model_.racePresentation();
    if (presentation.holdsPlayback() && presentation.playback) presentation.playback->setActive(active);
    if (phase == ScenePhase::background) {
        if (const auto& store = model_.store()) store->flushBackupIfDue();
        if (const auto& sync = model_.sync()) {
            // The send pass runs on its own; the reaction does not wait for it.
            QTimer::singleShot(0, this, [weak = std::weak_ptr(sync)] {
                // The timer holds a weak pointer, so a sync controller released before it fires is
                // skipped and not kept alive.
                if (auto controller = weak.lock()) controller->sendBeforeBackground();
            });
        }
    }
    if (active) model_.applicationBecameActive();
    const bool keyringBusy = OrreryDevice::CredentialWork::shared().busy();
    if (visit_.endsVisit(phase, accountActivity(), keyringBusy)) {
        endVisit();
    } else if (!active && keyringBusy && grownUps_) {
        // Credential work can outlast this phase change, and no other may follow. The watch looks
        // again later, so a visit kept for that work does not stay open for as long as the window
        // is away.
        startAwayWatch();
    }
    // Also covers a visit that endVisit has just closed, since that clears the token.
    if (active || !grownUps_) awayWatch_.stop();
}

void RootController::endFileChooser() {
    visit_.endFileChooser();
    // The chooser kept the visit only while it was open: a window that stays away once it has
    // gone (a mail app keeping the focus after taking a racer file) ends the visit.
    if (visit_.openFileChoosers() == 0 && grownUps_ && scenePhase_ && *scenePhase_ != ScenePhase::active) {
        startAwayWatch();
    }
}

void RootController::startAwayWatch() {
    // The count starts over, so a look left from an earlier absence cannot end this one early.
    idleAwayLooks_ = 0;
    awayWatch_.start();
}

void RootController::watchAway() {
    if (!scenePhase_ || *scenePhase_ == ScenePhase::active || !grownUps_) {
        awayWatch_.stop();
        return;
    }
    if (OrreryDevice::CredentialWork::shared().busy()) {
        // Busy work breaks the row: looks of idle, busy, idle, idle count 1, 0, 1, 2, and the
        // visit is judged at the fourth.
        idleAwayLooks_ = 0;
        return;
    }
    // Idle at two looks in a row: the focus had a whole interval to come back. A chooser opened
    // meanwhile keeps the visit, and its closing looks again.
    if (++idleAwayLooks_ < 2) return;
    awayWatch_.stop();
    // Busy is passed as false because it was ruled out above. The visit may still be kept, for an
    // open chooser for example; the watch has stopped by then, and endFileChooser starts it again.
    if (visit_.endsVisit(*scenePhase_, accountActivity(), false)) endVisit();
    applyChanges();
}

void RootController::reactToProfile() {
    // A received file does not belong to the racer who was selected, so its sheet survives the
    // change; the others were opened for the previous profile.
    if (sheet_ && sheet_->kind != RacerSheet::Kind::receive) setSheet(std::nullopt);
    setConfirmEmergencyRecovery(false);
    // A question asked for the previous racer's visit has no answer to give any more.
    cancelChallenge();
    // Needed even after setSheet, which leaves the visit alone on the adult route or when no sheet
    // was open.
    dismissGrownUps();
}

void RootController::reactToRoute(RacerRoute oldRoute, RacerRoute newRoute) {
    if (oldRoute == RacerRoute::adult) {
        // Leaving the adult area ends the visit, so coming back needs a new grant.
        dismissGrownUps();
    } else {
        // Practice is saved on the way out whatever the next route is, including the adult area.
        if (oldRoute == RacerRoute::practice) model_.practice().savePracticeMetadata();
        if (newRoute == RacerRoute::adult) checkGrownUpsOnAdultRoute();
        if (oldRoute == RacerRoute::race && newRoute != RacerRoute::race) model_.stopRacePlayback();
    }
    model_.sound().showRoute(newRoute, showsProfileContent());
}

void RootController::presentIncomingFile() {
    // The qualified name calls the free function; the bare one would find this method. The file's
    // id is part of the sheet's identifier, so a second file replaces the sheet of the first.
    RacerUI::presentIncomingFile(model_, [this](RacerIncomingFile file) { setSheet(RacerSheet::receive(std::move(file))); });
}

}  // namespace RacerUI
