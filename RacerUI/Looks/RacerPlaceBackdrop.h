#pragma once
// A place's backdrop behind the launch pad or the garage, or as a preview: the backdrop
// cosmetic (a CosmeticDefinition in a QVariant; anything else draws nothing) drawn over the
// item's whole size. A decoration: it takes no hits.

#include <optional>

#include <QQuickPaintedItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "RavuzUzov/Catalogue/CosmeticDefinition.h"

namespace RacerUI {

class RacerPlaceBackdrop : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant item READ item WRITE setItem NOTIFY itemChanged)

public:
    explicit RacerPlaceBackdrop(QQuickItem* parent = nullptr);
    QVariant item() const { return item_; }
    void setItem(const QVariant& item);
    void paint(QPainter* painter) override;

signals:
    void itemChanged();

private:
    QVariant item_;
    std::optional<RavuzUzov::CosmeticDefinition> cosmetic_;
};

}  // namespace RacerUI
