/*
 * Compares each piece between slashes as a whole, so "a/../b" matches while "a/..b" and an empty
 * path do not.
 */
#include "RavuzUzov/Base/PathComponents.h"

#include <algorithm>

namespace RavuzUzov {

bool hasParentComponent(std::string_view path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

}  // namespace RavuzUzov
