#include "RavuzUzov/Catalogue/CourseStyle.h"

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

}  // namespace RavuzUzov
