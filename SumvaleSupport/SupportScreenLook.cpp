/*
 * Answers look queries from fixed tables. A content and a slot select one table in modifiers, and
 * applies searches that same table, so the two cannot disagree. The content matters for the sheet
 * and buttons slots alone; the other slots give both screens the same list.
 */
#include "SumvaleSupport/SupportScreenLook.h"

#include <algorithm>

namespace SumvaleSupport {

namespace {

using M = SupportLookModifier;

// These arrays have static storage, so the spans handed out stay valid for the whole run. The
// order of entries is part of the result.
constexpr M panel[] = {M::hostPanel};
constexpr M field[] = {M::plainTextField, M::fieldPadding, M::fieldFill, M::fieldStroke};
constexpr M primary[] = {M::primaryButtonStyle};
constexpr M secondary[] = {M::secondaryButtonStyle};
constexpr M supportSheet[] = {M::secondaryButtonStyle, M::switchToggles, M::foregroundColour,
                              M::roundedDesign,        M::darkScheme,    M::sheetBackground};
constexpr M diagnosticsSheet[] = {M::foregroundColour, M::roundedDesign, M::darkScheme, M::sheetBackground};
constexpr M supportButtons[] = {M::secondaryButtonStyle, M::switchToggles};

}  // namespace

std::span<const SupportLookModifier> SupportScreenLook::modifiers(SupportScreenContent content, SupportLookSlot slot) {
    const bool support = content == SupportScreenContent::support;
    switch (slot) {
        case SupportLookSlot::panel: return panel;
        case SupportLookSlot::field: return field;
        case SupportLookSlot::primaryButton: return primary;
        case SupportLookSlot::secondaryButton: return secondary;
        // The arrays differ in length, six entries against four, so both branches need the
        // explicit span type to share one.
        case SupportLookSlot::sheet: return support ? std::span<const M>(supportSheet) : std::span<const M>(diagnosticsSheet);
        case SupportLookSlot::buttons: return support ? std::span<const M>(supportButtons) : std::span<const M>();
    }
    // Reached only by a value outside the enum, which gets an empty list.
    return {};
}

bool SupportScreenLook::applies(SupportScreenContent content, SupportLookSlot slot, SupportLookModifier modifier) {
    // For diagnostics, sheet and switchToggles this scans four entries, finds no match and returns
    // false.
    const auto list = modifiers(content, slot);
    return std::find(list.begin(), list.end(), modifier) != list.end();
}

std::string_view SupportScreenLook::rawValue(SupportLookModifier modifier) {
    switch (modifier) {
        case M::hostPanel: return "hostPanel";
        case M::plainTextField: return "plainTextField";
        case M::fieldPadding: return "fieldPadding";
        case M::fieldFill: return "fieldFill";
        case M::fieldStroke: return "fieldStroke";
        case M::primaryButtonStyle: return "primaryButtonStyle";
        case M::secondaryButtonStyle: return "secondaryButtonStyle";
        case M::switchToggles: return "switchToggles";
        case M::foregroundColour: return "foregroundColour";
        case M::roundedDesign: return "roundedDesign";
        case M::darkScheme: return "darkScheme";
        case M::sheetBackground: return "sheetBackground";
    }
    return {};
}

}  // namespace SumvaleSupport
