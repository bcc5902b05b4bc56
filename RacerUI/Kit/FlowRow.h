#pragma once
// A row that wraps: its children sit left to right at their own (implicit) sizes, and a
// child that would pass the width starts the next row, unless it is the first of its row,
// which stays however wide it is. Rows are filled from the left and share their top edge;
// `spacing` separates neighbours and rows. The pit stop, the item slots, the customize and
// style screens and the sticker screens lay their tiles out with it.
//
// Unlike RacerWrapLayout, which asks for all the width it is given, the row reports the
// width its rows use: the widest row, never more than the width it was given.

#include <limits>
#include <vector>

#include <QQuickItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace RacerUI {

// The size the row wants at a width limit (infinity when no width is given): the smaller of
// the limit and the widest row, by the rows' heights with spacing between them; 0 × 0
// without children.
QSizeF flowRowSize(const std::vector<QSizeF>& sizes, double spacing,
                   double limit = std::numeric_limits<double>::infinity());

class FlowRow : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)

public:
    explicit FlowRow(QQuickItem* parent = nullptr);

    double spacing() const { return spacing_; }
    void setSpacing(double value);

signals:
    void spacingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;

private:
    double spacing_ = 8;
};

}  // namespace RacerUI
