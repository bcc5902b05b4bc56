#pragma once
// What needs a grown-up first on the sync pages: the shell's sync notice after a finished
// action, the controller's notice after an account move (each with an OK that dismisses it),
// and one highlighted card for every racer whose saves wait for a choice, in the racers' order,
// whose "Compare and choose" opens the save choice for that racer. Every text, identifier and
// list is decided here, afresh whenever the racers, the controller or the notice change.

#include <optional>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/RacerSyncViews/SyncViewsModel.h"
#include "RacerUI/RacerSyncWords/RacerSyncLine.h"

namespace RacerUI::RacerSyncViews {

// One racer waiting for a save choice; keyed by its id, named for accessibility by its name.
struct AttentionChoice {
    RavuzUzov::Uuid id;
    QString name;
    RacerSyncLine line;
    QString rowIdentifier;     // "sync.choice.<name>"
    QString buttonIdentifier;  // "sync.choose.<name>"
    QString buttonAccessibleName;
};

struct AttentionView {
    std::optional<RacerSyncLine> syncNotice;
    std::optional<RacerSyncLine> accountNotice;
    std::vector<AttentionChoice> choices;
};

AttentionView attentionView(const SyncViewsHost& host);

class SyncAttentionPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(bool showsSyncNotice READ showsSyncNotice NOTIFY changed)
    Q_PROPERTY(QVariantMap syncNoticeLine READ syncNoticeLine NOTIFY changed)
    Q_PROPERTY(bool showsAccountNotice READ showsAccountNotice NOTIFY changed)
    Q_PROPERTY(QVariantMap accountNoticeLine READ accountNoticeLine NOTIFY changed)
    Q_PROPERTY(QString okText READ okText CONSTANT)
    Q_PROPERTY(QString okAccessibleName READ okAccessibleName CONSTANT)
    Q_PROPERTY(QString chooseText READ chooseText CONSTANT)
    // {key, profileID, line, rowIdentifier, buttonIdentifier, buttonAccessibleName} per racer.
    Q_PROPERTY(QVariantList choices READ choices NOTIFY changed)

public:
    explicit SyncAttentionPresenter(QObject* parent = nullptr);

    void bind(SyncViewsModel* model);
    SyncViewsModel* model() const { return model_; }

    // The two OK buttons.
    Q_INVOKABLE void dismissSyncNotice();
    Q_INVOKABLE void dismissAccountNotice();

    // The page places the card only with a sync controller.
    bool shown() const { return model_ && model_->host().hasSync(); }
    const AttentionView& view() const { return view_; }
    bool showsSyncNotice() const { return view_.syncNotice.has_value(); }
    QVariantMap syncNoticeLine() const;
    bool showsAccountNotice() const { return view_.accountNotice.has_value(); }
    QVariantMap accountNoticeLine() const;
    static QString okText() { return QStringLiteral("OK"); }
    static QString okAccessibleName() { return QStringLiteral("OK, dismiss this message"); }
    static QString chooseText() { return QStringLiteral("Compare and choose"); }
    QVariantList choices() const;

signals:
    void changed();

private:
    void refresh();

    QPointer<SyncViewsModel> model_;
    QMetaObject::Connection modelChanged_;
    AttentionView view_;
};

}  // namespace RacerUI::RacerSyncViews
