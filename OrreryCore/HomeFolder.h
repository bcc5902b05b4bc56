#pragma once
// The user's home folder, under which the private folders of the platform core (caches,
// settings, temporary files) live.

#include <filesystem>
#include <optional>
#include <string_view>

namespace OrreryCore {

// $HOME when it is an absolute path; otherwise (unset, empty or relative, as under `env -i`
// or some service managers) the home folder the password database names for the effective
// user; none when neither gives an absolute path. Never a shared folder such as /tmp:
// another local user could create the private folders there first.
std::optional<std::filesystem::path> homeFolder();
// The same rule with the value of $HOME given (none when it is unset).
std::optional<std::filesystem::path> homeFolder(std::optional<std::string_view> homeVariable);

}  // namespace OrreryCore
