#pragma once
// The kept backups card of the grown-ups' saved-data page: racer by racer, the saves sync kept
// as backups, each with a Restore that asks first. It decides every text, identifier and flag,
// holds the restore waiting for confirmation and the note of the last outcome (both live as
// long as the card), and runs the restore with the visit's grant.

#include <optional>
#include <vector>

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimeZone>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "RacerStorage/Session/AdultAccessController.h"
#include "RacerUI/RacerSyncViews/SyncViewsModel.h"
#include "RacerUI/RacerSyncWords/RacerSyncLine.h"

namespace RacerUI::RacerSyncViews {

// One racer with kept backups.
struct KeptBackupsEntry {
    RavuzUzov::Uuid profileID;
    QString name;  // the racer's, its current save's, its first backup's, or "Profile"
    std::optional<RacerStorage::RacerSaveSummary> current;
    std::vector<RacerStorage::RacerKeptBackup> backups;
    bool needsChoice = false;
};

// The entries in name order (numbers by value, case ignored, in the locale's collation).
std::vector<KeptBackupsEntry> keptBackupsEntries(const SyncViewsHost& host, const QLocale& locale = QLocale());

class KeptBackupsCardPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString heading READ heading CONSTANT)
    Q_PROPERTY(QString explanation READ explanation CONSTANT)
    Q_PROPERTY(QString theme READ theme NOTIFY changed)
    Q_PROPERTY(bool showsNote READ showsNote NOTIFY changed)
    Q_PROPERTY(QVariantMap note READ noteMap NOTIFY changed)
    // Per racer {key, heading, headingIdentifier, choiceLine ("" when none), backups: [{key,
    // symbol, from, saved, totals, totalsIdentifier, restoreEnabled, restoreAccessibleName,
    // restoreIdentifier}]}.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    Q_PROPERTY(bool confirming READ confirming NOTIFY changed)
    Q_PROPERTY(QString alertTitle READ alertTitle NOTIFY changed)
    Q_PROPERTY(QString alertMessage READ alertMessage NOTIFY changed)

public:
    explicit KeptBackupsCardPresenter(QObject* parent = nullptr);

    // The window hands each new card the shell's sync side and the visit's grant.
    void bind(SyncViewsModel* model, std::optional<RacerStorage::AdultGrant> grant);
    void setLocale(QLocale locale, QTimeZone zone);

    bool shown() const { return !entries_.empty(); }
    static QString heading();
    static QString explanation();
    QString theme() const;
    const std::vector<KeptBackupsEntry>& entries() const { return entries_; }
    const std::optional<RacerSyncLine>& note() const { return note_; }
    bool showsNote() const { return note_.has_value(); }
    QVariantMap noteMap() const { return note_ ? syncLineMap(*note_) : QVariantMap{}; }
    QVariantList sections() const;
    bool confirming() const { return restoring_.has_value(); }
    QString alertTitle() const;
    QString alertMessage() const;

    // A row's Restore: asks about that backup (nothing while its button is disabled).
    Q_INVOKABLE void askRestore(int section, int backup);
    // The question's buttons; both close it.
    Q_INVOKABLE void confirmRestore();
    Q_INVOKABLE void cancelRestore();

signals:
    void changed();

private:
    struct Pending {
        KeptBackupsEntry entry;
        RacerStorage::RacerKeptBackup backup;
    };
    static bool restoreEnabled(const KeptBackupsEntry& entry);
    static bool isDeletion(const KeptBackupsEntry& entry) { return entry.current && entry.current->isDeleted; }
    void refresh();

    QPointer<SyncViewsModel> model_;
    QMetaObject::Connection modelChanged_;
    std::optional<RacerStorage::AdultGrant> grant_;
    QLocale locale_;
    QTimeZone zone_ = QTimeZone::systemTimeZone();
    std::vector<KeptBackupsEntry> entries_;
    std::optional<Pending> restoring_;
    std::optional<RacerSyncLine> note_;
};

}  // namespace RacerUI::RacerSyncViews
