#pragma once
// The practice screen's cockpit: exactly two children, the problem column first and the
// keypad second, placed by CockpitArrangement. Side by side, both start at the top, the
// keypad after the column and the spacing; stacked, the column takes the whole width and the
// keypad (at most keypadMaximumWidth wide) is centred under it after the spacing. Each child gets its own
// implicit height. With another number of children nothing is placed and the cockpit asks
// for no room.

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/Practice/CockpitArrangement.h"

namespace RacerUI {

class RacerCockpitLayout : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
    // The narrowest the problem column may be (the width of its answer row).
    Q_PROPERTY(double problemMinimumWidth READ problemMinimumWidth WRITE setProblemMinimumWidth NOTIFY
                   problemMinimumWidthChanged)
    // The widest the keypad may be (440, more in a large window).
    Q_PROPERTY(double keypadMaximumWidth READ keypadMaximumWidth WRITE setKeypadMaximumWidth NOTIFY
                   keypadMaximumWidthChanged)
    Q_PROPERTY(bool stacked READ stacked NOTIFY arrangementChanged)

public:
    explicit RacerCockpitLayout(QQuickItem* parent = nullptr);

    double spacing() const { return spacing_; }
    void setSpacing(double value);
    double problemMinimumWidth() const { return problemMinimum_; }
    void setProblemMinimumWidth(double value);
    double keypadMaximumWidth() const { return keypadMaximum_; }
    void setKeypadMaximumWidth(double value);
    bool stacked() const { return arrangement_.stacked; }

    // Places the two children for the current width and sets the implicit size; the polish
    // pass calls it.
    void layOut();

signals:
    void spacingChanged();
    void problemMinimumWidthChanged();
    void keypadMaximumWidthChanged();
    void arrangementChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;

private:
    double spacing_ = 24;
    double problemMinimum_ = 0;
    double keypadMaximum_ = CockpitArrangement::keypadMaximumWidth;
    CockpitArrangement arrangement_;
};

}  // namespace RacerUI
