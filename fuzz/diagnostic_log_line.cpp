// Saved log lines and day-file names come back from the disk, where anything may have
// been written: the time reader and the name reader must hold up, and a line built from
// any message must stay one valid UTF-8 line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "OrreryCore/DiagnosticLogStore.h"
#include "RavuzUzov/Base/Text.h"

using namespace OrreryCore;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (const auto time = LogTimeFormat::parse(text)) {
        // What was read writes back to a text that reads as the same time.
        if (LogTimeFormat::parse(LogTimeFormat::text(*time)) != time) std::abort();
    }

    const auto day = DiagnosticLogStore::dayOfFileName(text);
    if (!day.empty() && (day.size() != 10 || text.find(day) == std::string_view::npos)) std::abort();

    const auto line = DiagnosticLogStore::line(LogLevel::info, text.substr(0, 16), LogTime{}, text);
    if (line.empty() || line.back() != '\n' || line.find('\n') != line.size() - 1 || line.find('\r') != std::string::npos) {
        std::abort();
    }
    if (!RavuzUzov::Text::isValidUtf8(line)) std::abort();
    return 0;
}
