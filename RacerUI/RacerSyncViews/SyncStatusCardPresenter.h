#pragma once
// The sync status card of the grown-ups' saved-data page: the heading, the overall status
// (its relative time kept fresh by the view's 30-second tick, which hands the presenter the
// time), "Sync now", one row for each racer whose sync state needs saying and the line about
// racers waiting for a newer version of the game. Every text, identifier and flag is decided
// here, afresh whenever the racers, the controller or the tick change.

#include <optional>
#include <vector>

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/RacerSyncViews/SyncViewsModel.h"
#include "RacerUI/RacerSyncWords/RacerSyncLine.h"
#include "RavuzUzov/Base/Timestamp.h"

namespace RacerUI::RacerSyncViews {

// One racer's row; keyed by the racer's id, named for accessibility by its name (two racers of
// one name share the identifier).
struct StatusCardRow {
    RavuzUzov::Uuid id;
    QString name;
    RacerSyncLine line;
    QString identifier;  // "sync.profile.<name>"
};

struct StatusCardView {
    RacerSyncLine status;
    bool syncNowEnabled = true;
    std::vector<StatusCardRow> rows;
    std::optional<RacerSyncLine> updateLine;
};

// The card for the host's state at `now`.
StatusCardView statusCardView(const SyncViewsHost& host, RavuzUzov::Timestamp now, const QLocale& locale = QLocale());

class SyncStatusCardPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString heading READ heading CONSTANT)
    Q_PROPERTY(QString headingSymbol READ headingSymbol CONSTANT)
    Q_PROPERTY(QVariantMap statusLine READ statusLine NOTIFY changed)
    Q_PROPERTY(QString syncNowText READ syncNowText CONSTANT)
    Q_PROPERTY(QString syncNowSymbol READ syncNowSymbol CONSTANT)
    Q_PROPERTY(bool syncNowEnabled READ syncNowEnabled NOTIFY changed)
    Q_PROPERTY(QString explanation READ explanation CONSTANT)
    // {key, identifier, line} per racer row, in the racers' order.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool showsUpdateLine READ showsUpdateLine NOTIFY changed)
    Q_PROPERTY(QVariantMap updateLine READ updateLine NOTIFY changed)

public:
    explicit SyncStatusCardPresenter(QObject* parent = nullptr);

    // The window hands each new card the shell's sync side.
    void bind(SyncViewsModel* model);
    SyncViewsModel* model() const { return model_; }

    // The view's tick, or a test's time, as milliseconds since the Unix epoch.
    Q_INVOKABLE void tick(double unixMilliseconds);
    void setNow(RavuzUzov::Timestamp now);
    // "Sync now": starts sending every save again without waiting for it.
    Q_INVOKABLE void syncNow();

    bool shown() const;
    static QString heading();
    static QString headingSymbol() { return QStringLiteral("icloud"); }
    static QString syncNowText() { return QStringLiteral("Sync now"); }
    static QString syncNowSymbol() { return QStringLiteral("arrow.triangle.2.circlepath"); }
    static QString explanation();
    const StatusCardView& view() const { return view_; }
    QVariantMap statusLine() const { return syncLineMap(view_.status); }
    bool syncNowEnabled() const { return view_.syncNowEnabled; }
    QVariantList rows() const;
    bool showsUpdateLine() const { return view_.updateLine.has_value(); }
    QVariantMap updateLine() const;

signals:
    void changed();

private:
    void refresh();

    QPointer<SyncViewsModel> model_;
    QMetaObject::Connection modelChanged_;
    RavuzUzov::Timestamp now_;
    StatusCardView view_;
};

}  // namespace RacerUI::RacerSyncViews
