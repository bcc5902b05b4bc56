/*
 * Finds the name of a course by way of its style: first the theme's presentation, then the style's
 * word among that presentation's names. A step that finds nothing ends in a fallback value, not an
 * error, so a caller can show the result without checking it.
 */
#include "RacerUI/RaceModel/RaceCourseNames.h"

namespace RacerUI {

const RavuzUzov::ThemePresentation* themePresentation(const RavuzUzov::GameContent* content,
                                                      RavuzUzov::RacerTheme theme) {
    if (content == nullptr) {
        return nullptr;
    }
    for (const auto& presentation : content->themes) {
        if (presentation.theme == theme) {
            // Points into the catalogue itself, so it may be used only while the catalogue lives
            // and its themes stay unchanged.
            return &presentation;
        }
    }
    return nullptr;
}

std::string raceCourseName(std::string_view courseID, const RavuzUzov::GameContent* content,
                           RavuzUzov::RacerTheme theme) {
    const auto* presentation = themePresentation(content, theme);
    if (presentation == nullptr) {
        return std::string(courseID);
    }
    const auto style = RavuzUzov::courseStyleForCourseID(courseID);
    const std::string word = style ? std::string(RavuzUzov::Json::rawValue(*style)) : std::string();
    const auto found = presentation->courseNames.find(word);
    return found != presentation->courseNames.end() ? found->second : std::string(courseID);
}

RavuzUzov::CourseStyle courseStyleOrMixed(std::string_view courseID) {
    return RavuzUzov::courseStyleForCourseID(courseID).value_or(RavuzUzov::CourseStyle::mixed);
}

}  // namespace RacerUI
