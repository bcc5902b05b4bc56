// In an executable of its own: it points the XDG folders of the whole process at a
// temporary folder before the shared store exists.
#include <gtest/gtest.h>

#include <cstdlib>

#include "OrreryCore/ApplicationBundle.h"
#include "OrreryCore/DiagnosticLogStore.h"
#include "OrreryCore/OrreryLogger.h"
#include "TestFolder.h"

namespace OrreryCore {
namespace {

TEST(LoggingStartUp, ALineLoggedAtStartUpReachesTheDayFile) {
    Testing::TestFolder home;
    ::setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    // The user switched diagnostic logging on in an earlier run.
    UserDefaults::standard()->setBool(DiagnosticLogStore::enabledKey, true);

    DiagnosticLogStore::startUp();
    OrreryLogger("updater").notice("Started.");
    OrreryLogger::flushSharedStore();

    const auto folder = home / "cache" / ApplicationBundle::main().identifier().value_or("com.tindle.Orrery") / "Orrery" / "Logs";
    ASSERT_EQ(DiagnosticLogStore::shared()->directory(), folder);
    const auto files = DiagnosticLogStore::shared()->logFiles();
    ASSERT_EQ(files.size(), 1u);
    const auto text = Testing::readFile(files[0]);
    EXPECT_TRUE(text.starts_with("[NOTICE] [orrery.updater] ")) << text;
    EXPECT_TRUE(text.ends_with(" \u2192 Started.\n")) << text;
    DiagnosticLogStore::shared()->stop();
}

}  // namespace
}  // namespace OrreryCore
