#include "RavuzUzov/Base/QuotedLiteral.h"

#include <optional>
#include <utility>
#include <vector>

#include "RavuzUzov/Base/Text.h"
#include "RavuzUzov/Base/Utf8.h"

namespace RavuzUzov {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// "\u{" and the scalar's value in upper-case hexadecimal, `digits` digits long.
std::string hexEscape(char32_t scalar, int digits) {
    std::string out = "\\u{";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out.push_back(kHexDigits[(scalar >> shift) & 0xF]);
    out.push_back('}');
    return out;
}

// The escape of a scalar that may not appear as itself; none for one that may.
std::optional<std::string> escapeOf(char32_t scalar) {
    switch (scalar) {
    case U'\\': return "\\\\";
    case U'\'': return "\\'";
    case U'"': return "\\\"";
    case U'\0': return "\\0";
    case U'\n': return "\\n";
    case U'\r': return "\\r";
    case U'\t': return "\\t";
    default: break;
    }
    if (scalar >= 0x20 && scalar < 0x7F) return std::nullopt;
    if (scalar < 0x80) return hexEscape(scalar, 2);
    return std::nullopt;
}

// The escape used when a scalar must not show as itself: four digits within the basic
// plane, eight beyond it.
std::string forcedEscape(char32_t scalar) { return hexEscape(scalar, scalar <= 0xFFFF ? 4 : 8); }

struct Scalar {
    char32_t value;
    std::string_view bytes;  // as written; one byte that is not UTF-8 stands for itself
};

// Splits UTF-8 into scalars. A byte that starts no well-formed sequence becomes a scalar
// of its own (above the Unicode range, so nothing escapes it), kept as it was.
std::vector<Scalar> scalarsOf(std::string_view text) {
    std::vector<Scalar> out;
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t value = 0;
        const std::size_t length = Utf8::decode(text, i, value);
        if (length == 0) {
            out.push_back({0x110000, text.substr(i, 1)});
            ++i;
            continue;
        }
        out.push_back({value, text.substr(i, length)});
        i += length;
    }
    return out;
}

// Whether the scalar would join an ASCII character before it: a combining mark, a spacing
// mark or a joiner.
bool joinsPreviousASCII(std::string_view scalar) {
    return Text::characterCount(std::string("a").append(scalar)) == 1;
}

// Whether an ASCII character after the scalar would join it (a prepended mark).
bool joinsNext(std::string_view scalar) { return Text::characterCount(std::string(scalar).append("a")) == 1; }

}  // namespace

std::string quotedLiteral(const std::string& text) {
    std::string out = "\"";
    bool afterEscape = true;  // the opening quote counts as one
    // The scalars written as themselves since the last escape, with where they start.
    std::vector<std::pair<Scalar, std::size_t>> plainTail;
    for (const auto& scalar : scalarsOf(text)) {
        const bool unicode = scalar.value >= 0x80 && scalar.value <= 0x10FFFF;
        if (auto escape = escapeOf(scalar.value)) {
            out += *escape;
            afterEscape = true;
            plainTail.clear();
        } else if (afterEscape && unicode && joinsPreviousASCII(scalar.bytes)) {
            out += forcedEscape(scalar.value);
            plainTail.clear();
        } else {
            plainTail.emplace_back(scalar, out.size());
            out += scalar.bytes;
            afterEscape = false;
        }
    }
    // What follows the text (the closing quote, or the escape of a scalar after it) begins
    // with an ASCII character; scalars that would take it in are escaped from the end back.
    std::string closing = "\"";
    while (!plainTail.empty()) {
        const auto& [scalar, at] = plainTail.back();
        if (scalar.value < 0x80 || scalar.value > 0x10FFFF || !joinsNext(scalar.bytes)) break;
        closing = forcedEscape(scalar.value) + closing;
        out.resize(at);
        plainTail.pop_back();
    }
    out += closing;
    return out;
}

}  // namespace RavuzUzov
