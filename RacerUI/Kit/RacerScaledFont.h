#pragma once
// Text sizes of the game's screens. Text grows with the desktop's text scale and with the
// larger-text flag, never beyond a cap chosen per use and never below its designed size.
// Every text is drawn in Quicksand; weights heavier than bold draw bold (the face has no
// heavier weight).

namespace RacerUI {

// The size of a text designed at `base` points, where `scaled` is `base` already scaled by
// the desktop's text scale:
//   factor = scaled ÷ base (or `scaled` itself when base ≤ 1), at least 1, 1 when not a number;
//   size   = base × min(factor × (1.2 with larger text, else 1), maxScale), base × maxScale
//            when that product is not a number.
double racerFontSize(double base, double scaled, bool largerText, double maxScale);

// The same with the desktop's text scale given as a factor (1.0 at the default size).
double racerFontSizeForTextScale(double base, double textScale, bool largerText, double maxScale);

// The platform text styles some elements use instead of a scaled font.
enum class RacerTextStyle {
    largeTitle, title, title2, title3, headline, body, callout, subheadline, footnote, caption, caption2
};

// The designed size of a text style times the desktop's text scale (1 when the scale is not a
// positive number).
double racerTextStyleSize(RacerTextStyle style, double textScale);

// Whether a text style is bold by design (the headline is).
bool racerTextStyleIsBold(RacerTextStyle style);

}  // namespace RacerUI
