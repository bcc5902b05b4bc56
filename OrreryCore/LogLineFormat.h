#pragma once
// One line of the diagnostic log: "[LEVEL] [category] time message\n". The message is cut to
// its first 65,536 scalars and, like the category, written so that the line holds no line
// break: line feeds, carriage returns and backslashes as "\n", "\r" and "\\", the other
// Unicode line breaks as "\u{...}", and each malformed UTF-8 byte as U+FFFD. So text that
// came from outside can never pass for an entry of its own. The time is LogTimeFormat's.

#include <cstddef>
#include <string>
#include <string_view>

#include "OrreryCore/LogLevel.h"
#include "OrreryCore/LogTimeFormat.h"

namespace OrreryCore::LogLineFormat {

inline constexpr std::size_t messageScalarLimit = 65'536;

// Appends the line, line feed included.
void appendLine(std::string& out, LogLevel level, std::string_view category, LogTime time, std::string_view message);
std::string line(LogLevel level, std::string_view category, LogTime time, std::string_view message);
// The part of a message a line keeps: its first 65,536 scalars, counted as the line counts
// them (a malformed UTF-8 byte is one), unescaped.
std::string_view keptMessage(std::string_view message);

}  // namespace OrreryCore::LogLineFormat
