#pragma once
// A moment of the game as a Qt date and time, to the millisecond. A moment beyond the years
// Qt can hold (a date from a racer file is only known to be finite) is clamped to the
// nearest it can, rather than overflowing the conversion.

#include <algorithm>
#include <cmath>

#include <QDateTime>
#include <QTimeZone>

#include "RavuzUzov/Base/Timestamp.h"

namespace RacerUI {

inline qint64 qtMilliseconds(RavuzUzov::Timestamp moment) {
    const double limit = 8.64e15;  // Qt's range, either side of 1970
    return static_cast<qint64>(std::clamp(std::round(moment.unixSeconds() * 1000.0), -limit, limit));
}

inline QDateTime qtDateTime(RavuzUzov::Timestamp moment, const QTimeZone& zone) {
    return QDateTime::fromMSecsSinceEpoch(qtMilliseconds(moment), zone);
}

// In the computer's local time.
inline QDateTime qtDateTime(RavuzUzov::Timestamp moment) { return QDateTime::fromMSecsSinceEpoch(qtMilliseconds(moment)); }

}  // namespace RacerUI
