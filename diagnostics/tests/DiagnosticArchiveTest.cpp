/*
 * Runs the support archive from log lines to finished ZIP file against a real store in a private
 * folder, with a test clock standing at noon. The fixture keeps the logs and the temporary root
 * apart, so an empty root shows that a call cleaned up after itself. Faults come in by two ways:
 * storeFiles reaches the store when it is made, while environment.files goes to the archive calls.
 * Finished archives are read back with libzip rather than with the project's own code.
 */
#include "diagnostics/DiagnosticArchive.h"

#include <zip.h>

#include <cerrno>
#include <future>

#include "DiagnosticsTesting.h"
#include "OrreryCore/TestSupport/FaultyFileSystem.h"
#include "diagnostics/DiagnosticReport.h"

#include <gtest/gtest.h>

namespace OrreryDiagnostics {
namespace {

namespace fs = std::filesystem;
using namespace Testing;
using OrreryCore::DiagnosticLogStore;
using OrreryCore::LogLevel;
using OrreryCore::LogTimeFormat;
using RavuzUzov::Timestamp;

// 2026-12-16 12:00:00 UTC on the store's clock.
const Timestamp noon = LogTimeFormat::toTimestamp(t0);

// Sorted because a directory is listed in no fixed order. The error code keeps a folder that
// cannot be opened from throwing; it gives an empty list.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Returns names and contents in archive order, which the tests rely on when they index the result.
// ZIP_CHECKCONS makes libzip compare the headers with the directory, so an inconsistent archive
// does not open and gives no entries.
std::vector<std::pair<std::string, std::string>> entriesOf(const fs::path& archive) {
    int error = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_CHECKCONS | ZIP_RDONLY, &error);
    if (!zip) return {};
    std::vector<std::pair<std::string, std::string>> entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &stat);
        std::string content(stat.size, '\0');
        zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
        if (stat.size > 0) zip_fread(file, content.data(), stat.size);
        zip_fclose(file);
        entries.emplace_back(stat.name, content);
    }
    zip_close(zip);
    return entries;
}

// Members are initialised in the order they stand here, so folder has to come before the paths
// made from it. Each test gets its own folder, defaults and clock.
class Archive : public ::testing::Test {
protected:
    TestFolder folder;
    fs::path logs = folder / "Logs";
    fs::path root = folder / "tmp";
    std::shared_ptr<OrreryCore::UserDefaults> defaults = std::make_shared<OrreryCore::UserDefaults>();
    std::shared_ptr<RavuzUzov::TestClock> clock = std::make_shared<RavuzUzov::TestClock>(noon);
    // Read by makeStore, so a test has to set it before it makes its store.
    std::shared_ptr<OrreryCore::FileSystem> storeFiles;
    DiagnosticArchive::Environment environment{root, nullptr, 64};

    // Leaves logging as the defaults have it, which is off in a fresh fixture. A second call makes
    // another store over the same folder and defaults.
    std::shared_ptr<DiagnosticLogStore> makeStore() {
        fs::create_directories(root);
        return DiagnosticLogStore::make({logs, defaults, clock, 3600, nullptr, storeFiles});
    }
    // Switches logging on while the clock shows noon; the "on since" time in the report comes from
    // that.
    std::shared_ptr<DiagnosticLogStore> openStore() {
        auto store = makeStore();
        store->setEnabled(true);
        store->migrate();
        return store;
    }
    // Lines at seconds from noon; the day file is then dated after every span here.
    void log(DiagnosticLogStore& store, const std::vector<std::pair<int, std::string>>& lines) {
        // The store stamps a line with the clock's time, so the clock is moved for each one. A
        // second of -60 gives a line at 11:59:00.
        for (const auto& [second, message] : lines) {
            clock->set(noon.advanced(second));
            store.append(LogLevel::notice, "support", message);
        }
        clock->set(noon);
        // The lines have to be in the file before its date is set, since a later write would
        // change the modification time again.
        store.flush();
        setModified(logs / ("orrery-" + DiagnosticLogStore::dayText(noon) + ".log"), t0 + seconds(3'600));
    }
};

// Of the three lines only those at -60 and -30 seconds lie in the last 15 minutes, hence an entry
// count of 2. The line at -7200 is two hours old.
TEST_F(Archive, CollectLeavesNoFolderAndReadsOnlyWhatWasCopied) {
    auto store = openStore();
    log(*store, {{-7200, "long ago"}, {-60, "a minute ago"}, {-30, "token=abc half a minute ago"}});

    // A line reaching the day file after the copy is not part of the selection.
    class AppendingOnFirstOpen final : public OrreryCore::PosixFileSystem {
    public:
        explicit AppendingOnFirstOpen(std::function<void()> action) : action_(std::move(action)) {}
        int open(const fs::path& path, int flags, mode_t mode) override {
            // The action is taken out of the member before it runs, so it runs once and an open
            // made in the meantime cannot start it again.
            if (action_) std::exchange(action_, nullptr)();
            return PosixFileSystem::open(path, flags, mode);
        }

    private:
        std::function<void()> action_;
    };
    // The line at -10 seconds lies inside the span, so only the moment of the copy can keep it out
    // of the result.
    auto files = std::make_shared<AppendingOnFirstOpen>([&] { log(*store, {{-10, "after the copy"}}); });
    environment.files = files;

    const auto result = DiagnosticArchive::collect(range(LogTimeframe::last15Minutes, noon), *store, environment);
    ASSERT_EQ(result.logs.size(), 1u);
    EXPECT_NE(result.logs[0].bytes.find("a minute ago"), std::string::npos);
    EXPECT_NE(result.logs[0].bytes.find("token=abc"), std::string::npos);  // redaction belongs to the archive
    EXPECT_EQ(result.logs[0].bytes.find("long ago"), std::string::npos);
    EXPECT_EQ(result.logs[0].bytes.find("after the copy"), std::string::npos);
    EXPECT_EQ(result.summary.entryCount, 2);
    EXPECT_TRUE(namesIn(root).empty());
    // The late line did reach the day file, so its absence above is not just a failed append.
    EXPECT_NE(readFile(logs / ("orrery-" + DiagnosticLogStore::dayText(noon) + ".log")).find("after the copy"),
              std::string::npos);
}

// Tried first with a store that was never switched on, then with one that is on but has no lines.
// Both give the default summary instead of an error, and neither leaves a folder behind.
TEST_F(Archive, AnEmptyOrMissingLogFolderGivesAnEmptySummary) {
    auto store = makeStore();
    EXPECT_EQ(DiagnosticArchive::summary(LogTimeframe::allSaved, *store, noon, environment), SupportLogSummary{});
    store = openStore();
    EXPECT_EQ(DiagnosticArchive::summary(LogTimeframe::lastHour, *store, noon, environment), SupportLogSummary{});
    EXPECT_TRUE(namesIn(root).empty());
}

// Two failures at different stages: first the sync of the copy, through the store's file system,
// then the reading, through the environment's. Either error has to reach the caller as a FileError
// and leave the root empty.
TEST_F(Archive, CollectRemovesItsFolderWhenACopyOrAReadFails) {
    auto faulty = std::make_shared<OrreryCore::FaultyFileSystem>();
    storeFiles = faulty;
    auto store = openStore();
    log(*store, {{-60, "a"}});
    store->setEnabled(false);  // the day file is closed: the copy's own sync is the next one
    store->flush();
    // Planned only now, after the store's own writing is done, so that the fault is not used up by
    // the log lines.
    faulty->plan().failing(OrreryCore::FaultPlan::Operation::sync, 1, EIO);
    EXPECT_THROW(DiagnosticArchive::collect(range(LogTimeframe::lastHour, noon), *store, environment),
                 OrreryCore::FileError);
    EXPECT_TRUE(namesIn(root).empty());

    class FailingReads final : public OrreryCore::PosixFileSystem {
    public:
        ssize_t read(int, char*, std::size_t) override {
            errno = EIO;
            return -1;
        }
    };
    environment.files = std::make_shared<FailingReads>();
    try {
        DiagnosticArchive::collect(range(LogTimeframe::lastHour, noon), *store, environment);
        FAIL() << "a failing read gave a selection";
    } catch (const OrreryCore::FileError& error) {
        // The original errno has to survive the clean-up, which makes file calls of its own.
        EXPECT_EQ(error, OrreryCore::FileError::fromErrno(EIO));
    }
    EXPECT_TRUE(namesIn(root).empty());
}

// Follows one archive through naming, redaction, summary and removal. Of the seven attachments two
// are kept: "extras/notes.txt", cut to its last part, and the name of 255 bytes. The second
// "notes.txt", "..", the second "report.txt", the empty name and the name of 256 bytes are left
// out. With the report and one log file that makes four entries.
TEST_F(Archive, CreateBuildsARedactedArchiveInItsOwnFolder) {
    auto store = openStore();
    log(*store, {{-120, "first password=hunter2"}, {-60, "second"}});
    const auto archive = DiagnosticArchive::create(
        "Sumvale: Kerb Dash support report\nDevice ID: d-1 token=abc", LogTimeframe::last15Minutes,
        {{"extras/notes.txt", "Authorization: Bearer xyz"}, {"notes.txt", "a second file of that name"},
         {"..", "x"}, {"report.txt", "x"}, {"", "x"}, {std::string(256, 'n'), "x"}, {std::string(255, 'm'), "kept"}},
        *store, noon, [](const std::string& text) { return text + "!"; }, environment);
    EXPECT_EQ(archive.filename(), "Orrery-Support.zip");
    EXPECT_EQ(archive.parent_path().parent_path(), root);
    EXPECT_TRUE(archive.parent_path().filename().string().starts_with("Orrery-Support-"));
    // The prefix "Orrery-Support-" has 15 characters; 36 is the length of a UUID in text form.
    EXPECT_EQ(archive.parent_path().filename().string().size(), 15u + 36u);
    // The folder is open to its owner alone, mode 0700.
    EXPECT_EQ(fs::status(archive.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);

    // The summary counts the bytes of the selected lines as they were logged, with "hunter2" still
    // in them, so the expected size comes from unredacted lines.
    const auto selected = DiagnosticLogStore::line(LogLevel::notice, "support", t0 - seconds(120), "first password=hunter2").size() +
                          DiagnosticLogStore::line(LogLevel::notice, "support", t0 - seconds(60), "second").size();
    const auto entries = entriesOf(archive);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].first, "report.txt");
    // The summary follows the given text after a line feed, and the whole is redacted together:
    // the "!" of the passed function stands after the last summary line.
    EXPECT_EQ(entries[0].second,
              "Sumvale: Kerb Dash support report\nDevice ID: d-1 token=<redacted>\n"
              "Logs: last 15 minutes, from 2026-12-16 11:45:00.000000+0000 through 2026-12-16 12:00:00.000000+0000\n"
              "Log entries: 2, " +
                  std::to_string(selected) +
                  " bytes\nDiagnostic logging: on since 2026-12-16 12:00:00.000000+0000\nSaved log retention: 30 days!");
    // No "!" here: the built-in redaction works on the text after the passed function has, and
    // takes the mark away with the rest of the value.
    EXPECT_EQ(entries[1], (std::pair<std::string, std::string>{"notes.txt", "Authorization: <redacted>"}));
    EXPECT_EQ(entries[2], (std::pair<std::string, std::string>{std::string(255, 'm'), "kept!"}));
    EXPECT_EQ(entries[3].first, "logs/orrery-2026-12-16.log");
    EXPECT_NE(entries[3].second.find("first password=<redacted>\n"), std::string::npos);

    DiagnosticArchive::remove(archive);
    EXPECT_TRUE(namesIn(root).empty());
}

// The only line is two hours old. With a timeframe an empty selection still gives an archive
// holding just the report, while writeLogs with an explicit range refuses it with noLogEntries.
TEST_F(Archive, AnEmptySelectionStillGivesAReportButNotForAnExplicitSpan) {
    auto store = openStore();
    log(*store, {{-7200, "long ago"}});
    const auto archive = DiagnosticArchive::create("report", LogTimeframe::last15Minutes, {}, *store, noon, {}, environment);
    const auto entries = entriesOf(archive);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_NE(entries[0].second.find("\nLog entries: 0, 0 bytes\n"), std::string::npos);
    DiagnosticArchive::remove(archive);

    const auto destination = folder / "mine.zip";
    try {
        DiagnosticArchive::writeLogs("report", range(LogTimeframe::last15Minutes, noon), destination, {}, *store, {},
                                     environment);
        FAIL() << "an empty span was written";
    } catch (const DiagnosticArchiveError& error) {
        EXPECT_EQ(error.kind, DiagnosticArchiveError::Kind::noLogEntries);
        EXPECT_STREQ(error.what(), "There are no log entries in that span.");
    }
    // The range of allSaved has no start, so the old line now counts and the same destination is
    // written.
    const auto written =
        DiagnosticArchive::writeLogs("report", range(LogTimeframe::allSaved, noon), destination, {}, *store, {}, environment);
    EXPECT_EQ(written.url, destination);
    EXPECT_EQ(written.byteCount, static_cast<std::int64_t>(readFile(destination).size()));
    EXPECT_NE(entriesOf(destination).at(0).second.find("Logs: selected interval, through "), std::string::npos);
    // The caller chose this path and it lies in no folder made for an archive, so remove has to
    // leave it alone.
    DiagnosticArchive::remove(destination);
    EXPECT_TRUE(fs::exists(destination));
}

// The start is named only when the range has one, and times are printed to the microsecond: 7
// microseconds after noon ends in .000007. The note on older entries appears only when the
// summary's flag is set.
TEST_F(Archive, SummaryLines) {
    auto store = makeStore();
    const LogTimeRange span{t0 - seconds(3'600), t0};
    EXPECT_EQ(DiagnosticArchive::summaryText("last hour", span, {3, 120, false}, *store),
              "Logs: last hour, from 2026-12-16 11:00:00.000000+0000 through 2026-12-16 12:00:00.000000+0000\n"
              "Log entries: 3, 120 bytes\nDiagnostic logging: off\nSaved log retention: 30 days");
    EXPECT_EQ(DiagnosticArchive::summaryText("all saved logs", {std::nullopt, t0 + microseconds(7)}, {9, 8'388'608, true}, *store),
              "Logs: all saved logs, through 2026-12-16 12:00:00.000007+0000\n"
              "Log entries: 9, 8388608 bytes, older entries left out to stay within 8388608 bytes\n"
              "Diagnostic logging: off\nSaved log retention: 30 days");
    // Switched on, with no recorded switch-on time.
    defaults->setBool(DiagnosticLogStore::enabledKey, true);
    store = makeStore();
    EXPECT_NE(DiagnosticArchive::summaryText("last hour", span, {}, *store).find("\nDiagnostic logging: on\n"),
              std::string::npos);
}

// Three limits are tried: the total of the texts, the number of entries and the estimated archive
// size. Each gives the same tooLarge error.
TEST_F(Archive, TheLimitsRefuseOnlyWhatIsAboveThemAndBeforeAnyFolder) {
    auto store = makeStore();
    const DiagnosticArchive::ArchiveInput base{"report", {}, {}, "selected interval", {std::nullopt, t0}, {}};
    // Size of the report as it goes into the archive: the text, a line feed and the summary. The
    // sizes below are worked out from it, so they stay exact if the summary's wording changes.
    const auto textSize = ("report\n" + DiagnosticArchive::summaryText(base.title, base.range, {}, *store)).size();
    const auto isTooLarge = [](const DiagnosticArchiveError& error) {
        return error.kind == DiagnosticArchiveError::Kind::tooLarge &&
               error.description() == "The diagnostic archive exceeds the size limit.";
    };
    // A text total of exactly the limit passes the first check; the estimate then refuses it.
    // The redactor shrinks the attachment, so only the text total decides.
    const auto shrink = [](const std::string& text) { return text.size() > 100 ? std::string("short") : text; };
    auto input = base;
    input.attachments = {{"big.txt", std::string(52'428'800 - textSize, 'x')}};
    const auto atLimit = DiagnosticArchive::writeArchive(input, *store, shrink, std::nullopt, environment);
    EXPECT_GT(atLimit.byteCount, 0);
    DiagnosticArchive::remove(atLimit.url);
    // One byte more makes the total 52,428,801, and the call has to fail although the redactor
    // would shrink the text to 5 bytes.
    input.attachments[0].text.push_back('x');
    try {
        DiagnosticArchive::writeArchive(input, *store, shrink, std::nullopt, environment);
        FAIL() << "a text total over the limit was written";
    } catch (const DiagnosticArchiveError& error) {
        EXPECT_TRUE(isTooLarge(error));
    }

    // 65,536 entries: the report and 65,535 extra files.
    input = base;
    // The names "0" to "65534" are all different, so none is dropped as a duplicate. The texts are
    // empty, which keeps the sizes far below the limit and leaves the count to decide.
    for (int i = 0; i < 65'535; ++i) input.attachments.push_back({std::to_string(i), ""});
    try {
        DiagnosticArchive::writeArchive(input, *store, {}, std::nullopt, environment);
        FAIL() << "65,536 entries were written";
    } catch (const DiagnosticArchiveError& error) {
        EXPECT_TRUE(isTooLarge(error));
    }

    // An estimate above the limit, from the per-entry allowance alone.
    input = base;
    // The texts together stay 200 bytes under the limit. The estimate adds 22 + (20 + 100) + (2 +
    // 100) = 244, which puts it 44 over.
    input.attachments = {{"a", std::string(52'428'800 - textSize - 200, 'x')}};
    try {
        DiagnosticArchive::writeArchive(input, *store, {}, std::nullopt, environment);
        FAIL() << "an archive over the estimate was written";
    } catch (const DiagnosticArchiveError& error) {
        EXPECT_TRUE(isTooLarge(error));
    }
    EXPECT_TRUE(namesIn(root).empty());

    // An estimate of exactly the limit passes: 22 + (report + 2 × 10 + 100) + (extra + 2 + 100).
    const auto reportBytes = textSize;
    input.attachments = {{"a", std::string(52'428'800 - 22 - (reportBytes + 20 + 100) - (2 + 100), 'x')}};
    const auto exact = DiagnosticArchive::writeArchive(input, *store, {}, std::nullopt, environment);
    // The format needs 76 bytes for each entry besides name and content, not the 100 allowed for,
    // so the two entries end 48 bytes below the limit.
    EXPECT_LT(exact.byteCount, 52'428'800);
    DiagnosticArchive::remove(exact.url);
    EXPECT_TRUE(namesIn(root).empty());
}

// The first rename fails as if the disk were full. The error has to come out as a FileError, with
// nothing left under the root.
TEST_F(Archive, AFailedWriteRemovesTheNewFolder) {
    auto store = makeStore();
    auto faulty = std::make_shared<OrreryCore::FaultyFileSystem>();
    faulty->plan().failing(OrreryCore::FaultPlan::Operation::rename, 1, ENOSPC);
    environment.files = faulty;
    const DiagnosticArchive::ArchiveInput input{"report", {}, {}, "last hour", {std::nullopt, t0}, {}};
    EXPECT_THROW(DiagnosticArchive::writeArchive(input, *store, {}, std::nullopt, environment), OrreryCore::FileError);
    EXPECT_TRUE(namesIn(root).empty());
}

// Both the folder's prefix and the file's name have to match before anything is deleted. The first
// path has the right file name in a foreign folder, the second a foreign file name in a folder
// with the right prefix.
TEST_F(Archive, RemoveTouchesOnlyItsOwnFolders) {
    const auto foreignFolder = root / "Support-download-1" / "Orrery-Support.zip";
    const auto foreignName = root / "Orrery-Support-1" / "other.zip";
    for (const auto& path : {foreignFolder, foreignName}) {
        fs::create_directories(path.parent_path());
        writeFile(path, "x");
        DiagnosticArchive::remove(path);
        EXPECT_TRUE(fs::exists(path)) << path;
    }
    const auto own = root / "Orrery-Support-2" / "Orrery-Support.zip";
    fs::create_directories(own.parent_path());
    writeFile(own, "x");
    DiagnosticArchive::remove(own);
    EXPECT_FALSE(fs::exists(own.parent_path()));
    DiagnosticArchive::remove(root / "Orrery-Support-3" / "Orrery-Support.zip");  // nothing there: no failure
}

// A name passed in wins over the bundle's; without one the bundle's CFBundleName is used, and an
// empty bundle gives "App". Leaving the bundle argument out is not the same as passing an empty
// one, as the last two cases show. Extra lines follow the device ID in the order given.
TEST(DiagnosticReport, NamesTheAppThenTheBuildAndTheComputer) {
    OrreryCore::ClientIdentity identity;
    identity.version = "1.0.0";
    identity.build = "7";
    identity.channel = OrreryCore::DistributionChannel::direct();
    const OrreryCore::ApplicationBundle bundle(RavuzUzov::Json::parse(R"({"CFBundleName":"Kerbdash"})"));
    EXPECT_EQ(DiagnosticReport::make(std::nullopt, identity, "D-1", "Framework 13", "Debian GNU/Linux 12", {}, bundle),
              "Kerbdash support report\nVersion: 1.0.0 (7)\nChannel: direct\nModel: Framework 13\n"
              "OS: Debian GNU/Linux 12\nDevice ID: D-1");
    EXPECT_EQ(DiagnosticReport::make("Sumvale", identity, "D-1", "m", "o", {"Account: signed in", "Check-in: today"}, bundle),
              "Sumvale support report\nVersion: 1.0.0 (7)\nChannel: direct\nModel: m\nOS: o\nDevice ID: D-1\n"
              "Account: signed in\nCheck-in: today");
    EXPECT_TRUE(DiagnosticReport::make(std::nullopt, identity, "", "m", "o", {}, OrreryCore::ApplicationBundle())
                    .starts_with("App support report\n"));
    EXPECT_TRUE(DiagnosticReport::make(std::nullopt, identity, "", "m", "o", {}).starts_with("Sumvale: Kerb Dash support report\n"));

    TestFolder folder;
    // write redacts by itself, so a caller may pass the text as it is.
    const auto file = DiagnosticReport::write("secret=abc", folder / "report.txt");
    EXPECT_EQ(readFile(file.url), "secret=<redacted>");
}

}  // namespace
}  // namespace OrreryDiagnostics
