#pragma once
// The character of a course: what kind of driving it asks for.

#include <array>
#include <span>

#include "RavuzUzov/Base/Json.h"

namespace RavuzUzov {

enum class CourseStyle { clear, turns, rough, mixed };

inline constexpr std::array<CourseStyle, 4> allCourseStyles{CourseStyle::clear, CourseStyle::turns,
                                                            CourseStyle::rough, CourseStyle::mixed};

std::span<const Json::EnumEntry<CourseStyle>> rawValues(CourseStyle);

}  // namespace RavuzUzov
