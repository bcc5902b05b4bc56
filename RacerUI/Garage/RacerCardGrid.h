#pragma once
// The garage's card grid as a Qt Quick item: its children are the cards, laid out by
// cardGridLayout. Each card is offered the card width and its row's height; the grid asks for
// two of the narrowest cards and the gap, and is as high as its rows.

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/Garage/CardGrid.h"

namespace RacerUI {

class RacerCardGrid : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double minimumCardWidth READ minimumCardWidth WRITE setMinimumCardWidth NOTIFY layoutChanged)
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY layoutChanged)
    Q_PROPERTY(int columns READ columns NOTIFY layoutChanged)

public:
    explicit RacerCardGrid(QQuickItem* parent = nullptr);

    double minimumCardWidth() const { return minimumCardWidth_; }
    void setMinimumCardWidth(double value);
    double spacing() const { return spacing_; }
    void setSpacing(double value);
    int columns() const { return layout_.columns; }
    const CardGridLayout& layout() const { return layout_; }

    // Lays the cards out now (the grid also does it whenever its width or a card changes).
    Q_INVOKABLE void relayout();

signals:
    void layoutChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void updatePolish() override;

private:
    // Lays out at the window's next polish, or at once while the grid is in no window.
    void requestLayout();

    bool laying_ = false;
    double minimumCardWidth_ = 150;
    double spacing_ = 14;
    CardGridLayout layout_;
};

}  // namespace RacerUI
