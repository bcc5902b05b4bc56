#pragma once
// An invisible item that reports the window it is placed in: `anchor` becomes the new window
// whenever the item enters one or moves to another, and null when it leaves its window. A
// host places it anywhere in its scene to learn the window the browser sign-in is anchored
// at. An item never placed leaves `anchor` as it was given.

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

namespace OrreryUI {

class PresentationAnchorReader : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow* anchor READ anchor WRITE setAnchor NOTIFY anchorChanged)

public:
    explicit PresentationAnchorReader(QQuickItem* parent = nullptr);

    QQuickWindow* anchor() const { return anchor_; }
    void setAnchor(QQuickWindow* anchor);

Q_SIGNALS:
    void anchorChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    QPointer<QQuickWindow> anchor_;
};

}  // namespace OrreryUI
