#pragma once
// The identity of the running application as the platform core needs it before anything
// else exists: the bundle identifier, set once by the application's start-up from its
// information dictionary. A process that never sets one (tools, tests) runs as
// "com.tindle.Orrery".

#include <optional>
#include <string>

namespace OrreryCore {

struct MainBundle {
    static constexpr const char* fallbackIdentifier = "com.tindle.Orrery";

    static std::optional<std::string> identifier();
    static std::string identifierOrDefault();
    // An empty text clears the identifier.
    static void setIdentifier(std::string identifier);
};

}  // namespace OrreryCore
