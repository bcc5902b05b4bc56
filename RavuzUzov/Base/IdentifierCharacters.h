#pragma once
// The identifier characters shared by the catalogue's identifiers and the item IDs of
// receipts: a-z, A-Z, 0-9, ".", "_" and "-".

#include <string_view>

namespace RavuzUzov {

bool isIdentifierCharacter(char32_t scalar);

// True at the first Unicode scalar outside the identifier characters; the empty text
// gives false, so callers that need a non-empty identifier test emptiness themselves.
bool containsNonIdentifierCharacter(std::string_view text);

}  // namespace RavuzUzov
