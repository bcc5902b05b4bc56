// Where the private folders go when the environment names no home: the password
// database's home folder, never a shared folder another local user could prepare.
#include "OrreryCore/HomeFolder.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "OrreryCore/DiagnosticLogStore.h"
#include "OrreryCore/TemporaryFiles.h"
#include "OrreryCore/UserDefaults.h"
#include "OrreryCore/tests/ScopedEnvironment.h"

namespace OrreryCore {
namespace {

namespace fs = std::filesystem;

fs::path databaseHome() {
    const passwd* entry = ::getpwuid(::geteuid());
    if (entry == nullptr || entry->pw_dir == nullptr) return {};
    return entry->pw_dir;
}

using Testing::ScopedEnvironment;

TEST(HomeFolder, AnAbsoluteHomeOrElseThePasswordDatabase) {
    const fs::path database = databaseHome();
    ASSERT_FALSE(database.empty());
    const struct {
        std::optional<std::string_view> home;
        fs::path expected;
    } cases[] = {
        {"/home/kerb", "/home/kerb"},
        {std::nullopt, database},
        {"", database},
        {"relative/home", database},  // would move with the working folder
    };
    for (const auto& c : cases) {
        EXPECT_EQ(homeFolder(c.home), c.expected) << (c.home ? std::string(*c.home) : "unset");
    }
}

// Started without HOME (env -i, some service managers): the logs, the settings and the
// temporary root still land in the user's own home, not under /tmp.
TEST(HomeFolder, PrivateFoldersWithoutHome) {
    const fs::path database = databaseHome();
    for (const std::optional<std::string>& home : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
        ScopedEnvironment environment;
        environment.set("HOME", home);
        environment.set("XDG_CACHE_HOME", std::nullopt);
        environment.set("XDG_CONFIG_HOME", std::nullopt);
        const auto logs = DiagnosticLogStore::defaultDirectory();
        EXPECT_TRUE(logs.string().starts_with((database / ".cache").string() + "/")) << logs;
        EXPECT_EQ(UserDefaults::configFolder(), database / ".config");
        EXPECT_EQ(UserDefaults::standardPath().parent_path().parent_path(), database / ".config");
        TemporaryFiles::Environment table;
        if (home) table["HOME"] = *home;
        EXPECT_EQ(TemporaryFiles::systemTemporaryDirectory(table), database / ".cache" / "orrery-tmp");
    }
}

}  // namespace
}  // namespace OrreryCore
