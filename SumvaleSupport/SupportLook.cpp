/*
 * Answers QML's questions about the look table by translating strings into the table's enums and
 * searching the modifiers listed for that screen and slot. The measures are passed through from
 * the same table.
 */
#include "SumvaleSupport/SupportLook.h"

#include <optional>

#include "SumvaleSupport/SupportScreenLook.h"

namespace SumvaleSupport {

namespace {

// Names must match exactly, including case; an unknown one gives none, which makes applies answer
// false.
std::optional<SupportLookSlot> slotNamed(const QString& name) {
    static const std::pair<const char*, SupportLookSlot> named[] = {
        {"panel", SupportLookSlot::panel},     {"field", SupportLookSlot::field},
        {"primaryButton", SupportLookSlot::primaryButton}, {"secondaryButton", SupportLookSlot::secondaryButton},
        {"sheet", SupportLookSlot::sheet},     {"buttons", SupportLookSlot::buttons}};
    for (const auto& [raw, slot] : named) {
        if (name == QLatin1String(raw)) return slot;
    }
    return std::nullopt;
}

}  // namespace

bool SupportLook::applies(const QString& content, const QString& slot, const QString& modifier) const {
    const auto found = slotNamed(slot);
    if (!found) return false;
    // Any content other than "support" is read as diagnostics, so a misspelt content isn't
    // reported.
    const SupportScreenContent screen =
        content == QLatin1String("support") ? SupportScreenContent::support : SupportScreenContent::diagnostics;
    for (SupportLookModifier applied : SupportScreenLook::modifiers(screen, *found)) {
        // The length is passed along with the data, so the comparison doesn't depend on a
        // terminating null character.
        if (modifier == QLatin1String(SupportScreenLook::rawValue(applied).data(),
                                      static_cast<qsizetype>(SupportScreenLook::rawValue(applied).size()))) {
            return true;
        }
    }
    return false;
}

double SupportLook::fieldPadding() { return SupportScreenLook::fieldPadding; }
double SupportLook::fieldCornerRadius() { return SupportScreenLook::fieldCornerRadius; }
double SupportLook::fieldFillOpacity() { return SupportScreenLook::fieldFillOpacity; }
double SupportLook::fieldStrokeOpacity() { return SupportScreenLook::fieldStrokeOpacity; }
double SupportLook::fieldStrokeWidth() { return SupportScreenLook::fieldStrokeWidth; }

}  // namespace SumvaleSupport
