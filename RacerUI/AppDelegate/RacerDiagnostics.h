#pragma once
// Crash reporting for the application.
// Stands in until the app services exist: starting does nothing, so no report is written or sent.

#include <QStringList>

namespace RacerUI {

// Called once by main with the launch arguments; never fails.
inline void startRacerDiagnostics(const QStringList& /*arguments*/) {}

}  // namespace RacerUI
