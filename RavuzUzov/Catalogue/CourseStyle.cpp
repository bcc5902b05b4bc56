/*
 * Reads a course's style from the first word of its ID, using a table of style names.
 */
#include "RavuzUzov/Catalogue/CourseStyle.h"

#include "RavuzUzov/Base/Json.h"

namespace RavuzUzov {

namespace {
constexpr Json::EnumEntry<CourseStyle> kStyleNames[] = {
    {CourseStyle::clear, "clear"},
    {CourseStyle::turns, "turns"},
    {CourseStyle::rough, "rough"},
    {CourseStyle::mixed, "mixed"},
};
}  // namespace

std::span<const Json::EnumEntry<CourseStyle>> rawValues(CourseStyle) { return kStyleNames; }

std::optional<CourseStyle> courseStyleForCourseID(std::string_view courseID) {
    while (courseID.starts_with('-')) courseID.remove_prefix(1);
    // Without a "-" the whole ID is the piece. An ID made only of dashes is empty by now and gives
    // none.
    const auto firstPiece = courseID.substr(0, courseID.find('-'));
    if (firstPiece.empty()) return std::nullopt;
    return Json::enumFromRaw<CourseStyle>(firstPiece);
}

}  // namespace RavuzUzov
