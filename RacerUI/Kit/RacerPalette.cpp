/*
 * Turns edition names into editions and editions into their accent colour, for C++ callers and for
 * QML.
 */
#include "RacerUI/Kit/RacerPalette.h"

namespace RacerUI {

ArtColour themeInk(RavuzUzov::RacerTheme theme) {
    return theme == RavuzUzov::RacerTheme::space ? RacerRendering::FixedColours::cyan
                                                 : RacerRendering::FixedColours::coral;
}

RavuzUzov::RacerTheme themeFromText(const QString& theme) {
    return RavuzUzov::racerThemeFromRaw(theme.toStdString()).value_or(RavuzUzov::RacerTheme::street);
}

// The RacerUI:: is needed: inside the class the plain name finds this member, which takes a
// QString.
QColor RacerPalette::themeInk(const QString& theme) const { return RacerUI::themeInk(themeFromText(theme)).toQColor(); }

}  // namespace RacerUI
