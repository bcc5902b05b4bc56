#pragma once
// The looks of the game's buttons: the gold hero button for a screen's main action, capsule
// secondary buttons, text-only quiet buttons, circular icon buttons, selectable choice chips
// the small capsule of the garage's upgrade buttons, and the plain rectangular action style
// of the shell, the grown-up pages and the editor, and the grown-up button of the sync and save
// screens.
// The QML buttons draw exactly what these functions decide for their state.

#include <optional>

#include "RacerRendering/SharedArt/FixedColours.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

enum class RacerButtonKind { action, actionPrimary, actionOnCard, hero, secondary, secondaryFill, quiet, circle, choiceChip, upgrade, grownUp };

struct RacerButtonState {
    bool compact = false;
    bool enabled = true;
    bool pressed = false;
    bool selected = false;  // choice chips only
    RavuzUzov::RacerTheme theme = RavuzUzov::RacerTheme::street;
    // The action of a question that erases something (Delete, Sign out): its label and icon
    // in the alert red, as the desktop draws a destructive alert button.
    bool destructive = false;
};

enum class RacerButtonShape { roundedRectangle, capsule, circle, none };

struct RacerButtonLook {
    double fontBase = 17;  // scaled font, or the headline text style for the action kind
    double fontMaxScale = 1.6;
    bool usesHeadlineStyle = false;
    double minimumHeight = 44;
    double minimumWidth = 0;
    std::optional<double> fixedSide;  // circle buttons are exactly this wide and tall
    double horizontalPadding = 16;
    double verticalPadding = 0;
    bool fillsWidth = false;
    int lineLimit = 0;                   // 0: no limit
    double minimumScaleFactor = 1.0;     // how far a long label may shrink before it is cut
    RacerRendering::ArtColour foreground;
    RacerButtonShape shape = RacerButtonShape::capsule;
    std::optional<RacerRendering::ArtColour> fill;  // none: the gold gradient (hero) or no fill (quiet)
    bool fillIsGoldGradient = false;
    double fillOpacity = 1.0;             // the action style dims only its background while pressed
    std::optional<RacerRendering::ArtColour> stroke;  // 1-point inner border
    double strokeOpacity = 1.0;
    double cornerRadius = 0;
    double shadowOpacity = 0;  // the hero glow, in gold, radius 14, 6 down
    double opacity = 1.0;
    double scale = 1.0;
    bool springs = true;  // pressed-state changes spring (0.25 s response, 0.7 damping)
    bool showsCheckmark = false;
};

RacerButtonLook racerButtonLook(RacerButtonKind kind, const RacerButtonState& state);

// A spring given as response (seconds) and damping fraction, as Qt Quick's SpringAnimation
// wants it. For a unit mass the stiffness is (2π ÷ response)² and the damping
// 4π × fraction ÷ response; SpringAnimation applies both once per 16 ms step without scaling
// by the step, so both are multiplied by 0.016 s (its damping stops at 1).
struct RacerSpring {
    double spring = 0;
    double damping = 0;
    friend bool operator==(const RacerSpring&, const RacerSpring&) = default;
};
RacerSpring racerSpring(double response, double dampingFraction);

}  // namespace RacerUI
