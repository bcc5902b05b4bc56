#pragma once
// The diagnostic log store's preparation at every launch, with the carry-over of the older
// form of its switch: an end date under "Sumvale.diagnosticLoggingUntil". A date still ahead
// switches logging on (from now; the end date is not kept); any date, ahead or not, is then
// removed. The user defaults hold JSON, so a date is the object {"date": seconds since
// 1 January 2001 UTC}; any other value is no date and stays where it is. Never fails.

#include <memory>

#include "OrreryCore/DiagnosticLogStore.h"
#include "OrreryCore/UserDefaults.h"
#include "RavuzUzov/Base/Timestamp.h"

namespace SumvaleSupport::SumvaleDiagnostics {

inline constexpr const char* legacyLoggingUntilKey = "Sumvale.diagnosticLoggingUntil";

void prepareLogging(OrreryCore::DiagnosticLogStore& store, OrreryCore::UserDefaults& defaults,
                    const RavuzUzov::Clock& clock = RavuzUzov::SystemClock::shared());

}  // namespace SumvaleSupport::SumvaleDiagnostics
