#pragma once
// The QML items that draw the racer's style. Each takes its cosmetic (a CosmeticDefinition in
// a QVariant; anything else is no cosmetic), takes no hits and is a decoration the container
// announces.

#include <optional>

#include <QQuickPaintedItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "RavuzUzov/Catalogue/CosmeticDefinition.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

class RacerCosmeticItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QVariant item READ item WRITE setItem NOTIFY itemChanged)

public:
    explicit RacerCosmeticItem(QQuickItem* parent = nullptr);
    QVariant item() const { return item_; }
    void setItem(const QVariant& item);

signals:
    void itemChanged();

protected:
    const std::optional<RavuzUzov::CosmeticDefinition>& cosmetic() const { return cosmetic_; }
    virtual void cosmeticChanged() {}

private:
    QVariant item_;
    std::optional<RavuzUzov::CosmeticDefinition> cosmetic_;
};

// A piece `size` points square.
class RacerStyleItem : public RacerCosmeticItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(double size READ size WRITE setSize NOTIFY sizeChanged)

public:
    explicit RacerStyleItem(QQuickItem* parent = nullptr);
    double size() const { return size_; }
    void setSize(double size);

signals:
    void sizeChanged();

private:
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

// Any cosmetic shown small by its slot, in the edition's colours where they differ (plates).
class RacerStyleSwatch : public RacerStyleItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY themeChanged)

public:
    using RacerStyleItem::RacerStyleItem;
    QString theme() const { return theme_; }
    void setTheme(const QString& theme);
    void paint(QPainter* painter) override;

signals:
    void themeChanged();

private:
    QString theme_ = QStringLiteral("street");
};

// The cabinet look's back wall over the whole item (nothing without a cabinet cosmetic),
// clipped to a rounded rectangle of `cornerRadius` (0: square corners).
class RacerCabinetWall : public RacerCosmeticItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)

public:
    using RacerCosmeticItem::RacerCosmeticItem;
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    void paint(QPainter* painter) override;

signals:
    void cornerRadiusChanged();

private:
    double cornerRadius_ = 0;
};

// One shelf board as wide as the item, for the cabinet look or for none: its implicit height
// is the board's (9 with the look's shading and a shadow, 6 plain). The shadow falls outside
// the board, so it is drawn by a layer behind it.
class RacerCabinetShelf : public RacerCosmeticItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shadowed READ shadowed NOTIFY itemChanged)

public:
    explicit RacerCabinetShelf(QQuickItem* parent = nullptr);
    bool shadowed() const;
    void paint(QPainter* painter) override;

protected:
    void cosmeticChanged() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void placeShadow();
    QQuickPaintedItem* shadow_ = nullptr;
};

}  // namespace RacerUI
