#pragma once
// Checks of "/"-separated relative paths named by data (catalogue assets, bundle files).

#include <string_view>

namespace RavuzUzov {

// Whether one of the path's "/"-separated components is exactly "..", the component that
// would leave the folder the path is resolved in.
bool hasParentComponent(std::string_view path);

}  // namespace RavuzUzov
