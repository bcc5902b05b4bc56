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
#include <QVariantList>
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
    // "standIn" (a page still on its way), "saves", "catalogue", "ourAppsUnavailable",
    // "support", "diagnostics", "nothing", "supportUnavailable".
    Q_PROPERTY(QString pageContent READ pageContent NOTIFY changed)
    Q_PROPERTY(QString unavailableText READ unavailableText NOTIFY changed)
    Q_PROPERTY(bool showsDelete READ showsDelete NOTIFY changed)
    Q_PROPERTY(QString deleteTitle READ deleteTitle NOTIFY changed)
    Q_PROPERTY(bool confirmDelete READ confirmDelete NOTIFY confirmationsChanged)
    Q_PROPERTY(bool confirmRecovery READ confirmRecovery NOTIFY confirmationsChanged)

public:
    explicit AdultSettingsPresenter(QObject* parent = nullptr);

    // The area's model, the visit's grant and the racer the area is for (none without one).
    void bind(GrownUpsModel* model, std::optional<RacerStorage::AdultGrant> grant,
              std::optional<RavuzUzov::Uuid> profileID);
    const std::optional<RacerStorage::AdultGrant>& grant() const { return grant_; }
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
    QString unavailableText() const;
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

signals:
    void changed();
    void confirmationsChanged();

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
