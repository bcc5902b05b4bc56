#pragma once
// The character of a course: what kind of driving it asks for.

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "RavuzUzov/Base/JsonFwd.h"

namespace RavuzUzov {

enum class CourseStyle { clear, turns, rough, mixed };

inline constexpr std::array<CourseStyle, 4> allCourseStyles{CourseStyle::clear, CourseStyle::turns,
                                                            CourseStyle::rough, CourseStyle::mixed};

std::span<const Json::EnumEntry<CourseStyle>> rawValues(CourseStyle);

// The style a course ID names: its first "-"-separated piece (empty pieces dropped) read
// as a style name, so "rough-hills-2" is rough. None for an empty ID or another word.
std::optional<CourseStyle> courseStyleForCourseID(std::string_view courseID);

}  // namespace RavuzUzov
