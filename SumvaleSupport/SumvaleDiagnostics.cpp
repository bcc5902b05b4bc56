/*
 * Migrates the log store, then turns a stored end date into a plain switch and deletes it, so the
 * carry-over happens once.
 */
#include "SumvaleSupport/SumvaleDiagnostics.h"

#include <cmath>

#include "RavuzUzov/Base/Json.h"

namespace SumvaleSupport::SumvaleDiagnostics {

namespace {

std::optional<RavuzUzov::Timestamp> storedDate(const std::optional<RavuzUzov::Json::Value>& value) {
    // The date must be the sole member: {"date": 5, "x": 1} isn't accepted.
    if (!value || !value->is_object() || value->size() != 1) return std::nullopt;
    const auto date = value->find("date");
    if (date == value->end() || !date->is_number()) return std::nullopt;
    const double seconds = date->get<double>();
    if (!std::isfinite(seconds)) return std::nullopt;
    return RavuzUzov::Timestamp{seconds};
}

}  // namespace

void prepareLogging(OrreryCore::DiagnosticLogStore& store, OrreryCore::UserDefaults& defaults,
                    const RavuzUzov::Clock& clock) {
    store.migrate();
    const std::optional<RavuzUzov::Timestamp> until = storedDate(defaults.value(legacyLoggingUntilKey));
    if (!until) return;
    // A date equal to now counts as past. Removal comes last, after the switch is set.
    if (*until > clock.now()) store.setEnabled(true);
    defaults.remove(legacyLoggingUntilKey);
}

}  // namespace SumvaleSupport::SumvaleDiagnostics
