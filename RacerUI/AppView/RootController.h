#pragma once
// The window's own state and behaviour: the open sheet, the grown-ups token and page, the
// emergency-recovery question and the grown-up question; the values the window derives from
// the shell model; and the reactions that run when those values change.
//
// QML reaches the window's one controller as the singleton `RacerRoot` (`import RacerUI`):
// screens bind to its properties (`RacerRoot.sheetKind`, `RacerRoot.showsProfileContent`, …),
// call its invokables (`RacerRoot.presentGrownUps("support")`, `RacerRoot.openSheet("symbol")`)
// and reach the model through `RacerRoot.model`. C++ code (and the tests, without any QML)
// drives the same object directly.
//
// Reactions. The controller remembers the last value it saw of every observed field; a change
// of the model schedules one pass on the event loop, which compares each field with what it saw
// and reacts to the difference from the old value to the new one. Values present when the
// controller is made never cause a reaction, and several changes made by one model operation
// are seen together once it has returned, never in the middle of it. A scene phase change runs
// its pass at once, so a window going to the background saves before anything else happens.
//
// Grants. Every grant with the application scope the window issues goes through
// `requestGrownUpGrant`, which first asks the grown-up question, unless the token of the open
// grown-ups visit still holds.
//
// Everything here belongs to the main thread.

#include <functional>
#include <optional>
#include <string>

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/AppView/RacerSheet.h"
#include "RacerUI/RaceModel/RacerRacePlayback.h"
#include "RacerUI/Shell/RacerOpensFiles.h"
#include "RacerUI/Shell/RacerTakesSupportRequests.h"
#include "RacerUI/Shell/GrownUpChallenge.h"
#include "RacerUI/Shell/GrownUpVisit.h"
#include "RacerUI/Shell/RacerRoute.h"
#include "RacerUI/Shell/ScenePhase.h"
#include "RacerUI/GrownUps/RacerAdultPage.h"
#include "RacerStorage/Profile/ProfileSettings.h"
#include "RacerStorage/Session/AdultAccessController.h"
#include "RacerStorage/Sync/RacerProfileSyncStatus.h"

class QJSEngine;
class QQmlEngine;

namespace RacerStorage {
class RacerSyncController;
}

namespace RavuzUzov {
class RandomSource;
}

namespace RacerUI {

class RacerShellModel;
class SendPagePresenter;

// The window's phase from the application's state and the window's visibility: background
// while minimised or hidden, active while the application is, inactive otherwise.
ScenePhase scenePhaseOf(bool applicationActive, bool windowHiddenOrMinimised);

// Layout by window width: below 600 the layout is compact.
inline bool isCompactWidth(double width) { return width < 600; }

class RootController : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(RacerRoot)
    QML_SINGLETON
    // The model's type, complete only where the meta-object is built: a file that includes this
    // header reads the shell model only when it uses it.
    Q_MOC_INCLUDE("RacerUI/Shell/RacerShellModel.h")

    Q_PROPERTY(RacerUI::RacerShellModel* model READ modelPointer CONSTANT)
    Q_PROPERTY(QString theme READ themeText CONSTANT)
    Q_PROPERTY(QString windowTitle READ windowTitle CONSTANT)
    Q_PROPERTY(QString supportMenuLabel READ supportMenuLabelText CONSTANT)
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY windowSizeChanged)
    Q_PROPERTY(double windowHeight READ windowHeight WRITE setWindowHeight NOTIFY windowSizeChanged)
    Q_PROPERTY(bool compact READ compact NOTIFY windowSizeChanged)

    Q_PROPERTY(QString sheetKind READ sheetKindText NOTIFY sheetChanged)
    Q_PROPERTY(QString sheetIdentifier READ sheetIdentifierText NOTIFY sheetChanged)
    Q_PROPERTY(QVariant sheetSlot READ sheetSlot NOTIFY sheetChanged)
    Q_PROPERTY(QString sheetProfileID READ sheetProfileID NOTIFY sheetChanged)
    // The open save choice screen's presenter (its confirmation alert shows over the sheet), or
    // null.
    Q_PROPERTY(QObject* saveChoice READ saveChoice NOTIFY saveChoiceChanged)
    Q_PROPERTY(double sheetWidth READ sheetWidth NOTIFY sheetLayoutChanged)
    Q_PROPERTY(double sheetHeight READ sheetHeight NOTIFY sheetLayoutChanged)
    Q_PROPERTY(double sheetMinimumWidth READ sheetMinimumWidth CONSTANT)
    Q_PROPERTY(double sheetMinimumHeight READ sheetMinimumHeight CONSTANT)

    Q_PROPERTY(bool showsProfileContent READ showsProfileContent NOTIFY derivedChanged)
    Q_PROPERTY(bool saveChoicePending READ saveChoicePending NOTIFY derivedChanged)
    Q_PROPERTY(bool largerText READ largerText NOTIFY derivedChanged)
    Q_PROPERTY(QString baseTextStyle READ baseTextStyle NOTIFY derivedChanged)
    Q_PROPERTY(bool showsRaceScreen READ showsRaceScreen NOTIFY derivedChanged)
    Q_PROPERTY(RacerUI::RacerRacePlayback* racePlayback READ racePlayback NOTIFY derivedChanged)
    // The race screen's course name and player vehicle (from the playback's timeline) and the
    // racer's own reduced-motion setting.
    Q_PROPERTY(QString raceCourseName READ raceCourseName NOTIFY derivedChanged)
    Q_PROPERTY(QString raceVehicleID READ raceVehicleID NOTIFY derivedChanged)
    Q_PROPERTY(bool racerReducedMotion READ racerReducedMotion NOTIFY derivedChanged)
    // The current racer's balances for the race screens' coins and meter strips, and whether a
    // captured race waits (the race route's waiting screen).
    Q_PROPERTY(bool hasRacer READ hasRacer NOTIFY derivedChanged)
    Q_PROPERTY(double racerCoinUnits READ racerCoinUnits NOTIFY derivedChanged)
    Q_PROPERTY(double racerChargeUnits READ racerChargeUnits NOTIFY derivedChanged)
    Q_PROPERTY(double racerCompletedWins READ racerCompletedWins NOTIFY derivedChanged)
    Q_PROPERTY(bool hasCapturedRace READ hasCapturedRace NOTIFY derivedChanged)
    Q_PROPERTY(QString route READ routeText NOTIFY derivedChanged)
    Q_PROPERTY(QString loadState READ loadStateText NOTIFY derivedChanged)
    Q_PROPERTY(QString loadFailure READ loadFailureText NOTIFY derivedChanged)

    Q_PROPERTY(QString errorAlert READ errorAlert NOTIFY alertsChanged)
    Q_PROPERTY(QString noticeAlert READ noticeAlert NOTIFY alertsChanged)
    Q_PROPERTY(QString modelError READ modelError NOTIFY alertsChanged)

    Q_PROPERTY(bool grownUpsPresent READ grownUpsPresent NOTIFY grownUpsChanged)
    Q_PROPERTY(QString grownUpsPage READ grownUpsPageText NOTIFY grownUpsChanged)
    Q_PROPERTY(bool confirmEmergencyRecovery READ confirmEmergencyRecovery NOTIFY confirmEmergencyRecoveryChanged)

    Q_PROPERTY(bool challengeOpen READ challengeOpen NOTIFY challengeChanged)
    Q_PROPERTY(QString challengeQuestion READ challengeQuestion NOTIFY challengeChanged)
    Q_PROPERTY(bool challengeWrong READ challengeWrong NOTIFY challengeChanged)

public:
    static constexpr const char* windowTitleText = "Sumvale: Kerb Dash";
    static constexpr const char* windowIdentifier = "racer-main";
    static constexpr double defaultWidth = 900;
    static constexpr double defaultHeight = 650;
    static constexpr double minimumWidth = 800;
    static constexpr double minimumHeight = 600;
    // How often the end of what keeps a visit the window left (keyring work, a chooser) is
    // looked for, in milliseconds.
    static constexpr int awayWatchInterval = 500;
    // The room a sheet leaves around itself inside the window.
    static constexpr double sheetMargin = 16;

    // Where the window's QML lies in the application's resources.
    static constexpr const char* mainQmlUrl = "qrc:/qt-project.org/imports/RacerUI/Main.qml";

    // A fresh window state over the model. `challengeRandom` draws the grown-up question's
    // numbers (the secure system source when none); it must outlive the controller.
    explicit RootController(RacerShellModel& model, RavuzUzov::RandomSource* challengeRandom = nullptr,
                            QObject* parent = nullptr);
    ~RootController() override;

    // The controller QML's `RacerRoot` answers; main installs the window's one. Without an
    // installed controller QML gets one over the QML edition's model, kept for the process.
    static void install(RootController* controller);
    static RootController* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    RacerShellModel& model() const { return model_; }
    RacerShellModel* modelPointer() const { return &model_; }
    // The edition's raw value ("street", "space").
    QString themeText() const;
    QString windowTitle() const { return QString::fromUtf8(windowTitleText); }
    QString supportMenuLabelText() const;

    // --- Test seams ------------------------------------------------------------------------
    // Issues an application-scope grant; the model's access controller unless replaced.
    std::function<RacerStorage::AdultGrant()> issueGrant;

    // --- Window ----------------------------------------------------------------------------
    // Follows the window's visibility and the application's state as the scene phase, and
    // brings the window forward whenever a support request turns pending.
    Q_INVOKABLE void attachWindow(QQuickWindow* window);
    // The start task: loads the saved game (only the first time), then tells the sound host
    // the current racer's settings and the route on screen.
    Q_INVOKABLE void start();
    // The window went away: saves the practice input and ends a grown-ups visit.
    Q_INVOKABLE void windowDisappeared();
    // Shows, raises and activates the attached window.
    Q_INVOKABLE void bringWindowForward();
    // The Help menu's support item: records a support request, then brings the window forward.
    Q_INVOKABLE void openSupport();
    // The recovery screen's retry: closes what is open and loads again.
    Q_INVOKABLE void retryOpening();
    // A racer file the desktop opened in the game (the command line or a later launch).
    void openFile(const QString& path);

    std::optional<ScenePhase> scenePhase() const { return scenePhase_; }
    void setScenePhase(ScenePhase phase);

    double windowWidth() const { return windowWidth_; }
    double windowHeight() const { return windowHeight_; }
    void setWindowWidth(double width);
    void setWindowHeight(double height);
    bool compact() const { return isCompactWidth(windowWidth_); }

    // --- Sheets ----------------------------------------------------------------------------
    const std::optional<RacerSheet>& sheet() const { return sheet_; }
    // Puts a sheet on screen (none closes it). A sheet with the same identifier stays as it
    // is; one that goes away runs the dismiss reaction.
    void setSheet(std::optional<RacerSheet> sheet);
    // The sheets screens open without a payload of their own: "purchase", "symbol",
    // "pitStop", "identity" and "choice" (both with the open visit's token; "choice" for the
    // current racer). False when the sheet cannot open.
    Q_INVOKABLE bool openSheet(const QString& kind, const QString& profileID = QString());
    // The item picker of a slot (a negative slot: the extras).
    Q_INVOKABLE void openItemsSheet(int slot);
    // The sheet's "done" or "close"; Escape and any other way the sheet goes away.
    Q_INVOKABLE void closeSheet();
    QString sheetKindText() const;
    QString sheetIdentifierText() const;
    // The item picker's slot (null for the extras and other sheets) and the save choice's racer.
    QVariant sheetSlot() const;
    QString sheetProfileID() const;
    SheetSize currentSheetSize() const;
    double sheetWidth() const { return currentSheetSize().width; }
    double sheetHeight() const { return currentSheetSize().height; }
    double sheetMinimumWidth() const { return sheetMinimumSize.width; }
    double sheetMinimumHeight() const { return sheetMinimumSize.height; }

    // Hands a new racer editor of the create or identity sheet the area's model, the sheet's
    // grant and whether it creates; without such a sheet the editor stays unbound.
    Q_INVOKABLE void bindProfileEditor(QObject* presenter);
    // Hands a new save choice screen of the choice sheet its racer, the visit's grant, the sync
    // controller and the game's names, and leaves the sync notice of a choice in the model;
    // without such a sheet the screen stays unbound.
    Q_INVOKABLE void bindSaveChoice(QObject* presenter);
    QObject* saveChoice() const { return saveChoice_; }
    // Hands a new receive sheet's presenter the files model, the sheet's file, the sheet's
    // closing and the grown-up question's way to a grant; without a receive sheet it stays
    // unbound.
    Q_INVOKABLE void bindReceiveSheet(QObject* presenter);

    // --- Race screens (RootRaceActions.cpp) ---------------------------------------------------
    // The preview hero's action for the current racer: "reviewRace" (the confirmation sheet
    // when a review can be built, nothing otherwise), "openCapturedRace", "practice",
    // "showStarterInGarage". Other texts are ignored.
    Q_INVOKABLE void previewAction(const QString& action);
    // The result hero's action: "backHome", "settleAgain", "collectTrophy", "powerUp",
    // "raceAgain" (the sheet when the next showdown is ready, else the preview route).
    Q_INVOKABLE void resultAction(const QString& action);
    // Opens the confirmation sheet with a fresh review of the racer; false, and no sheet,
    // when no review can be built.
    bool openRaceConfirmation(const std::optional<RavuzUzov::Uuid>& profileID);
    // "Let's race!": the sheet closes once the race is open, else stays with the model's word.
    Q_INVOKABLE void confirmRaceReview();
    // The second button and Escape: back to the preview after a setup change; the sheet closes.
    Q_INVOKABLE void cancelRaceReview();
    // The result screen went away: once the route is no longer the result, its pending cues
    // and one-shot events (level up, season start, roll-ups, opened slot) are cleared.
    Q_INVOKABLE void leaveRaceResult();

    // --- Derived values ----------------------------------------------------------------------
    bool showsProfileContent() const;
    bool saveChoicePending() const;
    bool largerText() const;
    // "title3" with larger text, "body" otherwise.
    QString baseTextStyle() const;
    // The full-window race screen instead of the frame: the profile content is shown on the
    // race route, no save choice waits and a race or postcard of the current racer plays.
    bool showsRaceScreen() const;
    RacerRacePlayback* racePlayback() const;
    QString raceCourseName() const;
    QString raceVehicleID() const;
    bool racerReducedMotion() const;
    bool hasRacer() const;
    double racerCoinUnits() const;
    double racerChargeUnits() const;
    double racerCompletedWins() const;
    bool hasCapturedRace() const;
    QString routeText() const;
    QString loadStateText() const;
    QString loadFailureText() const;

    // --- Alerts ------------------------------------------------------------------------------
    // The model's error while no sheet is open (an error under a sheet waits), else "".
    QString errorAlert() const;
    QString noticeAlert() const;
    QString modelError() const;
    Q_INVOKABLE void acknowledgeError();
    Q_INVOKABLE void acknowledgeNotice();

    // --- Grown-ups ---------------------------------------------------------------------------
    const std::optional<RacerGrownUps>& grownUps() const { return grownUps_; }
    const std::optional<RacerAdultPage>& grownUpsPage() const { return grownUpsPage_; }
    bool grownUpsPresent() const { return grownUps_.has_value(); }
    QString grownUpsPageText() const;

    // The one way the window issues an application-scope grant. While the open visit's token
    // still holds it is handed on at once; otherwise the grown-up question opens and the
    // grant is issued once it is answered. `cancelled` runs when the question is cancelled
    // (by the grown-up, a visit's end or another request replacing it).
    void requestGrownUpGrant(std::function<void(const RacerStorage::AdultGrant&)> granted,
                             std::function<void()> cancelled = {});

    // Opens the grown-ups area on a page ("" for the page list), behind the question.
    Q_INVOKABLE void presentGrownUps(const QString& page);
    void presentGrownUps(std::optional<RacerAdultPage> page);
    // Closes the grown-ups area and revokes every grant.
    Q_INVOKABLE void dismissGrownUps();
    // The top bar's back button on a grown-up page: the area shows its page list again; the
    // visit and its token stay.
    Q_INVOKABLE void closeGrownUpsPage();
    // A page card, the area's own back button ("" for the page list) and the saved-data page's
    // way to the send page: shows the page of that raw value while the visit's token holds;
    // otherwise, or for an unknown value, nothing changes.
    Q_INVOKABLE void showGrownUpsPage(const QString& page);
    // Hands a new grown-ups area view's presenter the area's model, this visit's grant and the
    // current racer, or a new send page's presenter the files model, this visit's grant and
    // the window's file-chooser count; without a visit the presenter stays unbound.
    Q_INVOKABLE void bindGrownUps(QObject* presenter);
    // The profile chooser's "New profile": the create sheet behind the question.
    Q_INVOKABLE void openCreateProfile();

    // The grown-up pages open and close a file chooser around export and import.
    Q_INVOKABLE void beginFileChooser() { visit_.beginFileChooser(); }
    // The last chooser closing while the window is away has the visit's end looked for.
    Q_INVOKABLE void endFileChooser();
    const GrownUpVisit& visit() const { return visit_; }

    bool challengeOpen() const { return challenge_.isOpen(); }
    QString challengeQuestion() const;
    bool challengeWrong() const { return challenge_.lastAnswerWrong(); }
    // The typed answer; true when it was right (the grant was issued).
    Q_INVOKABLE bool submitChallenge(const QString& answer);
    // Cancel or Escape: no grant.
    Q_INVOKABLE void cancelChallenge();
    const GrownUpChallenge& challenge() const { return challenge_; }

    // --- Emergency recovery --------------------------------------------------------------------
    bool confirmEmergencyRecovery() const { return confirmEmergencyRecovery_; }
    Q_INVOKABLE void askEmergencyRecovery();
    // "Recover local backup": the question closes, then the grown-up question, then recovery.
    Q_INVOKABLE void confirmRecovery();
    Q_INVOKABLE void cancelRecovery();

    // --- Reactions -----------------------------------------------------------------------------
    // Compares every observed value with the one seen last and runs the reactions; runs on
    // its own on the event loop after model changes. Tests call it to see changes at once.
    void applyChanges();

signals:
    void windowSizeChanged();
    void sheetChanged();
    void sheetLayoutChanged();
    void derivedChanged();
    void alertsChanged();
    void grownUpsChanged();
    void confirmEmergencyRecoveryChanged();
    void challengeChanged();
    void saveChoiceChanged();

private:
    struct Seen {
        std::optional<RavuzUzov::Uuid> profileID;
        std::optional<RacerStorage::ProfileSettings> settings;
        bool saveChoice = false;
        bool showsProfileContent = false;
        bool garageConfirmation = false;
        std::optional<RacerAdultPage> grownUpsRequest;
        RacerRoute route = RacerRoute::home;
    };

    Seen observe() const;
    void scheduleChanges();
    void modelChanged();
    void reactToScenePhase(ScenePhase phase);
    void reactToProfile();
    void reactToRoute(RacerRoute oldRoute, RacerRoute newRoute);
    void checkGrownUpsOnAdultRoute();
    void presentIncomingFile();
    void bindSendPage(SendPagePresenter* page);
    void endVisit();
    void setGrownUps(std::optional<RacerGrownUps> token, std::optional<RacerAdultPage> page);
    void setConfirmEmergencyRecovery(bool value);
    // Lets the account reach the back end once the grown-up opened its account or support page.
    void allowServicesOnPage();
    bool tokenHolds() const;
    bool signingIn() const;
    // The account's operation; none without an account.
    std::optional<AccountActivity> accountActivity() const;
    void publishEnvironment();

    RacerShellModel& model_;
    GrownUpChallenge challenge_;
    std::function<void()> challengeCancelled_;
    GrownUpVisit visit_;
    std::optional<RacerSheet> sheet_;
    std::optional<RacerGrownUps> grownUps_;
    std::optional<RacerAdultPage> grownUpsPage_;
    bool confirmEmergencyRecovery_ = false;
    std::optional<ScenePhase> scenePhase_;
    // While keyring work or a chooser keeps a visit the window left, its end is looked for: a
    // window still not active a while after the work ended or the last chooser closed (the
    // keyring's question or the chooser goes and the focus comes back) has no grown-up at it
    // any more.
    QTimer awayWatch_;
    int idleAwayLooks_ = 0;
    void startAwayWatch();
    void watchAway();
    double windowWidth_ = defaultWidth;
    double windowHeight_ = defaultHeight;
    Seen seen_;
    bool changesScheduled_ = false;
    QPointer<QQuickWindow> window_;
    QPointer<QObject> saveChoice_;
    // The hooks for events from outside: opened racer files and support requests.
    RacerOpensFiles opensFiles_;
    RacerTakesSupportRequests takesSupportRequests_;
};

}  // namespace RacerUI
