#include "RavuzUzov/Base/IdentifierCharacters.h"

namespace RavuzUzov {

bool isIdentifierCharacter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'.' ||
           c == U'_' || c == U'-';
}

bool containsNonIdentifierCharacter(std::string_view text) {
    // Every identifier character is ASCII, so a text holds a scalar outside the set
    // exactly when one of its UTF-8 bytes is outside it: any byte of a multi-byte
    // sequence is 0x80 or above, and the sequence's scalar is not ASCII either.
    for (const char byte : text) {
        if (!isIdentifierCharacter(static_cast<unsigned char>(byte))) return true;
    }
    return false;
}

}  // namespace RavuzUzov
