/*
 * Builds log lines, with category and message both going through appendEscaped, so the only raw
 * line feed is the one that ends the line. keptMessage walks a message with the same counting but
 * without escaping, and so finds the same cut. A change to how scalars are counted must be made in
 * both.
 */
#include "OrreryCore/LogLineFormat.h"

#include "RavuzUzov/Base/Utf8.h"

namespace OrreryCore::LogLineFormat {

namespace {

// The message (or category) as it stands in a line: at most `limit` scalars, every line
// break and backslash escaped, every malformed UTF-8 byte replaced by U+FFFD.
void appendEscaped(std::string& out, std::string_view text, std::size_t limit) {
    // Counts scalars of the source, not characters written: with limit 2, "a", line feed, "b"
    // gives the letter a and the two-character escape, and b is dropped.
    std::size_t scalars = 0;
    std::size_t i = 0;
    while (i < text.size() && scalars < limit) {
        // Plain ASCII runs are the common case: copy them in one go.
        std::size_t run = i;
        while (run < text.size() && scalars < limit) {
            const auto c = static_cast<unsigned char>(text[run]);
            // The run stops at whatever may need rewriting: non-ASCII bytes, the backslash and the
            // ASCII line breaks.
            if (c >= 0x80 || c == '\\' || c == '\n' || c == '\r' || c == '\v' || c == '\f') break;
            ++run;
            ++scalars;
        }
        out.append(text.data() + i, run - i);
        i = run;
        if (i >= text.size() || scalars >= limit) break;

        const char c = text[i];
        ++scalars;
        switch (c) {
            case '\\': out += "\\\\"; ++i; continue;
            case '\n': out += "\\n"; ++i; continue;
            case '\r': out += "\\r"; ++i; continue;
            case '\v': out += "\\u{000B}"; ++i; continue;
            case '\f': out += "\\u{000C}"; ++i; continue;
            default: break;
        }
        char32_t scalar = 0;
        const std::size_t length = RavuzUzov::Utf8::decode(text, i, scalar);
        // A length of 0 means malformed. Stepping one byte, not more, lets decoding resume at the
        // next byte and guarantees that the loop moves on.
        if (length == 0) {
            RavuzUzov::Utf8::append(out, 0xFFFD);
            ++i;
        } else if (scalar == 0x85) {
            out += "\\u{0085}";
            i += length;
        } else if (scalar == 0x2028 || scalar == 0x2029) {
            out += scalar == 0x2028 ? "\\u{2028}" : "\\u{2029}";
            i += length;
        } else {
            out.append(text.data() + i, length);
            i += length;
        }
    }
}

}  // namespace

void appendLine(std::string& out, LogLevel level, std::string_view category, LogTime time, std::string_view message) {
    out += '[';
    out += upperName(level);
    out += "] [";
    // The category is escaped but never cut.
    appendEscaped(out, category, std::string_view::npos);
    out += "] ";
    const auto at = out.size();
    // Makes room for the fixed-length time, which write() then fills in place without a temporary
    // string.
    out.resize(at + LogTimeFormat::textLength);
    LogTimeFormat::write(time, out.data() + at);
    out += ' ';
    appendEscaped(out, message, messageScalarLimit);
    out += '\n';
}

std::string line(LogLevel level, std::string_view category, LogTime time, std::string_view message) {
    std::string out;
    appendLine(out, level, category, time, message);
    return out;
}

std::string_view keptMessage(std::string_view message) {
    if (message.size() <= messageScalarLimit) return message;  // never more scalars than bytes
    std::size_t scalars = 0;
    std::size_t i = 0;
    while (i < message.size() && scalars < messageScalarLimit) {
        char32_t scalar = 0;
        const std::size_t length = static_cast<unsigned char>(message[i]) < 0x80 ? 1 : RavuzUzov::Utf8::decode(message, i, scalar);
        i += length == 0 ? 1 : length;
        ++scalars;
    }
    // The result views the caller's text and must not outlive it. The cut falls between scalars:
    // of 70,000 two-byte letters, the first 131,072 bytes stay.
    return message.substr(0, i);
}

}  // namespace OrreryCore::LogLineFormat
