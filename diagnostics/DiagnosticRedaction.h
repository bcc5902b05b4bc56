#pragma once
// Replaces credentials and other secrets in free text (a log line, the device report, the
// user's description) with "<redacted>" and leaves every other byte as it was: the user
// information, path, query values and fragment of web and stream URLs, the values of
// secret-looking keys before ":" or "=", and the values of a few headers.

#include <string>
#include <string_view>

namespace OrreryDiagnostics::DiagnosticRedaction {

inline constexpr std::string_view marker = "<redacted>";

// One forward pass over the UTF-8 bytes; every cut falls next to an ASCII byte, so valid
// UTF-8 in gives valid UTF-8 out. Never fails.
std::string redact(std::string_view text);

}  // namespace OrreryDiagnostics::DiagnosticRedaction
