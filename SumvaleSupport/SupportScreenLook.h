#pragma once
// How the game's look reaches the shared support and diagnostics screens: for each slot of the
// screens' style (and the host's `buttons`, which wrap the whole support desk), which of the
// game's pieces apply, in the order they apply. The QML of the host applies exactly these.
//
// The support desk's sheets and buttons take the secondary button's look and switch-style
// toggles; the diagnostics page's sheets only the foreground, the rounded design, the dark
// scheme and the background, and its host leaves its buttons as they are. Neither has a ticket
// filter.

#include <span>
#include <string_view>
#include <vector>

namespace SumvaleSupport {

enum class SupportScreenContent { support, diagnostics };
enum class SupportLookSlot { panel, field, primaryButton, secondaryButton, sheet, buttons };
enum class SupportLookModifier {
    hostPanel,             // the grown-up pages' card
    plainTextField,        // the text field without a frame of its own
    fieldPadding,          // 12 points on every edge
    fieldFill,             // a rounded rectangle (radius 12) of the foreground at 0.05 behind it
    fieldStroke,           // the same outline inside, at 0.2, 1 point wide
    primaryButtonStyle,    // the game's primary action button
    secondaryButtonStyle,  // the game's secondary capsule button (plain buttons: its colours)
    switchToggles,         // toggles drawn as switches
    foregroundColour,      // the host's foreground colour for text
    roundedDesign,         // the rounded font (Quicksand)
    darkScheme,            // the dark colour scheme
    sheetBackground,       // the host's background, filling the whole sheet window
};

struct SupportScreenLook {
    static constexpr double fieldPadding = 12;
    static constexpr double fieldCornerRadius = 12;
    static constexpr double fieldFillOpacity = 0.05;
    static constexpr double fieldStrokeOpacity = 0.2;
    static constexpr double fieldStrokeWidth = 1;

    // The modifiers of a slot, in the order they apply.
    static std::span<const SupportLookModifier> modifiers(SupportScreenContent content, SupportLookSlot slot);
    static bool applies(SupportScreenContent content, SupportLookSlot slot, SupportLookModifier modifier);
    static bool hasTicketFilter(SupportScreenContent) { return false; }

    static std::string_view rawValue(SupportLookModifier modifier);
};

}  // namespace SumvaleSupport
