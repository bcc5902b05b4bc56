#pragma once
// Crash reporting for the application.
// Stands in until the app services exist: starting prepares the diagnostic log store (and
// carries the older logging switch over), as every launch must, and starts no crash reporter,
// so no report is written or sent.

#include <QStringList>

#include "OrreryCore/DiagnosticLogStore.h"
#include "OrreryCore/UserDefaults.h"
#include "SumvaleSupport/SumvaleDiagnostics.h"

namespace RacerUI {

// Called once by the launch with the launch arguments; never fails.
inline void startRacerDiagnostics(const QStringList& /*arguments*/) {
    SumvaleSupport::SumvaleDiagnostics::prepareLogging(*OrreryCore::DiagnosticLogStore::shared(),
                                                       *OrreryCore::UserDefaults::standard());
}

}  // namespace RacerUI
