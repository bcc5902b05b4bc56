/*
 * Converts between UTF-8 bytes and scalars, with `decode` as the strict core. The lead byte fixes
 * the length, the starting bits and the smallest value allowed; each continuation byte then adds
 * six bits, and a range check on the result comes last. Validation steps over ASCII bytes itself
 * and calls `decode` for the others, stopping at the first 0.
 */
#include "RavuzUzov/Base/Utf8.h"

namespace RavuzUzov::Utf8 {

std::size_t decode(std::string_view text, std::size_t at, char32_t& scalar) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        scalar = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, scalar = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, scalar = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, scalar = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // `at` lies inside the text, so the subtraction cannot wrap; a sequence cut off by the end is
    // refused before its missing bytes are read.
    if (length > text.size() - at) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        scalar = (scalar << 6) | (byte(i) & 0x3F);
    }
    // E0 80 80 yields 0, below 0x800, so it is an overlong form; ED A0 80 yields the surrogate
    // U+D800.
    if (scalar < minimum || scalar > 0x10FFFF || (scalar >= 0xD800 && scalar <= 0xDFFF)) return 0;
    return length;
}

// U+20AC takes the three-byte branch and gives E2 82 AC.
void append(std::string& out, char32_t scalar) {
    if (scalar < 0x80) {
        out += static_cast<char>(scalar);
    } else if (scalar < 0x800) {
        out += static_cast<char>(0xC0 | (scalar >> 6));
        out += static_cast<char>(0x80 | (scalar & 0x3F));
    } else if (scalar < 0x10000) {
        out += static_cast<char>(0xE0 | (scalar >> 12));
        out += static_cast<char>(0x80 | ((scalar >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (scalar & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (scalar >> 18));
        out += static_cast<char>(0x80 | ((scalar >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((scalar >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (scalar & 0x3F));
    }
}

bool isValid(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // ASCII runs are the common case.
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t scalar = 0;
        const std::size_t length = decode(text, i, scalar);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

}  // namespace RavuzUzov::Utf8
