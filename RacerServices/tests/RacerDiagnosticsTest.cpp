// Crash reporting: the endpoint's rules, the start's order, and real crashes of a child
// process that started the reporter, read by the next start.

#include "RacerServices/RacerDiagnostics.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "OrreryCore/OrreryConfiguration.h"
#include "OrreryCore/tests/TestFolder.h"
#include "RacerServices/RacerServiceConfiguration.h"
#include "RavuzUzov/Base/Json.h"
#include "SumvaleSupport/SumvaleDiagnostics.h"

namespace RacerServices::CrashReportingTest {
namespace {

namespace fs = std::filesystem;
using RavuzUzov::Json::Value;
using Error = RacerServices::RacerServiceConfiguration::ConfigurationError;
using RacerServices::RacerDiagnosticsConfiguration;
namespace RacerDiagnostics = RacerServices::RacerDiagnostics;
using OrreryCore::Testing::TestFolder;

// Thirty-two hexadecimal digits, the length the endpoint needs: the table below refuses 31 and 33.
// `project` and `host` have to match what the configuration expects of this edition, or every
// accepted row would fail.
constexpr const char* key = "6f0c2a9e41b84d37a5e8c1f03b7d92e4";
const std::string project = "4507311022391296";
const std::string host = "crash-ingest.sumvale.invalid";

// The user part goes in unescaped, so a row can pass "key:secret" to get a password or percent
// escapes to get other characters, with the rest of the URL unchanged.
std::string endpoint(const std::string& user = key) { return "https://" + user + "@" + host + "/" + project; }

Value passing() {
    // Used for both the API host and the production host, which have to be equal for the
    // dictionary to pass.
    const std::string production = *OrreryCore::OrreryConfiguration::productionBaseURL().host();
    return Value{{"CFBundleIdentifier", "com.tindle.Sumvale.Kerbdash"},
                 {"RacerProjectID", "sumvale"},
                 {"RacerServiceEnvironment", "production"},
                 {"RacerAPIHost", production},
                 {"RacerCloudContainer", "iCloud.com.tindle.Sumvale.Kerbdash"},
                 {"RacerKeychainService", "com.tindle.Sumvale.Kerbdash.production"},
                 {"RacerAuthScheme", "com.tindle.sumvale.kerbdash.auth"},
                 {"CFBundleURLTypes", Value::array({Value{{"CFBundleURLSchemes", {"com.tindle.sumvale.kerbdash.auth"}}}})},
                 {"RacerCrashReporterProject", "sumvale-kerbdash"},
                 {"RacerCrashReporterEndpoint", endpoint()},
                 {"OrreryDistributionChannel", "mac-direct"},
                 {"OrreryProductionHost", production},
                 {"OrreryStagingHost", *OrreryCore::OrreryConfiguration::stagingBaseURL().host()},
                 {"CFBundleShortVersionString", "1.2.3"},
                 {"CFBundleVersion", "45"}};
}

TEST(RacerDiagnosticsConfiguration, TheEndpointMustNameThisEditionsProjectWithAPublicKey) {
    // Every refused endpoint gives this same error, whichever rule it breaks, so the error says
    // nothing about the rule. The row's name in the trace does.
    const Error refused = Error::invalid("RacerCrashReporterEndpoint");
    struct Row {
        const char* name;
        std::string text;
        bool accepted;
    };
    // The key's length is counted in decoded characters. In the full-width row the two escaped
    // digits take 18 characters of text but decode to 2, and `substr(2)` leaves 30 of the key,
    // which makes 32. Counting bytes or the raw text would refuse it.
    const Row rows[] = {
        {"the edition's endpoint", endpoint(), true},
        {"upper-case digits", endpoint("6F0C2A9E41B84D37A5E8C1F03B7D92E4"), true},
        // "０１" are full-width digits: ICU counts them as hexadecimal digits.
        {"percent-encoded full-width digits", endpoint("%EF%BC%90%EF%BC%91" + std::string(key).substr(2)), true},
        {"http", "http://" + std::string(key) + "@" + host + "/" + project, false},
        {"a port", "https://" + std::string(key) + "@" + host + ":443/" + project, false},
        {"a query", endpoint() + "?a=1", false},
        {"a fragment", endpoint() + "#top", false},
        {"a password", endpoint(std::string(key) + ":secret"), false},
        {"another project's path", "https://" + std::string(key) + "@" + host + "/4507311022391297", false},
        {"another host", "https://" + std::string(key) + "@example.com/" + project, false},
        {"31 characters", endpoint(std::string(key).substr(1)), false},
        {"33 characters", endpoint(std::string(key) + "a"), false},
        {"a g", endpoint("g" + std::string(key).substr(1)), false},
        {"no user", "https://" + host + "/" + project, false},
        {"no URL", "", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            const RacerDiagnosticsConfiguration configuration("com.tindle.Sumvale.Kerbdash", row.text);
            // The constructor throws on refusal, so getting here means the endpoint was taken. A
            // row that should be refused fails on this line, and one that should be taken fails in
            // the handler below.
            EXPECT_TRUE(row.accepted);
            EXPECT_EQ(configuration.projectID, project);
            // The address is kept as it was written: neither upper-case digits nor percent escapes
            // are normalised.
            EXPECT_EQ(configuration.dsn.text(), row.text);
        } catch (const Error& error) {
            EXPECT_FALSE(row.accepted);
            EXPECT_EQ(error, refused);
        }
    }
    try {
        // The endpoint is a valid one, so only the bundle identifier can be the cause, and the
        // error names that and not the endpoint's key.
        RacerDiagnosticsConfiguration("com.example.Other", endpoint());
        ADD_FAILURE() << "another bundle passed";
    } catch (const Error& error) {
        EXPECT_EQ(error, Error::invalid("diagnostics bundle"));
    }
}

// A start with its own folder, store, defaults and captured log lines.
struct Harness {
    // Has to stay the first member: the initialiser of `defaults` uses its path, and being
    // destroyed last it outlives everything that writes into it.
    TestFolder folder;
    std::shared_ptr<OrreryCore::UserDefaults> defaults = std::make_shared<OrreryCore::UserDefaults>(folder / "defaults.json");
    std::shared_ptr<OrreryCore::DiagnosticLogStore> store;
    std::unique_ptr<OrreryCore::OrreryLogger> logger;
    // Guards `lines`, since the sink runs on whichever thread logs.
    std::mutex mutex;
    std::vector<std::pair<OrreryCore::LogLevel, std::string>> lines;

    // Without a store yet, when the harness is about to fork: a store's worker thread that
    // is still starting at the fork can hold the allocator's lock, which the child then
    // waits for forever (seen under the address sanitiser). `openStore` makes it after.
    enum class StoreLater { yes };

    // The other constructor leaves `store` and `logger` null until `openStore` is called, and
    // `launch` then hands out null pointers for both.
    Harness() { openStore(); }
    explicit Harness(StoreLater) {}

    void openStore() {
        OrreryCore::DiagnosticLogStore::Options options;
        options.folder = folder / "Logs";
        options.defaults = defaults;
        store = OrreryCore::DiagnosticLogStore::make(options);
        logger = std::make_unique<OrreryCore::OrreryLogger>("diagnostics", std::nullopt, store);
        // The sink belongs to the whole process and captures `this`. Only one harness may be open
        // at a time, and it must stay where it was built.
        OrreryCore::OrreryLogger::setSink([this](OrreryCore::LogLevel level, const std::string&, const std::string& text) {
            std::lock_guard lock(mutex);
            lines.emplace_back(level, text);
        });
    }
    // The sink goes first, so no late log line can reach `lines` or `mutex` while they are being
    // destroyed. `store` is null when `openStore` was never called.
    ~Harness() {
        OrreryCore::OrreryLogger::setSink(std::nullopt);
        if (store) store->stop();
    }
    // Only names the folder and does not create it, so tests can take its existence as the sign
    // that the reporter set something up.
    fs::path crashes() const { return folder / "cache/com.tindle.Sumvale.Kerbdash/Crashes"; }
    // The result holds plain pointers to the bundle and to the harness's own objects, so both must
    // live until the start is over.
    RacerDiagnostics::Launch launch(const OrreryCore::ApplicationBundle& bundle, std::vector<std::string> arguments = {}) {
        RacerDiagnostics::Launch launch;
        launch.bundle = &bundle;
        launch.arguments = std::move(arguments);
        launch.crashFolder = crashes();
        launch.store = store.get();
        launch.defaults = defaults.get();
        launch.logger = logger.get();
        return launch;
    }
    std::vector<fs::path> reports() const {
        std::vector<fs::path> found;
        std::error_code ignored;
        // With an error code given, a missing folder makes an empty iterator instead of an
        // exception, so "no reports yet" is an empty list.
        for (const auto& entry : fs::directory_iterator(crashes(), ignored)) found.push_back(entry.path());
        // A folder is listed in no fixed order. The report names begin with their time, so sorting
        // by name puts the oldest first.
        std::sort(found.begin(), found.end());
        return found;
    }
};

TEST(RacerDiagnostics, SwitchedOffOrUnderTestsNothingStartsButTheLegacySettingMoves) {
    const OrreryCore::ApplicationBundle bundle(passing());
    for (const bool underTests : {false, true}) {
        SCOPED_TRACE(underTests ? "under tests" : "-RacerDisableDiagnostics");
        Harness harness;
        harness.defaults->setValue(SumvaleSupport::SumvaleDiagnostics::legacyLoggingUntilKey, Value{{"date", 1.0}});
        // Each pass uses one reason alone: under tests without the switch, then the switch with
        // `underTests` false. Either has to be enough to stop the start.
        auto launch = harness.launch(bundle, underTests ? std::vector<std::string>{"game"}
                                                        : std::vector<std::string>{"game", "-RacerDisableDiagnostics"});
        launch.underTests = underTests;
        EXPECT_FALSE(RacerDiagnostics::start(launch));
        // The old key has to be gone even though nothing was started, so the move must come before
        // the start gives up.
        EXPECT_FALSE(harness.defaults->contains(SumvaleSupport::SumvaleDiagnostics::legacyLoggingUntilKey));
        EXPECT_TRUE(harness.lines.empty());
        EXPECT_FALSE(fs::exists(harness.crashes()));
    }
}

TEST(RacerDiagnostics, AFailingConfigurationLogsTheErrorLineAndInstallsNothing) {
    struct Row {
        const char* name;
        const char* key;
        Value value;
    };
    const Row rows[] = {
        {"a wrong API host", "RacerAPIHost", Value("example.com")},
        {"no endpoint", "RacerCrashReporterEndpoint", Value(nullptr)},
        {"an endpoint that is no text", "RacerCrashReporterEndpoint", Value(7)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Harness harness;
        Value info = passing();
        // A null value in the table means that the key is removed, not that it is set to null.
        if (row.value.is_null()) {
            info.erase(row.key);
        } else {
            info[row.key] = row.value;
        }
        const OrreryCore::ApplicationBundle bundle(info);
        EXPECT_FALSE(RacerDiagnostics::start(harness.launch(bundle)));
        // Exactly one line: a refused configuration must not be followed by the line that says
        // reporting has started. An assertion, because the next lines index into the list.
        ASSERT_EQ(harness.lines.size(), 1u);
        EXPECT_EQ(harness.lines[0].first, OrreryCore::LogLevel::error);
        EXPECT_NE(harness.lines[0].second.find(std::string(RacerDiagnostics::invalidMessage)), std::string::npos) << harness.lines[0].second;
        EXPECT_FALSE(fs::exists(harness.crashes()));
    }
}

// In the forked child: a start of its own (own store, logger) as a fresh process would make,
// then the crash.
void startAndCrash(Harness& harness, const OrreryCore::ApplicationBundle& bundle, int signal) {
    OrreryCore::DiagnosticLogStore::Options options;
    // A folder apart from the "Logs" that the parent opens after the child has died.
    options.folder = harness.folder / "ChildLogs";
    options.defaults = harness.defaults;
    const auto store = OrreryCore::DiagnosticLogStore::make(options);
    const OrreryCore::OrreryLogger logger("diagnostics", std::nullopt, store);
    auto launch = harness.launch(bundle);
    // The harness was made without a store, so its launch carries null for both; the child's own
    // objects replace them before the start.
    launch.store = store.get();
    launch.logger = &logger;
    // Returning without a crash makes the death test fail in the parent, so a start that did not
    // work cannot pass for a crash.
    if (!RacerDiagnostics::start(launch)) return;
    // These crashes are intended, so no core files should be left behind. Only the limit of this
    // child process changes.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    // Thrown on a thread of its own because googletest can catch what leaves the statement of a
    // death test on the main thread. Nothing catches it at the top of a thread, so `join` never
    // returns and `raise` below is not reached with 0.
    if (signal == 0) {
        // An exception nobody catches ends in std::terminate, so in SIGABRT.
        std::thread([] { throw std::runtime_error("nobody catches this"); }).join();
    }
    std::raise(signal);
}

// Each fatal signal, and an uncaught exception, in a child that started the reporter: the
// child ends by that signal and leaves an owner-only report, which the next start logs once.
TEST(RacerDiagnosticsDeathTest, ACrashLeavesAReportThatTheNextStartLogs) {
    // Forked, so the child writes into this test's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    // `crash` is what the child is told to do and `ends` the signal the parent must see. They
    // differ only for the exception, where 0 ends in `SIGABRT`.
    struct Row {
        const char* name;
        int crash;
        int ends;
        const char* signalLine;
    };
    const Row rows[] = {
        {"SIGSEGV", SIGSEGV, SIGSEGV, "signal: SIGSEGV\n"}, {"SIGBUS", SIGBUS, SIGBUS, "signal: SIGBUS\n"},
        {"SIGILL", SIGILL, SIGILL, "signal: SIGILL\n"},     {"SIGFPE", SIGFPE, SIGFPE, "signal: SIGFPE\n"},
        {"SIGABRT", SIGABRT, SIGABRT, "signal: SIGABRT\n"}, {"an uncaught exception", 0, SIGABRT, "signal: SIGABRT\n"},
    };
    Value info = passing();
    // Without a build number the start must still work, and the release then ends in "+unknown"
    // after the version, as checked below.
    info.erase("CFBundleVersion");
    const OrreryCore::ApplicationBundle bundle(info);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new folder for every row, so the one report found belongs to this row's crash.
        Harness harness(Harness::StoreLater::yes);
        // `KilledBySignal` looks at how the child really ended. The reporter therefore has to
        // write its report and still let the signal kill the process; a handler that exited
        // normally would fail here.
        EXPECT_EXIT(
            startAndCrash(harness, bundle, row.crash),
            testing::KilledBySignal(row.ends), "");
        harness.openStore();
        const auto reports = harness.reports();
        ASSERT_EQ(reports.size(), 1u);
        struct stat report {};
        struct stat folder {};
        ASSERT_EQ(::stat(reports[0].c_str(), &report), 0);
        ASSERT_EQ(::stat(harness.crashes().c_str(), &folder), 0);
        // The mask drops the bits for the file type and leaves the permissions: 0600 is read and
        // write for the owner alone, and 0700 adds the search right that a folder needs.
        EXPECT_EQ(report.st_mode & 0777, 0600u);
        EXPECT_EQ(folder.st_mode & 0777, 0700u);
        const std::string text = OrreryCore::Testing::readFile(reports[0]);
        // `rfind` from position 0 can only match at the very start, so the signal has to be the
        // report's first line.
        EXPECT_EQ(text.rfind(row.signalLine, 0), 0u) << text;
        for (const char* line : {"environment: production\n", "release: com.tindle.Sumvale.Kerbdash@1.2.3+unknown\n",
                                 "distribution: unknown\n", "racer_project: 4507311022391296\n",
                                 "app_bundle: com.tindle.Sumvale.Kerbdash\n"}) {
            EXPECT_NE(text.find(line), std::string::npos) << line << text;
        }
        const auto frames = text.find("frames:\n");
        ASSERT_NE(frames, std::string::npos);
        // The heading "frames:" and its newline take 8 characters, so a size above `frames + 9`
        // means that at least two more follow and the heading does not stand alone.
        EXPECT_GT(text.size(), frames + 9) << "no frames";

        // The next start logs the report once, then the info line; a third start logs none.
        harness.lines.clear();
        RacerDiagnostics::start(harness.launch(bundle));
        // The order counts: the old crash is reported as an error before the line that says
        // reporting has started.
        ASSERT_EQ(harness.lines.size(), 2u);
        EXPECT_EQ(harness.lines[0].first, OrreryCore::LogLevel::error);
        EXPECT_NE(harness.lines[0].second.find(row.signalLine), std::string::npos);
        EXPECT_NE(harness.lines[0].second.find("release: com.tindle.Sumvale.Kerbdash@1.2.3+unknown"), std::string::npos);
        EXPECT_NE(harness.lines[1].second.find(std::string(RacerDiagnostics::startedMessage)), std::string::npos);
        harness.lines.clear();
        // Asked directly and not through another start: 0 means that the report, though already
        // logged, is no longer taken for a new one.
        EXPECT_EQ(RacerDiagnostics::collectReports(harness.crashes(), *harness.logger), 0u);
        EXPECT_TRUE(harness.lines.empty());
    }
    // The next starts above ran here: this test process crashes as it would without them.
    for (const int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) std::signal(signal, SIG_DFL);
}

TEST(RacerDiagnostics, SevenReportsAreLoggedOldestFirstAndTheNewestFiveStay) {
    Harness harness;
    // No start has run here to create the folder.
    fs::create_directories(harness.crashes());
    // The index becomes the last digit of the day in the file name, so the order of names is the
    // order of time. Each stream is a temporary that closes at the end of its statement, so the
    // text is on disk before the reports are collected.
    for (int index = 1; index <= 7; ++index) {
        std::ofstream(harness.crashes() / ("2026121" + std::to_string(index) + "T000000Z-1.crash.new"))
            << "signal: SIGSEGV\nrelease: crash " << index << "\n";
    }
    std::ofstream(harness.crashes() / "notes.txt") << "not ours";
    // The count is of reports logged, not of reports kept: all seven are logged, including the two
    // that are then deleted.
    EXPECT_EQ(RacerDiagnostics::collectReports(harness.crashes(), *harness.logger), 7u);
    ASSERT_EQ(harness.lines.size(), 7u);
    EXPECT_NE(harness.lines[0].second.find("release: crash 1"), std::string::npos);
    EXPECT_NE(harness.lines[6].second.find("release: crash 7"), std::string::npos);
    const auto kept = harness.reports();
    ASSERT_EQ(kept.size(), 6u);  // five reports and the stranger's file
    // Reports 1 and 2 are gone, so the list begins with 3. The names have also lost their ".new",
    // the ending that marks a report not yet logged.
    EXPECT_EQ(kept[0].filename(), "20261213T000000Z-1.crash");
    EXPECT_EQ(kept[4].filename(), "20261217T000000Z-1.crash");
    // Letters sort after digits, so the foreign file comes last. It is neither logged nor deleted.
    EXPECT_EQ(kept[5].filename(), "notes.txt");
}

}  // namespace
}  // namespace RacerServices::CrashReportingTest
