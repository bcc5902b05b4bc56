#pragma once
// The device pixels a painted item needs for a side of `side` logical pixels on its window's
// screen (at least one).

#include <algorithm>
#include <cmath>

#include <QQuickItem>
#include <QQuickWindow>

namespace RacerUI {

inline int devicePixelsFor(const QQuickItem& item, double side) {
    const double ratio = item.window() ? item.window()->effectiveDevicePixelRatio() : 1.0;
    return std::max(1, static_cast<int>(std::lround(side * ratio)));
}

}  // namespace RacerUI
