/*
 * Two pure calculations behind the game's buttons: one turns a button kind and its state into a
 * full set of drawing values, the other turns a spring's design numbers into per-step ones.
 * racerButtonLook starts from a default look, lets the case of the kind overwrite what differs,
 * and applies the destructive colour last. Nothing is stored between calls, so a pressed or
 * disabled button gets its new look by asking again with the changed state.
 */
#include "RacerUI/Kit/RacerButtonStyles.h"

#include <algorithm>
#include <numbers>

#include "RacerUI/Kit/RacerPalette.h"

namespace RacerUI {

// A field that a case does not set keeps its default from RacerButtonLook. That is how the hero,
// secondary, upgrade and chip kinds come out as capsules without naming a shape, and how they keep
// a vertical padding of 0. Changing a default in the struct therefore changes each kind that
// relies on it.
RacerButtonLook racerButtonLook(RacerButtonKind kind, const RacerButtonState& state) {
    RacerButtonLook look;
    // Worked out before the switch because several kinds share them. Using them is up to each
    // case: action and grown-up buttons ignore the scale, and quiet and grown-up buttons have
    // disabled opacities of their own.
    const double pressedScale = state.pressed ? 0.96 : 1.0;
    const double disabledOpacity = state.enabled ? 1.0 : 0.45;
    switch (kind) {
    case RacerButtonKind::action:
    case RacerButtonKind::actionPrimary:
    case RacerButtonKind::actionOnCard: {
        const bool primary = kind == RacerButtonKind::actionPrimary;
        look.usesHeadlineStyle = true;
        look.horizontalPadding = 16;
        look.verticalPadding = 12;
        look.minimumHeight = 48;
        look.foreground = primary ? Palette::night : Palette::cream;
        look.shape = RacerButtonShape::roundedRectangle;
        look.cornerRadius = 14;
        // On a card, whose colour the plain action fill shares, the button lies one step lighter.
        look.fill = primary ? Palette::gold : kind == RacerButtonKind::actionOnCard ? Palette::raised : Palette::card;
        // Pressing changes fillOpacity and disabling changes opacity, so a pressed action button
        // keeps its label at full strength.
        look.fillOpacity = state.pressed ? 0.65 : 1.0;
        look.opacity = disabledOpacity;
        look.springs = false;  // neither scales nor animates
        break;
    }
    case RacerButtonKind::hero:
        look.fontBase = state.compact ? 20 : 22;
        look.lineLimit = 1;
        look.minimumScaleFactor = 0.7;
        look.foreground = Palette::night;
        look.horizontalPadding = 28;
        look.fillsWidth = true;
        look.minimumHeight = state.compact ? 60 : 66;
        // The fill stays empty here, so whoever draws the button must look at this flag before
        // taking an empty fill to mean no background.
        look.fillIsGoldGradient = true;
        look.stroke = RacerRendering::ArtColour{1, 1, 1};
        look.strokeOpacity = 0.35;
        look.shadowOpacity = state.enabled ? 0.45 : 0.0;
        look.opacity = disabledOpacity;
        look.scale = pressedScale;
        break;
    case RacerButtonKind::secondary:
    case RacerButtonKind::secondaryFill:
        look.fontBase = state.compact ? 17 : 19;
        look.lineLimit = 1;
        look.minimumScaleFactor = 0.75;
        look.foreground = Palette::cream;
        look.horizontalPadding = 20;
        // The one difference between the two secondary kinds: the fill variant takes the offered
        // width.
        look.fillsWidth = kind == RacerButtonKind::secondaryFill;
        look.minimumHeight = state.compact ? 52 : 56;
        look.fill = state.pressed ? Palette::raised : Palette::card;
        look.stroke = Palette::edge;
        look.opacity = disabledOpacity;
        look.scale = pressedScale;
        break;
    case RacerButtonKind::quiet:
        look.fontBase = 17;
        look.foreground = state.pressed ? Palette::cream : Palette::mist;
        look.horizontalPadding = 14;
        look.minimumHeight = 44;
        // With no shape, fill or stroke, a press shows in the label colour and the scale alone.
        look.shape = RacerButtonShape::none;
        look.opacity = state.enabled ? 1.0 : 0.4;
        look.scale = pressedScale;
        break;
    case RacerButtonKind::circle:
        look.fontBase = 18;
        look.foreground = state.pressed ? Palette::cream : Palette::mist;
        look.fixedSide = 44;
        look.minimumHeight = 44;
        look.horizontalPadding = 0;
        look.shape = RacerButtonShape::circle;
        look.fill = state.pressed ? Palette::raised : Palette::card;
        look.stroke = Palette::edge;
        look.opacity = disabledOpacity;
        look.scale = pressedScale;
        break;
    case RacerButtonKind::upgrade:
        // A price on a small capsule beside a strength's bar.
        look.fontBase = 17;
        look.fontMaxScale = 1.3;
        look.lineLimit = 1;
        look.foreground = Palette::cream;
        look.horizontalPadding = 12;
        look.minimumWidth = 72;
        look.minimumHeight = 44;
        // This kind rests on the night colour where the secondary and circle kinds rest on the
        // card colour; pressed, all three turn to the raised colour.
        look.fill = state.pressed ? Palette::raised : Palette::night;
        look.stroke = Palette::edge;
        look.opacity = disabledOpacity;
        look.scale = pressedScale;
        break;
    case RacerButtonKind::grownUp:
        // Every grown-up action of the sync and save screens: a headline label that wraps,
        // centred, on a raised rounded rectangle that darkens to the edge colour while pressed.
        look.usesHeadlineStyle = true;
        look.horizontalPadding = 16;
        look.verticalPadding = 10;
        look.minimumHeight = 44;
        look.foreground = Palette::cream;
        look.shape = RacerButtonShape::roundedRectangle;
        look.cornerRadius = 12;
        look.fill = state.pressed ? Palette::edge : Palette::raised;
        look.stroke = Palette::edge;
        look.opacity = state.enabled ? 1.0 : 0.5;
        look.springs = false;
        break;
    case RacerButtonKind::choiceChip:
        look.fontBase = 17;
        look.lineLimit = 1;
        look.showsCheckmark = state.selected;
        look.foreground = state.selected ? Palette::night : Palette::cream;
        look.horizontalPadding = 16;
        look.minimumHeight = 44;
        // Selection wins over pressing: a selected chip keeps its theme colour while held down,
        // and only the scale reacts.
        look.fill = state.selected ? themeInk(state.theme) : (state.pressed ? Palette::raised : Palette::card);
        if (!state.selected) look.stroke = Palette::edge;  // clear border when selected
        look.scale = pressedScale;  // no disabled look of its own
        break;
    }
    // Placed after the switch so that it overrides the label colour of whichever kind was chosen,
    // including the dark label of a hero or a selected chip. Fill and stroke stay as the kind set
    // them.
    if (state.destructive) look.foreground = Palette::alert;
    return look;
}

// The response is a divisor and must be above zero. For a response of 0.25 and a fraction of 0.7,
// omega is about 25.13, which gives a spring of about 10.11 and a damping of about 0.56. With a
// response of 0.1 the damping would be about 1.41, so it is held at 1.
RacerSpring racerSpring(double response, double dampingFraction) {
    constexpr double step = 0.016;
    const double omega = 2 * std::numbers::pi / response;
    return {omega * omega * step, std::min(2 * dampingFraction * omega * step, 1.0)};
}

}  // namespace RacerUI
