// The redaction of report texts from arbitrary bytes: never a crash, valid UTF-8 in gives
// valid UTF-8 out, and a text without ":" or "=" comes back unchanged. The report inputs
// (description and reply address) take the same bytes without failing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "RavuzUzov/Base/Utf8.h"
#include "diagnostics/DiagnosticDescription.h"
#include "diagnostics/DiagnosticEmail.h"
#include "diagnostics/DiagnosticRedaction.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace OrreryDiagnostics;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto redacted = DiagnosticRedaction::redact(text);
    if (RavuzUzov::Utf8::isValid(text) && !RavuzUzov::Utf8::isValid(redacted)) __builtin_trap();
    if (text.find_first_of(":=") == std::string_view::npos && redacted != text) __builtin_trap();
    if (RavuzUzov::Utf8::isValid(text)) {
        const auto truncated = DiagnosticDescription::truncate(text);
        if (DiagnosticDescription::count(truncated) > DiagnosticDescription::limit) __builtin_trap();
        if (text.substr(0, truncated.size()) != truncated) __builtin_trap();
    }
    (void)DiagnosticEmail::isValid(text);
    return 0;
}
