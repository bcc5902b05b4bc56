#include <gtest/gtest.h>

#include <sys/stat.h>

#include "OrreryCore/UserDefaults.h"
#include "TestFolder.h"

namespace OrreryCore {
namespace {

using Testing::TestFolder;

TEST(UserDefaults, KeepsTypedValuesAcrossLaunchesInAPrivateFile) {
    TestFolder folder;
    const auto path = folder / "config" / "com.example" / "UserDefaults.json";
    {
        UserDefaults defaults(path);
        defaults.setBool("Orrery.diagnosticLoggingEnabled", true);
        defaults.setDouble("Orrery.diagnosticLoggingEnabledAt", 819086706.5);
        defaults.setString("name", "Kerb");
        defaults.setString("gone", "soon");
        defaults.remove("gone");
    }
    UserDefaults reopened(path);
    EXPECT_EQ(reopened.boolValue("Orrery.diagnosticLoggingEnabled"), true);
    EXPECT_EQ(reopened.doubleValue("Orrery.diagnosticLoggingEnabledAt"), 819086706.5);
    EXPECT_EQ(reopened.stringValue("name"), "Kerb");
    EXPECT_FALSE(reopened.contains("gone"));

    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Every folder the store made on the way is owner-only, not only its own.
    for (const auto& made : {path.parent_path(), path.parent_path().parent_path()}) {
        ASSERT_EQ(::stat(made.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
    // The rename leaves no temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1);
}

TEST(UserDefaults, ReadsOnlyTheStoredKind) {
    UserDefaults defaults;
    defaults.setString("flag", "true");
    defaults.setBool("bool", false);
    defaults.setValue("whole", 3);
    EXPECT_EQ(defaults.boolValue("flag"), std::nullopt);
    EXPECT_TRUE(defaults.contains("flag"));
    EXPECT_EQ(defaults.boolValue("bool"), false);
    EXPECT_EQ(defaults.doubleValue("bool"), std::nullopt);
    EXPECT_EQ(defaults.doubleValue("whole"), 3.0);
    EXPECT_EQ(defaults.boolValue("missing"), std::nullopt);
}

TEST(UserDefaults, DamagedFileReadsEmptyAndIsReplacedByTheNextChange) {
    TestFolder folder;
    const auto path = folder / "UserDefaults.json";
    Testing::writeFile(path, "{\"a\": tru");
    UserDefaults defaults(path);
    EXPECT_FALSE(defaults.contains("a"));
    defaults.setBool("a", true);
    EXPECT_EQ(UserDefaults(path).boolValue("a"), true);
}

}  // namespace
}  // namespace OrreryCore
