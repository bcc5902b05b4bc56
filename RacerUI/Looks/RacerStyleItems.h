#pragma once
// The QML items that draw the racer's style: each takes its cosmetic (a CosmeticDefinition in
// a QVariant; anything else draws nothing) and a size, is `size` square, takes no hits and is
// a decoration the container announces.

#include <optional>

#include <QQuickPaintedItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "RavuzUzov/Catalogue/CosmeticDefinition.h"

namespace RacerUI {

class RacerStyleItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QVariant item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(double size READ size WRITE setSize NOTIFY sizeChanged)

public:
    explicit RacerStyleItem(QQuickItem* parent = nullptr);
    QVariant item() const { return item_; }
    void setItem(const QVariant& item);
    double size() const { return size_; }
    void setSize(double size);

signals:
    void itemChanged();
    void sizeChanged();

protected:
    const std::optional<RavuzUzov::CosmeticDefinition>& cosmetic() const { return cosmetic_; }

private:
    QVariant item_;
    std::optional<RavuzUzov::CosmeticDefinition> cosmetic_;
    double size_ = 0;
};

// The frame cosmetic's ring around the avatar.
class RacerFrameRing : public RacerStyleItem {
    Q_OBJECT
    QML_ELEMENT

public:
    using RacerStyleItem::RacerStyleItem;
    void paint(QPainter* painter) override;
};

// The badge cosmetic's pin on the avatar.
class RacerBadgePin : public RacerStyleItem {
    Q_OBJECT
    QML_ELEMENT

public:
    using RacerStyleItem::RacerStyleItem;
    void paint(QPainter* painter) override;
};

}  // namespace RacerUI
