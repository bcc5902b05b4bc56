// The family's service file, one table of files over the shipped dictionary: the services come
// on (the configuration passes) only for the valid files.

#include "RacerServices/ServiceFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "OrreryCore/ApplicationBundle.h"
#include "OrreryCore/tests/TestFolder.h"
#include "RacerServices/RacerServiceConfiguration.h"

namespace RacerServices {
namespace {

using Outcome = ServiceFile::Outcome;

// Names both hosts validly. The link and file-mode rows reuse it, so when they are refused only
// the state of the file can be the cause.
const char* const familyHosts = R"({"RacerAPIHost": "orrery.family.example", "OrreryProductionHost": "orrery.family.example"})";

// Each row gives two verdicts: what reading the file came to, and whether the resulting dictionary
// passes the configuration. They can differ: `{}` is applied, yet the services stay off.
TEST(ServiceFile, TheServicesComeOnOnlyForAValidOwnerOnlyFile) {
    const struct {
        const char* name;
        const char* text;  // none: no file
        mode_t mode;
        bool link;
        bool underTests;
        Outcome outcome;
        bool servicesOn;
    } cases[] = {
        {"absent", nullptr, 0600, false, false, Outcome::absent, false},
        {"empty object", "{}", 0600, false, false, Outcome::applied, false},
        {"a family's https host", familyHosts, 0600, false, false, Outcome::applied, true},
        {"an address with http", R"({"RacerAPIHost": "http://orrery.family.example"})", 0600, false, false, Outcome::refused, false},
        {"loopback", R"({"RacerAPIHost": "127.0.0.1", "OrreryProductionHost": "127.0.0.1"})", 0600, false, false,
         Outcome::refused, false},
        {"loopback under tests", R"({"RacerAPIHost": "localhost", "OrreryProductionHost": "localhost"})", 0600, false,
         true, Outcome::applied, true},
        {"a path", R"({"RacerAPIHost": "orrery.family.example/api"})", 0600, false, false, Outcome::refused, false},
        {"user info", R"({"RacerAPIHost": "ann@orrery.family.example"})", 0600, false, false, Outcome::refused, false},
        {"bad JSON", R"({"RacerAPIHost": )", 0600, false, false, Outcome::refused, false},
        {"not an object", R"(["orrery.family.example"])", 0600, false, false, Outcome::refused, false},
        {"an unknown key", R"({"BackEnd": "orrery.family.example"})", 0600, false, false, Outcome::refused, false},
        {"a number", R"({"RacerAPIHost": 443})", 0600, false, false, Outcome::refused, false},
        {"a link to a valid file", familyHosts, 0600, true, false, Outcome::refused, false},
        {"group-writable", familyHosts, 0620, false, false, Outcome::refused, false},
        {"readable by others", familyHosts, 0604, false, false, Outcome::refused, false},
    };
    const RavuzUzov::Json::Value& shipped = OrreryCore::ApplicationBundle::main().infoDictionary();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each row, so no file or link of an earlier row is found by a later one.
        OrreryCore::Testing::TestFolder folder;
        const auto file = ServiceFile::path(folder.path(), "com.tindle.Sumvale.Kerbdash");
        // Made for the absent row too, which therefore tests a missing file in a folder that
        // exists.
        std::filesystem::create_directories(file.parent_path());
        if (c.text) {
            // For the link row the text goes to another file with mode 0600, and only a link
            // stands at the expected path.
            const auto written = c.link ? folder / "elsewhere.json" : file;
            std::ofstream(written) << c.text;
            // The stream creates the file with bits that depend on the process's umask; chmod sets
            // exactly those of the row, such as 0620.
            ASSERT_EQ(::chmod(written.c_str(), c.mode), 0);
            if (c.link) std::filesystem::create_symlink(written, file);
        }
        const auto result = ServiceFile::apply(shipped, file, c.underTests);
        EXPECT_EQ(result.outcome, c.outcome) << result.reason;
        // Checks both directions: a refusal has a reason, and no other outcome carries one.
        EXPECT_EQ(result.outcome == Outcome::refused, !result.reason.empty());
        if (result.outcome == Outcome::refused) {
            // A refused file must leave no trace, not even the keys that were fine.
            EXPECT_EQ(result.dictionary, shipped);
        }
        bool on = true;
        // Only a ConfigurationError counts as off; another exception escapes and fails the test.
        try {
            (void)RacerServiceConfiguration::fromInfoDictionary(result.dictionary);
        } catch (const RacerServiceConfiguration::ConfigurationError&) {
            on = false;
        }
        EXPECT_EQ(on, c.servicesOn);
    }
}

TEST(ServiceFile, KnowsThisComputersNames) {
    for (const char* host : {"localhost", "LOCALHOST.", "db.localhost", "127.0.0.1", "127.8.9.10", "::1", "[::1]"}) {
        EXPECT_TRUE(ServiceFile::isLoopback(host)) << host;
    }
    for (const char* host : {"orrery.family.example", "10.0.0.1", "128.0.0.1", "::2", "localhost.example"}) {
        EXPECT_FALSE(ServiceFile::isLoopback(host)) << host;
    }
}

}  // namespace
}  // namespace RacerServices
