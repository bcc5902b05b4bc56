#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <functional>

#include "OrreryCore/TestSupport/FaultyFileSystem.h"
#include "OrreryCore/FileError.h"
#include "OrreryCore/OrreryLogger.h"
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
    EXPECT_EQ(reopened.keys(), (std::vector<std::string>{"Orrery.diagnosticLoggingEnabled",
                                                         "Orrery.diagnosticLoggingEnabledAt", "name"}));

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

// A text the file cannot hold is refused when it is set, so one bad value never stops
// the saves that follow (the diagnostic logging switch among them).
TEST(UserDefaults, RefusesTextThatIsNotUtf8AndKeepsSaving) {
    TestFolder folder;
    const auto path = folder / "UserDefaults.json";
    UserDefaults defaults(path);
    const std::string bad = "caf\xe9";  // Latin-1, not UTF-8
    using Json = RavuzUzov::Json::Value;
    const struct {
        const char* name;
        std::function<void()> set;
    } cases[] = {
        {"a text", [&] { defaults.setString("name", bad); }},
        {"a key", [&] { defaults.setBool(bad, true); }},
        {"a text inside a value", [&] { defaults.setValue("list", Json::array({"ok", bad})); }},
        {"a key inside a value", [&] { defaults.setValue("map", Json::object({{bad, 1}})); }},
        {"a surrogate written as UTF-8", [&] { defaults.setString("name", "\xed\xa0\x80"); }},
    };
    for (const auto& c : cases) {
        try {
            c.set();
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const FileError& error) {
            EXPECT_EQ(error, FileError::writeInapplicableStringEncoding()) << c.name;
        }
        defaults.setBool("Orrery.diagnosticLoggingEnabled", &c - cases == 0);
        UserDefaults reopened(path);
        EXPECT_EQ(reopened.boolValue("Orrery.diagnosticLoggingEnabled"), &c - cases == 0) << c.name;
        EXPECT_FALSE(defaults.contains("name") || defaults.contains("list") || defaults.contains("map")) << c.name;
    }
    defaults.setString("name", "caf\xc3\xa9");
    EXPECT_EQ(UserDefaults(path).stringValue("name"), "caf\xc3\xa9");
}

// A save that fails anywhere on the way keeps the values in memory, leaves the file as it
// was and no temporary file beside it, and the next change saves everything.
// A failed save keeps the values and the old file, and logs its cause once.
TEST(UserDefaults, AFailedSaveKeepsTheValuesAndTheOldFile) {
    using Operation = FaultPlan::Operation;
    const struct {
        const char* name;
        std::function<void(FaultPlan&)> plan;
        int error;
    } cases[] = {
        {"temporary file not created", [](FaultPlan& p) { p.failing(Operation::open, 1, EMFILE); }, EMFILE},
        {"disk full", [](FaultPlan& p) { p.failing(Operation::write, 1, ENOSPC); }, ENOSPC},
        {"short write, then disk full", [](FaultPlan& p) { p.shortWrite(1, 3).failing(Operation::write, 2, ENOSPC); },
         ENOSPC},
        {"failed sync", [](FaultPlan& p) { p.failing(Operation::sync, 1, EIO); }, EIO},
        {"failed close", [](FaultPlan& p) { p.failing(Operation::close, 1, EIO); }, EIO},
        {"failed rename", [](FaultPlan& p) { p.failing(Operation::rename, 1, EROFS); }, EROFS},
    };
    std::vector<std::string> logged;
    OrreryLogger::setSink([&](LogLevel level, const std::string& category, const std::string& text) {
        if (category == std::string("orrery.") + UserDefaults::loggerName) {
            logged.push_back(std::string(level == LogLevel::error ? "error " : "other ") + text);
        }
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        const auto path = folder / "UserDefaults.json";
        auto files = std::make_shared<FaultyFileSystem>();
        UserDefaults defaults(path, files);
        defaults.setString("kept", "on disk");
        const auto before = Testing::readFile(path);

        logged.clear();
        c.plan(files->plan());
        EXPECT_NO_THROW(defaults.setBool("Orrery.diagnosticLoggingEnabled", true));
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_TRUE(logged[0].starts_with("error "));
        EXPECT_TRUE(logged[0].ends_with("The settings could not be saved; they are kept for this run. " +
                                        loggableDescription(FileError::fromErrno(c.error))))
            << logged[0];
        EXPECT_EQ(defaults.boolValue("Orrery.diagnosticLoggingEnabled"), true);
        EXPECT_EQ(Testing::readFile(path), before);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);

        defaults.setString("next", "change");
        const UserDefaults reopened(path);
        EXPECT_EQ(reopened.boolValue("Orrery.diagnosticLoggingEnabled"), true);
        EXPECT_EQ(reopened.stringValue("kept"), "on disk");
        EXPECT_EQ(reopened.stringValue("next"), "change");
        EXPECT_EQ(logged.size(), 1u);  // the save that worked logs nothing
    }
    OrreryLogger::setSink(std::nullopt);
}

// The file is replaced through a rename, and the folder is synced after it: a saved value
// survives a power cut, and the file is never half written.
TEST(UserDefaults, ASavedValueSurvivesAPowerCut) {
    TestFolder folder;
    const auto path = folder / "settings" / "UserDefaults.json";
    auto files = std::make_shared<FaultyFileSystem>();
    {
        UserDefaults defaults(path, files);
        defaults.setBool("first", true);
        defaults.setDouble("second", 2.5);
    }
    files->powerCut();
    const UserDefaults reopened(path);
    EXPECT_EQ(reopened.boolValue("first"), true);
    EXPECT_EQ(reopened.doubleValue("second"), 2.5);
    // Written through the codec: compact, keys sorted, one line.
    EXPECT_EQ(Testing::readFile(path), "{\"first\":true,\"second\":2.5}\n");
}

// A value the codec cannot write is refused when it is set, like a text that is not UTF-8.
TEST(UserDefaults, RefusesANonFiniteNumberInsideAValue) {
    TestFolder folder;
    const auto path = folder / "UserDefaults.json";
    UserDefaults defaults(path);
    EXPECT_THROW(defaults.setValue("list", RavuzUzov::Json::Value::array({1.0, std::nan("")})), FileError);
    EXPECT_FALSE(defaults.contains("list"));
    defaults.setBool("still", true);
    EXPECT_EQ(UserDefaults(path).boolValue("still"), true);
}

// A commit is kept only once it is on disk: its changes go in one save, and a save that fails
// anywhere, its folder sync after the rename too, leaves the values and the file as they were
// and answers the cause.
TEST(UserDefaults, ACommitIsKeptOnlyWhenItReachesTheFile) {
    using Operation = FaultPlan::Operation;
    TestFolder folder;
    const auto path = folder / "UserDefaults.json";
    auto files = std::make_shared<FaultyFileSystem>();
    UserDefaults defaults(path, files);
    defaults.setString("gone", "soon");
    EXPECT_EQ(defaults.commit({{"address", "https://sync.example.org"}, {"user", "family"}, {"gone", std::nullopt}}),
              std::nullopt);
    const auto before = Testing::readFile(path);
    EXPECT_EQ(before, "{\"address\":\"https://sync.example.org\",\"user\":\"family\"}\n");

    std::vector<std::string> logged;
    OrreryLogger::setSink([&](LogLevel, const std::string& category, const std::string& text) {
        if (category == std::string("orrery.") + UserDefaults::loggerName) logged.push_back(text);
    });
    const struct {
        const char* name;
        Operation operation;
        int error;
    } cases[] = {
        {"disk full", Operation::write, ENOSPC},
        {"read-only folder", Operation::open, EROFS},
        {"failed folder sync after the rename", Operation::syncFolder, EIO},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logged.clear();
        files->plan().failing(c.operation, 1, c.error);
        EXPECT_EQ(defaults.commit({{"address", std::nullopt}, {"user", "other"}}), FileError::fromErrno(c.error));
        EXPECT_EQ(defaults.stringValue("address"), "https://sync.example.org");
        EXPECT_EQ(defaults.stringValue("user"), "family");
        EXPECT_EQ(Testing::readFile(path), before);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
        EXPECT_EQ(logged.size(), 1u);
    }
    OrreryLogger::setSink(std::nullopt);

    // A text the file cannot hold is refused before anything changes.
    EXPECT_THROW(defaults.commit({{"user", std::nullopt}, {"address", "caf\xe9"}}), FileError);
    EXPECT_EQ(defaults.stringValue("user"), "family");
    EXPECT_EQ(defaults.commit({}), std::nullopt);
    UserDefaults inMemory;
    EXPECT_EQ(inMemory.commit({{"user", "family"}}), std::nullopt);
    EXPECT_EQ(inMemory.stringValue("user"), "family");
}

}  // namespace
}  // namespace OrreryCore
