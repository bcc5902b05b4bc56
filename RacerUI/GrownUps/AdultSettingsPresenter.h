#pragma once
// The Grown-ups area as one area view sees it: the page list or the frame of the open page,
// the saved-data page's choices, the two questions that page raises, and the copies of the
// racer's settings that the pages edit, filled once from the racer when the view first shows.
//
// The window binds each new presenter in C++ (RacerRoot.bindGrownUps) to the area's model,
// the visit's grant and the racer the area was opened for; the grant never reaches QML. An
// unbound presenter shows the list for no racer and changes nothing.

#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "RacerStorage/Session/AdultAccessController.h"
#include "RacerUI/GrownUps/AdultSettings.h"
#include "RacerUI/GrownUps/GrownUpsModel.h"

namespace RacerUI {

class AdultSettingsPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Inputs: the open page's raw value ("" for the list), and whether the support screen may
    // be built now.
    Q_PROPERTY(QString page READ page WRITE setPage NOTIFY changed)
    Q_PROPERTY(bool showsSupportScreen READ showsSupportScreen WRITE setShowsSupportScreen NOTIFY changed)

    Q_PROPERTY(bool bound READ bound NOTIFY changed)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString listLine READ listLine NOTIFY changed)
    // The list's sync attention card, and the saved-data page's sync cards.
    Q_PROPERTY(bool hasSync READ hasSync NOTIFY changed)
    // Maps of page (raw value), title, subtitle, symbol and identifier, in list order.
    Q_PROPERTY(QVariantList pages READ pages NOTIFY changed)
    Q_PROPERTY(bool showsPage READ showsPage NOTIFY changed)
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY changed)
    Q_PROPERTY(QString pageSubtitle READ pageSubtitle NOTIFY changed)
    // "profile", "preferences", "math", "progress", "account", "send", "saves", "catalogue",
    // "ourAppsUnavailable", "support", "diagnostics", "nothing", "supportUnavailable".
    Q_PROPERTY(QString pageContent READ pageContent NOTIFY changed)
    Q_PROPERTY(QString unavailableText READ unavailableText NOTIFY changed)
    // The Our Apps page: the catalogue model (null without one) and the edition's bundle
    // identifier.
    Q_PROPERTY(QObject* ourAppsModel READ ourAppsModel NOTIFY changed)
    Q_PROPERTY(QString ourAppsBundleID READ ourAppsBundleID NOTIFY changed)
    // The Support page's models for its screens (none where they do not exist).
    Q_PROPERTY(QObject* supportModel READ supportModel NOTIFY changed)
    Q_PROPERTY(QObject* diagnosticsModel READ diagnosticsModel NOTIFY changed)
    Q_PROPERTY(QObject* supportRequests READ supportRequests NOTIFY changed)
    Q_PROPERTY(bool showsDelete READ showsDelete NOTIFY changed)
    Q_PROPERTY(QString deleteTitle READ deleteTitle NOTIFY changed)
    Q_PROPERTY(bool confirmDelete READ confirmDelete NOTIFY confirmationsChanged)
    Q_PROPERTY(bool confirmRecovery READ confirmRecovery NOTIFY confirmationsChanged)

    // --- Name and symbol -------------------------------------------------------------------
    Q_PROPERTY(QString theme READ themeText NOTIFY changed)
    Q_PROPERTY(bool hasRacer READ showsDelete NOTIFY changed)
    Q_PROPERTY(QString racerName READ racerName NOTIFY changed)
    Q_PROPERTY(QString racerAvatar READ racerAvatar NOTIFY changed)
    // What this computer's record says, read afresh each time.
    Q_PROPERTY(bool namePlateShown READ namePlateShown NOTIFY changed)
    Q_PROPERTY(QString namePlateLabel READ namePlateLabel NOTIFY changed)
    Q_PROPERTY(QString namePlateNote READ namePlateNote NOTIFY changed)
    // --- Sound and accessibility -------------------------------------------------------------
    // Maps of key, label and identifier, in the page's order; `preferences` maps each key to
    // its switch in the copy being edited.
    Q_PROPERTY(QVariantList preferenceSwitches READ preferenceSwitches CONSTANT)
    Q_PROPERTY(QVariantMap preferences READ preferences NOTIFY editChanged)
    Q_PROPERTY(QString preferencesNote READ preferencesNote NOTIFY changed)
    // --- Math and effort -----------------------------------------------------------------------
    // The age band's position, the bands' labels, the multiplier in quarter units and its label.
    Q_PROPERTY(int age READ age WRITE setAge NOTIFY editChanged)
    Q_PROPERTY(QStringList ageLabels READ ageLabels CONSTANT)
    Q_PROPERTY(int effort READ effort WRITE setEffort NOTIFY editChanged)
    Q_PROPERTY(QString effortLabel READ effortLabel NOTIFY editChanged)
    Q_PROPERTY(QString meterAnswers READ meterAnswers NOTIFY editChanged)
    // Maps of title and toggles (maps of identifier, title and label), one per operation;
    // `limits` maps each toggle's identifier to whether it is on in the copy being edited.
    Q_PROPERTY(QVariantList limitGroups READ limitGroups CONSTANT)
    Q_PROPERTY(QVariantMap limits READ limits NOTIFY editChanged)
    Q_PROPERTY(bool allowedEmpty READ allowedEmpty NOTIFY editChanged)

public:
    explicit AdultSettingsPresenter(QObject* parent = nullptr);

    // The area's model, the visit's grant and the racer the area is for (none without one).
    void bind(GrownUpsModel* model, std::optional<RacerStorage::AdultGrant> grant,
              std::optional<RavuzUzov::Uuid> profileID);
    const std::optional<RacerStorage::AdultGrant>& grant() const { return grant_; }
    GrownUpsModel* model() const { return model_; }
    const std::optional<RavuzUzov::Uuid>& profileID() const { return profileID_; }

    QString page() const;
    void setPage(const QString& raw);
    std::optional<RacerAdultPage> openPage() const { return page_; }
    bool showsSupportScreen() const { return showsSupportScreen_; }
    void setShowsSupportScreen(bool value);

    bool bound() const { return model_ != nullptr; }
    QString title() const { return QString::fromUtf8(adultAreaTitle.data(), adultAreaTitle.size()); }
    QString listLine() const;
    bool hasSync() const { return facts().hasSync; }
    QVariantList pages() const;
    bool showsPage() const { return page_.has_value(); }
    QString pageTitle() const;
    QString pageSubtitle() const;
    QString pageContent() const;
    QObject* supportModel() const;
    QObject* diagnosticsModel() const;
    QObject* supportRequests() const;
    QString unavailableText() const;
    QObject* ourAppsModel() const;
    QString ourAppsBundleID() const;
    bool showsDelete() const { return facts().hasRacer; }
    QString deleteTitle() const;

    // The copies the pages edit.
    const AdultEditState& editState() const { return edit_; }

    // The area came on screen: the first time, the copies are filled from the racer.
    Q_INVOKABLE void appeared();

    bool confirmDelete() const { return confirmDelete_; }
    bool confirmRecovery() const { return confirmRecovery_; }
    // "Delete this profile" and "Recover local backup" raise their questions; closing one by
    // any of its buttons lowers it.
    Q_INVOKABLE void askDelete();
    Q_INVOKABLE void askRecovery();
    Q_INVOKABLE void cancelDelete();
    Q_INVOKABLE void cancelRecovery();
    // "Delete": the racer the area is for, with the visit's grant.
    Q_INVOKABLE void deleteProfile();
    // The question's "Recover local backup": the last local backup, with the visit's grant.
    Q_INVOKABLE void recoverLocalBackup();

    // --- Name and symbol (AdultSettingsPages.cpp) ------------------------------------------------
    RavuzUzov::RacerTheme theme() const;
    QString themeText() const;
    QString racerName() const;
    QString racerAvatar() const;
    bool namePlateShown() const;
    QString namePlateLabel() const;
    QString namePlateNote() const;
    // Writes this computer's record at once: hidden is the opposite of shown.
    Q_INVOKABLE void setNamePlateShown(bool shown);

    // --- Sound and accessibility -------------------------------------------------------------------
    QVariantList preferenceSwitches() const;
    QVariantMap preferences() const;
    QString preferencesNote() const;
    // A switch of the copy ("sound", "music", "effects", "reducedMotion", "spoken", "largerText").
    Q_INVOKABLE void setPreference(const QString& key, bool on);
    // Stores the six switches for the racer; the notice says so when nothing failed.
    Q_INVOKABLE void savePreferences();

    // --- Math and effort -----------------------------------------------------------------------------
    int age() const;
    void setAge(int position);
    QStringList ageLabels() const;
    int effort() const { return static_cast<int>(edit_.effort); }
    void setEffort(int value);
    QString effortLabel() const;
    QString meterAnswers() const;
    QVariantList limitGroups() const;
    QVariantMap limits() const;
    bool allowedEmpty() const { return edit_.allowed.empty(); }
    // The age band's starting multiplier; nothing else changes.
    Q_INVOKABLE void useAgeDefault();
    // A toggle of the copy by its identifier ("limits.addition.easy").
    Q_INVOKABLE void setLimit(const QString& identifier, bool on);
    // Nothing while nothing is allowed; the range guard; then the racer's age band, multiplier
    // and choices with the visit's grant, and the notice when nothing failed.
    Q_INVOKABLE void saveRestrictions();

signals:
    void changed();
    void confirmationsChanged();
    // The copies being edited changed.
    void editChanged();

private:
    AdultAreaFacts facts() const;
    void setConfirmations(bool deleting, bool recovering);

    QPointer<GrownUpsModel> model_;
    std::optional<RacerStorage::AdultGrant> grant_;
    std::optional<RavuzUzov::Uuid> profileID_;
    std::optional<RacerAdultPage> page_;
    bool showsSupportScreen_ = false;
    bool loaded_ = false;
    AdultEditState edit_;
    bool confirmDelete_ = false;
    bool confirmRecovery_ = false;
    QMetaObject::Connection surroundings_;
};

}  // namespace RacerUI
