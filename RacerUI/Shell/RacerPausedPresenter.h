#pragma once
// The paused card, its screen and the "Ask a grown-up" button as QML sees them: it reads the
// current racer's competing saves from the shell model's sync controller, follows the model's
// changes, and hands out plain maps that the views only lay out. Its one action opens the
// Grown-ups area, where the grown-up question comes first. Main thread only.
//
// - card: symbols (maps: name, joiner, size), title, message, stacked, spacing, padding,
//   titleBase, messageBase, theme ("street" | "space"), identifier, titleIdentifier,
//   messageIdentifier.
// - hero: title, symbol, hint, identifier.

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

Q_MOC_INCLUDE("RacerUI/Shell/RacerShellModel.h")

namespace RacerUI {

class RacerShellModel;

class RacerPausedPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RacerUI::RacerShellModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY compactChanged)
    Q_PROPERTY(QVariantMap card READ card NOTIFY cardChanged)
    Q_PROPERTY(QVariantMap hero READ hero CONSTANT)

public:
    explicit RacerPausedPresenter(QObject* parent = nullptr);

    RacerShellModel* model() const { return model_; }
    void setModel(RacerShellModel* model);
    bool compact() const { return compact_; }
    void setCompact(bool compact);

    QVariantMap card() const { return card_; }
    QVariantMap hero() const;

    // Opens the Grown-ups area, unless it is already the route.
    Q_INVOKABLE void askGrownUp();

signals:
    void modelChanged();
    void compactChanged();
    void cardChanged();

private:
    void update();

    QPointer<RacerShellModel> model_;
    bool compact_ = false;
    QVariantMap card_;
    QList<QMetaObject::Connection> connections_;
};

}  // namespace RacerUI
