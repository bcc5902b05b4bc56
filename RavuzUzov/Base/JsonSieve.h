#pragma once
// Parsing only the parts of a document a reader looks at.

#include <string_view>
#include <utility>
#include <vector>

#include "RavuzUzov/Base/Json.h"

namespace RavuzUzov::Json {

// The members of an object a reader looks at, each with the sieve of its own value (none:
// the whole value). Array elements pass through the array's sieve; strings, numbers and
// the other literals are always kept.
struct Sieve {
    std::vector<std::pair<std::string_view, const Sieve*>> members;
};
// `parse` building only what the sieve names: accepts and refuses exactly the texts `parse`
// does (every member left out is checked as strictly) and gives the same values, less the
// object members the sieve does not name.
Value parse(std::string_view text, const Sieve& sieve, int maxDepth = defaultMaxDepth);

}  // namespace RavuzUzov::Json
