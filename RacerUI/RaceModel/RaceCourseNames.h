#pragma once
// The display name of a course: the edition's name for the course's style word.

#include <string>
#include <string_view>

#include "RavuzUzov/Catalogue/CourseStyle.h"
#include "RavuzUzov/Catalogue/GameContent.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

// The first theme presentation of the catalogue for `theme`, or null (also without a
// catalogue).
const RavuzUzov::ThemePresentation* themePresentation(const RavuzUzov::GameContent* content,
                                                      RavuzUzov::RacerTheme theme);

// The name the edition gives the style word of `courseID` (the empty word when the ID
// names no style). The course ID itself without a catalogue, without a presentation for
// the theme, or without a name for the word.
std::string raceCourseName(std::string_view courseID, const RavuzUzov::GameContent* content,
                           RavuzUzov::RacerTheme theme);

// The style of a course ID; mixed when the ID names none.
RavuzUzov::CourseStyle courseStyleOrMixed(std::string_view courseID);

}  // namespace RacerUI
