#pragma once
// The shell's screens as QML sees them: the top bar and its overlays, the frame and route
// switch, the intro and the profile chooser. It reads the shell model and the desktop
// settings, takes the window's own state (width, sheet, grown-up page and token, recovery
// question) as properties, and hands out plain maps that the QML only lays out. Its actions
// change the model; those that belong to the window (the grown-up gate, the create sheet,
// the recovery question, the grown-up page, the race heroes' buttons and the result's
// leaving) are asked of the root view through signals.
//
// Maps, rebuilt whenever an input changes (and only then notified):
// - chrome: compact, iconOnly, edgeInset, barSpacing, barPadding, leading ("backButton",
//   "nothing", "editionIcon"), editionIcon, showsTitle, backLabel, showsProfilesButton,
//   profilesLabel, profilesName, profileAvatar, profileFrame, profileBadge, profileHelmet,
//   profileOutfit (the racer's cosmetics, a try-on included; nothing for none),
//   showsBackupBanner, backupText,
//   showsStickerPeel, stickerPeelCalm, hero ("" for none, "paused", "home", "garage",
//   "preview", "result", "trophies", "intro"), offersSavedRace, theme.
// - frame: contentArea ("practice", "supportPage", "scrollColumn"), loadScreen ("loading",
//   "recovery", "intro", "chooser", "route"), routeScreen ("paused", "home", "practice",
//   "garage", "preview", "raceWaiting", "result", "trophies", "adult", "stickers"),
//   showsAdultArea, showsSupportPage, practiceInputEnabled, scrollIdentity,
//   practiceIdentity, adultIdentity, backdrop (its ID, "" for none), backdropItem (its
//   CosmeticDefinition, nothing for none), failure, grownUpsPage (raw
//   value, "" for the page list), racerName.
// - chooser: showsWelcome, welcomeText, tiles (maps: id, name, avatar, identifier,
//   pausedIdentifier, line, paused, and the racer's own frame, badge, helmet and outfit).
// - introSteps: maps of step, title, body.

#include "RacerUI/Shell/ShellState.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("RacerUI/Shell/RacerShellModel.h")

namespace RacerUI {

class RacerShellModel;

class RacerShellScreens : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RacerUI::RacerShellModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY inputsChanged)
    Q_PROPERTY(bool sheetShown READ sheetShown WRITE setSheetShown NOTIFY inputsChanged)
    Q_PROPERTY(QString grownUpsPage READ grownUpsPage WRITE setGrownUpsPage NOTIFY inputsChanged)
    Q_PROPERTY(bool hasGrownUps READ hasGrownUps WRITE setHasGrownUps NOTIFY inputsChanged)
    Q_PROPERTY(bool confirmEmergencyRecovery READ confirmEmergencyRecovery WRITE setConfirmEmergencyRecovery NOTIFY
                   inputsChanged)
    Q_PROPERTY(bool grownUpQuestionShown READ grownUpQuestionShown WRITE setGrownUpQuestionShown NOTIFY inputsChanged)
    Q_PROPERTY(QVariantMap chrome READ chrome NOTIFY chromeChanged)
    Q_PROPERTY(QVariantMap frame READ frame NOTIFY frameChanged)
    Q_PROPERTY(QVariantMap chooser READ chooser NOTIFY chooserChanged)
    Q_PROPERTY(QVariantList introSteps READ introSteps NOTIFY chromeChanged)

public:
    explicit RacerShellScreens(QObject* parent = nullptr);

    RacerShellModel* model() const { return model_; }
    void setModel(RacerShellModel* model);

    double width() const { return window_.width; }
    void setWidth(double width);
    bool sheetShown() const { return window_.sheetShown; }
    void setSheetShown(bool shown);
    QString grownUpsPage() const;
    // A raw page value, or "" for the page list; an unknown text counts as the page list.
    void setGrownUpsPage(const QString& page);
    bool hasGrownUps() const { return window_.hasGrownUps; }
    void setHasGrownUps(bool held);
    bool confirmEmergencyRecovery() const { return window_.confirmEmergencyRecovery; }
    void setConfirmEmergencyRecovery(bool asking);
    bool grownUpQuestionShown() const { return window_.grownUpQuestionShown; }
    void setGrownUpQuestionShown(bool shown);

    // The state every decision is made from, as last read.
    const ShellState& state() const { return state_; }

    QVariantMap chrome() const { return chrome_; }
    QVariantMap frame() const { return frame_; }
    QVariantMap chooser() const { return chooser_; }
    QVariantList introSteps() const { return introSteps_; }

    // Reads the model again; for values that change without a signal (the store's backup
    // warning, the sync controller's statuses).
    Q_INVOKABLE void refresh();

    // --- Actions ----------------------------------------------------------------------
    // The back button: the grown-ups page list on a grown-up page, else the launch pad
    // (the chooser without a racer).
    Q_INVOKABLE void back();
    // The Profiles button: no racer is current, the chooser shows.
    Q_INVOKABLE void showProfiles();
    // A chooser tile, by the racer's id text; an id that is no racer of the chooser is ignored.
    Q_INVOKABLE void pickProfile(const QString& id);
    Q_INVOKABLE void finishIntro();
    // Shows the route of that raw value; any other text is ignored.
    Q_INVOKABLE void showRoute(const QString& route);
    Q_INVOKABLE void retryOpening();
    Q_INVOKABLE void openGrownUps() { emit grownUpsRequested(); }
    Q_INVOKABLE void createProfile() { emit createProfileRequested(); }
    Q_INVOKABLE void askEmergencyRecovery() { emit emergencyRecoveryRequested(); }
    // A grown-up page by its raw value ("" for the page list), and the binding of a new
    // grown-ups area view's presenter to the visit, both the window's.
    Q_INVOKABLE void showGrownUpsPage(const QString& page) { emit grownUpsPageRequested(page); }
    Q_INVOKABLE void bindGrownUps(QObject* presenter) { emit grownUpsBindRequested(presenter); }
    // A grown-up page's file chooser opened or closed, which the window's visit counts.
    Q_INVOKABLE void fileChooserOpened(bool open) { emit fileChooserChanged(open); }
    // The race heroes' buttons and the result screen's leaving, which the window handles.
    Q_INVOKABLE void previewAction(const QString& action) { emit previewActionRequested(action); }
    Q_INVOKABLE void resultAction(const QString& action) { emit resultActionRequested(action); }
    Q_INVOKABLE void leaveResult() { emit resultLeft(); }

    // The state of the model's fields that the screens read, around the given window part.
    static ShellState read(const RacerShellModel& model, ShellState window);

signals:
    void modelChanged();
    void inputsChanged();
    void chromeChanged();
    void frameChanged();
    void chooserChanged();
    // Open the grown-ups area on its page list (through the grown-up gate).
    void grownUpsRequested();
    // Open the create sheet (through the grown-up gate).
    void createProfileRequested();
    // Put up the emergency-recovery question.
    void emergencyRecoveryRequested();
    // Close the open grown-up page: the area shows its page list again.
    void grownUpsPageCloseRequested();
    // Show that grown-up page ("" for the list); bind that area view's presenter to the visit.
    void grownUpsPageRequested(const QString& page);
    void grownUpsBindRequested(QObject* presenter);
    void fileChooserChanged(bool open);
    // The preview hero's action ("reviewRace", "openCapturedRace", "practice",
    // "showStarterInGarage") and the result hero's ("backHome", "settleAgain",
    // "collectTrophy", "powerUp", "raceAgain").
    void previewActionRequested(const QString& action);
    void resultActionRequested(const QString& action);
    // The result screen went away.
    void resultLeft();

private:
    void update();
    // Sets one of the window's inputs; a change is told and redraws.
    template <class Value>
    void setWindowInput(Value ShellState::*input, Value value);

    QPointer<RacerShellModel> model_;
    QList<QMetaObject::Connection> connections_;
    ShellState window_;  // only the window's part and measures are used
    ShellState state_;
    QVariantMap chrome_;
    QVariantMap frame_;
    QVariantMap chooser_;
    QVariantList introSteps_;
    bool introRead_ = false;
};

}  // namespace RacerUI
