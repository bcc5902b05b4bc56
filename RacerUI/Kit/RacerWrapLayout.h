#pragma once
// A layout that places its children left to right at their own (implicit) sizes and starts a
// new row when the next child would not fit the width, like words in a paragraph. Rows are
// top-aligned; `spacing` separates neighbours in a row and the rows themselves.

#include <limits>
#include <vector>

#include <QQuickItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace RacerUI {

struct WrapRow {
    std::vector<int> indexes;
    double width = 0;
    double height = 0;
    friend bool operator==(const WrapRow&, const WrapRow&) = default;
};

// Rows for a maximum width (infinity when none was proposed). A child joins the last row when
// maxWidth ≥ row width + spacing + its width; a child wider than maxWidth gets a row of its own.
std::vector<WrapRow> wrapRows(const std::vector<QSizeF>& sizes, double spacing, double maxWidth);

// The size the layout asks for: the proposed width when finite, else the widest row (0 with no
// children); the rows' heights plus spacing between them (0 with no children).
QSizeF wrapSize(const std::vector<QSizeF>& sizes, double spacing,
                double proposedWidth = std::numeric_limits<double>::infinity());

// The top-left corner of each child, rows built for `width`.
std::vector<QPointF> wrapPositions(const std::vector<QSizeF>& sizes, double spacing, double width);

class RacerWrapLayout : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)

public:
    explicit RacerWrapLayout(QQuickItem* parent = nullptr);

    double spacing() const { return spacing_; }
    void setSpacing(double value);

signals:
    void spacingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;

private:
    std::vector<QQuickItem*> laidOutChildren() const;

    double spacing_ = 8;
};

}  // namespace RacerUI
