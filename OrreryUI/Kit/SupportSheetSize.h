#pragma once
// Where a support sheet stands in its window: its ideal width, at least its minimum, at
// most the window less 24 points a side; its content's height within the same margin. A
// window too small for the minimum gets a sheet filling the whole window, which scrolls:
// nothing is cut.

#include <QObject>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

namespace OrreryUI {

struct SheetFrame {
    QRectF rect;
    bool fillsWindow = false;
};

inline constexpr double sheetMargin = 24;

SheetFrame sheetFrame(double minWidth, double idealWidth, double minHeight, double contentHeight, double windowWidth,
                      double windowHeight);

// The same rule for QML.
class SupportSheetSize : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QRectF frame(double minWidth, double idealWidth, double minHeight, double contentHeight,
                             double windowWidth, double windowHeight) const {
        return sheetFrame(minWidth, idealWidth, minHeight, contentHeight, windowWidth, windowHeight).rect;
    }
};

}  // namespace OrreryUI
