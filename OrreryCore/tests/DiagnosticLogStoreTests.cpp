#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <future>
#include <thread>

#include "DiagnosticLogStoreFixture.h"
#include "OrreryCore/TestSupport/FaultyFileSystem.h"

namespace OrreryCore {
namespace {

using namespace Testing;
using RavuzUzov::Timestamp;
namespace fs = std::filesystem;

mode_t modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(StoreTest, WritesNothingBeforeMigrateThenPrivateDayFiles) {
    auto store = makeStore();
    store->setEnabled(true);
    store->append(LogLevel::info, "orrery.test", "Too early.");
    EXPECT_FALSE(fs::exists(logs));
    EXPECT_EQ(store->droppedRecords(), 0);

    store->migrate();
    clock->advance(0.25);
    store->append(LogLevel::debug, "orrery.test", "Every level is written, debug too.");
    store->flush();

    const auto file = dayFile(kNoon);
    EXPECT_EQ(readFile(file), "[DEBUG] [orrery.test] 2026-12-16 12:00:00.250000+0000 Every level is written, debug too.\n");
    EXPECT_EQ(modeOf(logs), 0700u);
    EXPECT_EQ(modeOf(logs.parent_path()), 0700u);  // missing parents are private too
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(store->logFiles(), std::vector<fs::path>{file});
    EXPECT_EQ(store->pendingBytes(), 0);

    store->stop();
    store->append(LogLevel::info, "orrery.test", "After stop.");
    store->migrate();
    store->flush();
    EXPECT_EQ(readFile(file).find("After stop."), std::string::npos);
}

TEST_F(StoreTest, OneEntryIsAlwaysOneLine) {
    const LogTime time = LogTimeFormat::fromTimestamp(Timestamp{kNoon});
    const std::string prefix = "[INFO] [c] 2026-12-16 12:00:00.000000+0000 ";
    const struct {
        std::string message;
        std::string written;
    } cases[] = {
        // A forged entry inside a message stays inside its own line.
        {"a\n[ERROR] [orrery.account] 2026-12-16 12:00:01.000000+0000 Signed out.",
         "a\\n[ERROR] [orrery.account] 2026-12-16 12:00:01.000000+0000 Signed out."},
        {"windows\r\nline", "windows\\r\\nline"},
        // The backslash is escaped too, so "\n" typed by someone stays distinguishable.
        {"path C:\\new", "path C:\\\\new"},
        {"other breaks \v\f\u0085\u2028\u2029 end", "other breaks \\u{000B}\\u{000C}\\u{0085}\\u{2028}\\u{2029} end"},
        // Malformed UTF-8 becomes U+FFFD, so the file stays readable as UTF-8.
        {"bad \xC3 byte \xED\xA0\x80", "bad \uFFFD byte \uFFFD\uFFFD\uFFFD"},
        {"plain caf\u00e9 \U0001F697", "plain caf\u00e9 \U0001F697"},
    };
    for (const auto& c : cases) {
        const auto line = DiagnosticLogStore::line(LogLevel::info, "c", time, c.message);
        EXPECT_EQ(line, prefix + c.written + "\n") << c.message;
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
    }

    // Cut at 65,536 scalars, not bytes: a two-byte letter counts once.
    std::string longMessage;
    for (int i = 0; i < 70'000; ++i) longMessage += "\u00e9";
    const auto line = DiagnosticLogStore::line(LogLevel::info, "c", time, longMessage);
    EXPECT_EQ(line.size(), prefix.size() + 2 * 65'536 + 1);
    // An escape counts as the one scalar it stands for.
    const auto escaped = DiagnosticLogStore::line(LogLevel::info, "c", time, std::string(65'535, 'x') + "\n\n");
    EXPECT_EQ(escaped, prefix + std::string(65'535, 'x') + "\\n\n");
}

TEST_F(StoreTest, PendingCapAcceptsALineThatFitsExactlyAndCountsTheRest) {
    auto store = openStore();
    // Hold the queue inside a status completion so nothing is written meanwhile.
    std::promise<void> release;
    std::promise<void> held;
    store->status([&](DiagnosticLogStatus) {
        held.set_value();
        release.get_future().wait();
    });
    held.get_future().wait();

    const LogTime time = LogTimeFormat::fromTimestamp(clock->now());
    const auto sizeOf = [&](const std::string& message) {
        return static_cast<std::int64_t>(DiagnosticLogStore::line(LogLevel::info, "c", time, message).size());
    };
    std::int64_t expected = 0;
    const std::string chunk(60'000, 'x');
    while (DiagnosticLogStore::pendingByteLimit - expected - sizeOf("ab") > sizeOf(chunk)) {
        store->append(LogLevel::info, "c", chunk);
        expected += sizeOf(chunk);
    }
    // Fill up so that exactly the size of the line "ab" is left.
    const auto filler = DiagnosticLogStore::pendingByteLimit - expected - sizeOf("ab") - sizeOf("");
    store->append(LogLevel::info, "c", std::string(static_cast<std::size_t>(filler), 'y'));
    expected += sizeOf(std::string(static_cast<std::size_t>(filler), 'y'));
    ASSERT_EQ(store->pendingBytes(), expected);
    ASSERT_EQ(DiagnosticLogStore::pendingByteLimit - expected, sizeOf("ab"));

    store->append(LogLevel::info, "c", "abc");  // one byte too many
    EXPECT_EQ(store->droppedRecords(), 1);
    store->append(LogLevel::info, "c", "ab");  // exactly at the cap
    EXPECT_EQ(store->pendingBytes(), DiagnosticLogStore::pendingByteLimit);
    store->append(LogLevel::info, "c", "");
    EXPECT_EQ(store->droppedRecords(), 2);

    release.set_value();
    store->flush();
    EXPECT_EQ(store->pendingBytes(), 0);
    const auto text = readFile(dayFile(kNoon));
    EXPECT_EQ(static_cast<std::int64_t>(text.size()), DiagnosticLogStore::pendingByteLimit);
    EXPECT_TRUE(text.ends_with(" ab\n"));

    EXPECT_EQ(statusOf(*store).issue, DiagnosticLogStore::skippedLinesText);
    EXPECT_EQ(deleteAllOf(*store), std::nullopt);
    EXPECT_EQ(statusOf(*store).issue, std::nullopt);
    EXPECT_EQ(store->droppedRecords(), 0);
}

TEST_F(StoreTest, MidnightClosesTheOldDayFileAndOpensTheNew) {
    auto store = openStore();
    const double lastSecond = kNoon + 12 * 3600 - 1;  // 23:59:59
    const double expired = lastSecond + 1 - 31 * kDay;
    writeFile(dayFile(expired), "old\n");

    clock->set({lastSecond});
    store->append(LogLevel::info, "c", "Before midnight.");
    store->flush();
    EXPECT_TRUE(isOpenHere(dayFile(lastSecond)));
    EXPECT_TRUE(fs::exists(dayFile(expired)));  // still inside the retention then

    clock->set({lastSecond + 2});
    store->append(LogLevel::info, "c", "After midnight.");
    store->flush();
    EXPECT_EQ(readFile(dayFile(lastSecond)), "[INFO] [c] 2026-12-16 23:59:59.000000+0000 Before midnight.\n");
    EXPECT_EQ(readFile(dayFile(lastSecond + 2)), "[INFO] [c] 2026-12-17 00:00:01.000000+0000 After midnight.\n");
    EXPECT_FALSE(isOpenHere(dayFile(lastSecond)));
    EXPECT_FALSE(fs::exists(dayFile(expired)));  // the new day file's opening pruned it

    // With no further line, maintenance after midnight closes the open file.
    clock->set({lastSecond + 2 + kDay});
    store->runMaintenance();
    EXPECT_FALSE(isOpenHere(dayFile(lastSecond + 2)));
}

TEST_F(StoreTest, KeepsThirtyDaysAndManagesOnlyDayFileNames) {
    auto store = openStore();
    fs::create_directories(logs);
    const auto day = [](double offsetDays) { return DiagnosticLogStore::dayText({kNoon + offsetDays * kDay}); };
    const std::vector<std::string> kept = {
        "legacy-0A1B-" + day(-30) + "-0001.log", "orrery-" + day(-30) + ".log", "orrery-" + day(0) + "-0001.log",
        "orrery-" + day(0) + ".log",
    };
    const std::vector<std::string> expired = {"orrery-" + day(-31) + ".log", "x.y_z-" + day(-40) + "-1234.log"};
    const std::vector<std::string> unmanaged = {"notes.txt", "orrery-" + day(-40) + ".log.bak", "-" + day(-40) + ".log",
                                                "orrery-" + day(-40) + "-12.log", "or rery-" + day(-40) + ".log"};
    for (const auto& names : {kept, expired, unmanaged}) {
        for (const auto& name : names) writeFile(logs / name, "x\n");
    }
    store->runMaintenance();
    for (const auto& name : expired) EXPECT_FALSE(fs::exists(logs / name)) << name;
    for (const auto& name : unmanaged) EXPECT_TRUE(fs::exists(logs / name)) << name;

    // Ordered by day, then by whole name: "-0001.log" before ".log" of the same day.
    std::vector<fs::path> expected;
    for (const auto& name : kept) expected.push_back(logs / name);
    EXPECT_EQ(store->logFiles(), expected);
}

TEST(DiagnosticLogStoreNames, ReadsTheDayFromManagedNamesOnly) {
    const struct {
        const char* name;
        const char* day;
    } cases[] = {
        {"orrery-2026-12-16.log", "2026-12-16"},
        {"orrery-2026-12-16-0001.log", "2026-12-16"},
        {"a-2026-12-16-2026.log", "2026-12-16"},
        {"legacy-2026-11-01-2026-12-16.log", "2026-12-16"},
        {"--2026-12-16.log", "2026-12-16"},
        {"-2026-12-16.log", ""},  // the prefix needs a character
        {"orrery-2026-12-16.LOG", ""},
        {"orrery_2026-12-16.log", ""},
        {"orrery-2026-12-1.log", ""},
        {"orrery-2026-12-16-001.log", ""},
        {"orrery/x-2026-12-16.log", ""},
        {"legacy-6F9619FF-8B86-D011-B42D-00C04FC964FF-.log", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DiagnosticLogStore::dayOfFileName(c.name), c.day) << c.name;
    }
}

TEST_F(StoreTest, RefusesALinkOrFolderInPlaceOfTheDayFile) {
    auto store = openStore();
    const auto outside = folder / "outside.txt";
    writeFile(outside, "secret\n");
    fs::create_symlink(outside, dayFile(kNoon));
    fs::create_directory(dayFile(kNoon + kDay));
    const std::string problem = "Could not save or read diagnostic logs: NSCocoaErrorDomain (514).";

    store->append(LogLevel::info, "c", "Through a link?");
    store->flush();
    EXPECT_EQ(readFile(outside), "secret\n");
    EXPECT_EQ(statusOf(*store).issue, problem);
    EXPECT_TRUE(store->logFiles().empty());  // neither the link nor the folder is listed

    clock->advance(kDay);
    store->append(LogLevel::info, "c", "Into a folder?");
    store->flush();
    EXPECT_EQ(statusOf(*store).issue, problem);

    // The next line that is written clears the problem.
    fs::remove(dayFile(kNoon + kDay));
    store->append(LogLevel::info, "c", "Written.");
    store->flush();
    const auto status = statusOf(*store);
    EXPECT_EQ(status.issue, std::nullopt);
    EXPECT_EQ(status.fileCount, 1);
    EXPECT_EQ(readFile(outside), "secret\n");
}

// A day file or log folder that another local user made first (or a second name of the
// day file) could let them read the lines or carry them elsewhere: refused like a link,
// and nothing is written into it.
TEST_F(StoreTest, RefusesADayFileOrFolderThatIsNotPrivatelyOurs) {
    const bool root = ::geteuid() == 0;  // only root can hand a file to another user
    constexpr uid_t other = 65534;
    const struct {
        const char* name;
        bool needsRoot;
        bool plantsDayFile;
        std::function<void(const fs::path& logFolder, const fs::path& day)> plant;
    } cases[] = {
        {"a second name of the day file", false, true,
         [&](const fs::path& logFolder, const fs::path& day) { fs::create_hard_link(day, logFolder / "elsewhere.txt"); }},
        {"a day file of another user", true, true,
         [](const fs::path&, const fs::path& day) { ASSERT_EQ(::chown(day.c_str(), other, other), 0); }},
        {"a log folder of another user", true, false,
         [](const fs::path& logFolder, const fs::path&) { ASSERT_EQ(::chown(logFolder.c_str(), other, other), 0); }},
    };
    const std::string problem = "Could not save or read diagnostic logs: NSCocoaErrorDomain (514).";
    int n = 0;
    for (const auto& c : cases) {
        if (c.needsRoot && !root) continue;
        SCOPED_TRACE(c.name);
        const fs::path logFolder = folder / ("logs-" + std::to_string(n++));
        auto store = DiagnosticLogStore::make({logFolder, defaults, clock, 3600, queueClock, nullptr});
        store->setEnabled(true);
        store->migrate();
        const auto day = logFolder / ("orrery-" + DiagnosticLogStore::dayText({kNoon}) + ".log");
        if (c.plantsDayFile) writeFile(day, "old\n");
        c.plant(logFolder, day);
        store->append(LogLevel::info, "c", "Secret line.");
        store->flush();
        EXPECT_EQ(statusOf(*store).issue, problem);
        if (c.plantsDayFile) {
            EXPECT_EQ(readFile(day), "old\n");
        } else {
            EXPECT_FALSE(fs::exists(day));
            // Configuring a store on such a folder reports it at once.
            auto again = DiagnosticLogStore::make({logFolder, defaults, clock, 3600, queueClock, nullptr});
            again->migrate();
            EXPECT_EQ(statusOf(*again).issue, problem);
        }
    }
}

// One entry stays one line whatever stopped a write: a write cut short by a full disk is
// taken back, and a file left ending inside a line gets a line feed before the next entry.
TEST_F(StoreTest, AnEntryAfterAnInterruptedWriteStartsItsOwnLine) {
    const auto lineOf = [](const std::string& message) {
        return DiagnosticLogStore::line(LogLevel::info, "c", LogTimeFormat::fromTimestamp({kNoon}), message);
    };
    {
        // A crash in the middle of a line, before this run.
        fs::create_directories(logs);
        writeFile(dayFile(kNoon), lineOf("Before.") + "[INFO] [c] 2026-12-16 12:00:00.0");
        auto store = openStore();
        store->append(LogLevel::info, "c", "After the crash.");
        store->flush();
        EXPECT_EQ(readFile(dayFile(kNoon)),
                  lineOf("Before.") + "[INFO] [c] 2026-12-16 12:00:00.0\n" + lineOf("After the crash."));
        store->stop();
        fs::remove(dayFile(kNoon));
    }
    {
        // A full disk: the file may not grow past a few bytes more than the first line.
        auto store = openStore();
        store->append(LogLevel::info, "c", "First.");
        store->flush();
        const auto size = fs::file_size(dayFile(kNoon));
        rlimit before{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);  // fail the write instead of stopping the process
        rlimit small = before;
        small.rlim_cur = size + 10;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        store->append(LogLevel::info, "c", std::string(200, 'x'));
        store->flush();
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &before), 0);
        std::signal(SIGXFSZ, previousHandler);
        EXPECT_EQ(statusOf(*store).issue,
                  "Could not save or read diagnostic logs: NSPOSIXErrorDomain (" + std::to_string(EFBIG) + ").");
        store->append(LogLevel::info, "c", "Next.");
        store->flush();
        EXPECT_EQ(readFile(dayFile(kNoon)), lineOf("First.") + lineOf("Next."));
    }
}

TEST_F(StoreTest, AWriteFailureBecomesTheProblemTextAndWinsOverSkippedLines) {
    auto store = openStore();
    // Something that is not a folder where the folder was: every write fails.
    fs::remove_all(logs);
    writeFile(logs, "not a folder\n");

    std::promise<void> release;
    std::promise<void> held;
    store->status([&](DiagnosticLogStatus) {
        held.set_value();
        release.get_future().wait();
    });
    held.get_future().wait();
    const std::string chunk(60'000, 'x');
    while (store->droppedRecords() == 0) store->append(LogLevel::info, "c", chunk);
    release.set_value();
    store->flush();

    EXPECT_EQ(statusOf(*store).issue, "Could not save or read diagnostic logs: NSPOSIXErrorDomain (" + std::to_string(ENOTDIR) + ").");
    EXPECT_EQ(store->pendingBytes(), 0);  // lines that failed are not pending any more
}

// The store's file work under a failing disk. Whatever stops a write, the day file keeps
// whole lines only, the failure is the store's problem text until a later write succeeds,
// and the next entry starts its own line.
TEST_F(StoreTest, FailingWritesWhileDrainingLeaveWholeLines) {
    using Operation = FaultPlan::Operation;
    const auto lineOf = [](const std::string& message) {
        return DiagnosticLogStore::line(LogLevel::info, "c", LogTimeFormat::fromTimestamp({kNoon}), message);
    };
    const std::string lost = "Lost to the disk, " + std::string(100, 'x');
    const struct {
        const char* name;
        std::function<void(FaultPlan&)> plan;
        int error;            // 0: the write goes through after all
        std::string between;  // what the failed write leaves between the two lines kept
    } cases[] = {
        {"disk full", [](FaultPlan& p) { p.failing(Operation::write, 1, ENOSPC); }, ENOSPC, ""},
        {"I/O error", [](FaultPlan& p) { p.failing(Operation::write, 1, EIO); }, EIO, ""},
        {"short write, then disk full",
         [](FaultPlan& p) { p.shortWrite(1, 7).failing(Operation::write, 2, ENOSPC); }, ENOSPC, ""},
        {"short writes that finish", [](FaultPlan& p) { p.shortWrite(1, 7).shortWrite(2, 1); }, 0, lineOf(lost)},
        // When even the cut-back fails, the half line stays and the next entry still
        // starts on a line of its own.
        {"short write, disk full, failed cut-back",
         [](FaultPlan& p) { p.shortWrite(1, 7).failing(Operation::write, 2, ENOSPC).failing(Operation::truncate, 1, EIO); },
         ENOSPC, lineOf(lost).substr(0, 7) + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(logs);
        auto faulty = std::make_shared<FaultyFileSystem>();
        files = faulty;
        auto store = openStore();
        store->append(LogLevel::info, "c", "Kept.");
        store->flush();

        c.plan(faulty->plan());
        store->append(LogLevel::info, "c", lost);
        store->flush();
        const auto issue = statusOf(*store).issue;
        if (c.error != 0) {
            EXPECT_EQ(issue, "Could not save or read diagnostic logs: NSPOSIXErrorDomain (" + std::to_string(c.error) + ").");
        } else {
            EXPECT_EQ(issue, std::nullopt);
        }
        EXPECT_EQ(store->pendingBytes(), 0);

        store->append(LogLevel::info, "c", "Next.");
        store->flush();
        EXPECT_EQ(readFile(dayFile(kNoon)), lineOf("Kept.") + c.between + lineOf("Next."));
        EXPECT_EQ(statusOf(*store).issue, std::nullopt);  // a write that succeeds clears it
        store->stop();
    }
}

// A day file whose sync fails when the day changes is reported and closed; the new day's
// lines go to the new day file.
TEST_F(StoreTest, AFailedSyncAtTheDayChangeIsReportedAndTheNextDayWrites) {
    auto faulty = std::make_shared<FaultyFileSystem>();
    files = faulty;
    auto store = openStore();
    store->append(LogLevel::info, "c", "Today.");
    store->flush();

    faulty->plan().failing(FaultPlan::Operation::sync, 1, EIO);
    clock->advance(kDay);
    store->runMaintenance();
    EXPECT_EQ(statusOf(*store).issue, "Could not save or read diagnostic logs: NSPOSIXErrorDomain (" + std::to_string(EIO) + ").");
    EXPECT_FALSE(isOpenHere(dayFile(kNoon)));

    store->append(LogLevel::info, "c", "Tomorrow.");
    store->flush();
    EXPECT_EQ(readFile(dayFile(kNoon + kDay)), "[INFO] [c] 2026-12-17 12:00:00.000000+0000 Tomorrow.\n");
    EXPECT_EQ(statusOf(*store).issue, std::nullopt);

    // The same failure while a batch waits for the new day file: that batch is lost and
    // reported, the next one is written.
    faulty->plan().failing(FaultPlan::Operation::sync, 1, EIO);
    clock->advance(kDay);
    store->append(LogLevel::info, "c", "Lost with the failed sync.");
    store->flush();
    EXPECT_EQ(statusOf(*store).issue, "Could not save or read diagnostic logs: NSPOSIXErrorDomain (" + std::to_string(EIO) + ").");
    store->append(LogLevel::info, "c", "Written.");
    store->flush();
    EXPECT_EQ(readFile(dayFile(kNoon + 2 * kDay)), "[INFO] [c] 2026-12-18 12:00:00.000000+0000 Written.\n");
}

// Lines that flush() forced to storage survive a power cut, the new day file's name with
// them: the folder is synced when a day file is created.
TEST_F(StoreTest, FlushedLinesSurviveAPowerCut) {
    auto faulty = std::make_shared<FaultyFileSystem>();
    files = faulty;
    auto store = openStore();
    store->append(LogLevel::info, "c", "Flushed.");
    store->flush();
    store->append(LogLevel::info, "c", "Written, never synced.");
    store->runMaintenance();  // the line is in the file, not on storage
    faulty->powerCut();
    store.reset();  // its descriptor went with the power
    EXPECT_EQ(readFile(dayFile(kNoon)), "[INFO] [c] 2026-12-16 12:00:00.000000+0000 Flushed.\n");
}

TEST_F(StoreTest, TheSwitchPersistsAndClosesTheFileAfterEarlierLines) {
    auto store = openStore();
    EXPECT_EQ(defaults->boolValue(DiagnosticLogStore::enabledKey), true);
    EXPECT_EQ(defaults->doubleValue(DiagnosticLogStore::enabledAtKey), kNoon);
    clock->advance(60);
    store->setEnabled(true);  // on again keeps the first switch-on time
    EXPECT_EQ(store->enabledAt(), Timestamp{kNoon});

    store->append(LogLevel::info, "c", "Accepted before the switch-off.");
    store->setEnabled(false);
    store->append(LogLevel::info, "c", "Ignored.");
    store->flush();
    EXPECT_EQ(readFile(dayFile(kNoon)), "[INFO] [c] 2026-12-16 12:01:00.000000+0000 Accepted before the switch-off.\n");
    EXPECT_FALSE(isOpenHere(dayFile(kNoon)));
    EXPECT_EQ(store->enabledAt(), std::nullopt);
    EXPECT_FALSE(defaults->contains(DiagnosticLogStore::enabledAtKey));
    EXPECT_EQ(defaults->boolValue(DiagnosticLogStore::enabledKey), false);
}

TEST_F(StoreTest, ASwitchThatIsNotSavedDoesNotMove) {
    using Operation = FaultPlan::Operation;
    auto faulty = std::make_shared<FaultyFileSystem>();
    const auto path = folder / "UserDefaults.json";
    defaults = std::make_shared<UserDefaults>(path, faulty);
    auto store = openStore();
    const auto onDisk = [&] { return UserDefaults(path).boolValue(DiagnosticLogStore::enabledKey); };

    // Off is not kept: logging goes on as the next launch will find it.
    faulty->plan().failing(Operation::rename, 1, ENOSPC);
    clock->advance(60);
    EXPECT_EQ(store->setEnabled(false), FileError::fromErrno(ENOSPC));
    EXPECT_TRUE(store->isEnabled());
    EXPECT_EQ(store->enabledAt(), Timestamp{kNoon});
    EXPECT_EQ(onDisk(), true);
    store->append(LogLevel::info, "c", "Still saved.");
    store->flush();
    EXPECT_EQ(readFile(dayFile(kNoon)), "[INFO] [c] 2026-12-16 12:01:00.000000+0000 Still saved.\n");

    EXPECT_EQ(store->setEnabled(false), std::nullopt);
    EXPECT_EQ(onDisk(), false);

    // On is not kept: nothing is written, and the status says off.
    faulty->plan().failing(Operation::rename, 1, ENOSPC);
    EXPECT_EQ(store->setEnabled(true), FileError::fromErrno(ENOSPC));
    EXPECT_FALSE(store->isEnabled());
    EXPECT_EQ(store->enabledAt(), std::nullopt);
    EXPECT_FALSE(statusOf(*store).isEnabled);
    EXPECT_EQ(onDisk(), false);
    EXPECT_FALSE(UserDefaults(path).contains(DiagnosticLogStore::enabledAtKey));
}

// The switch is written to the user defaults, which sync to disk, after the store's own
// state is updated and its lock let go: lines logged meanwhile are neither held up nor lost.
TEST_F(StoreTest, AppendDoesNotWaitWhileTheSwitchIsSaved) {
    // The real file system, except that the first sync it is told to hold waits until the
    // test lets it go.
    struct HeldSync : PosixFileSystem {
        std::atomic<bool> armed = false;
        std::promise<void> entered;
        std::promise<void> release;
        int sync(int fd) override {
            if (armed.exchange(false)) {
                entered.set_value();
                release.get_future().wait();
            }
            return PosixFileSystem::sync(fd);
        }
    };
    auto held = std::make_shared<HeldSync>();
    defaults = std::make_shared<UserDefaults>(folder / "UserDefaults.json", held);
    auto store = makeStore();
    store->migrate();

    held->armed = true;
    std::thread flip([&] { store->setEnabled(true); });
    held->entered.get_future().wait();  // the switch is on its way to the disk
    EXPECT_TRUE(store->isEnabled());
    auto appended = std::async(std::launch::async, [&] { store->append(LogLevel::info, "c", "Logged while the switch is saved."); });
    // Only a guard against hanging the run: a store that waits for the save never returns.
    const bool returned = appended.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    held->release.set_value();
    flip.join();
    appended.wait();
    EXPECT_TRUE(returned);

    store->flush();
    EXPECT_EQ(readFile(dayFile(kNoon)), "[INFO] [c] 2026-12-16 12:00:00.000000+0000 Logged while the switch is saved.\n");
    EXPECT_EQ(UserDefaults(folder / "UserDefaults.json").boolValue(DiagnosticLogStore::enabledKey), true);
}

TEST_F(StoreTest, ReadsTheStoredSwitch) {
    {
        // Off while the key was never written still writes it.
        auto store = makeStore();
        EXPECT_FALSE(store->isEnabled());
        store->setEnabled(false);
        EXPECT_EQ(defaults->boolValue(DiagnosticLogStore::enabledKey), false);
    }
    defaults->setBool(DiagnosticLogStore::enabledKey, true);
    defaults->setDouble(DiagnosticLogStore::enabledAtKey, 0);
    auto store = makeStore();
    EXPECT_TRUE(store->isEnabled());
    EXPECT_EQ(store->enabledAt(), std::nullopt);
}

TEST_F(StoreTest, MaintenanceTimerPrunesWithoutBeingAsked) {
    auto store = makeStore(0);  // becomes 0.01 s
    EXPECT_EQ(store->maintenanceInterval(), 0.01);
    store->migrate();
    const auto old = dayFile(kNoon - 31 * kDay);
    writeFile(old, "x\n");
    queueClock->advance(std::chrono::milliseconds(10));
    store->flush();  // waits behind the firing
    EXPECT_FALSE(fs::exists(old));
}

TEST_F(StoreTest, StatusCountsManagedFilesAndWorksWithoutAFolder) {
    auto store = openStore();
    fs::remove_all(logs);
    auto status = statusOf(*store);
    EXPECT_EQ(status.fileCount, 0);
    EXPECT_EQ(status.byteCount, 0);
    EXPECT_EQ(status.issue, std::nullopt);
    EXPECT_TRUE(status.isEnabled);
    EXPECT_EQ(status.enabledAt, Timestamp{kNoon});
    EXPECT_EQ(deleteAllOf(*store), std::nullopt);

    store->migrate();
    writeFile(logs / ("orrery-" + DiagnosticLogStore::dayText({kNoon - kDay}) + ".log"), "12345\n");
    writeFile(logs / "unmanaged.log", "123\n");
    store->append(LogLevel::info, "c", "m");
    status = statusOf(*store);
    EXPECT_EQ(status.fileCount, 2);
    EXPECT_EQ(status.byteCount, 6 + static_cast<std::int64_t>(DiagnosticLogStore::line(LogLevel::info, "c", LogTimeFormat::fromTimestamp({kNoon}), "m").size()));
}

TEST_F(StoreTest, CopiesTheDayFilesAroundATimeRange) {
    auto store = openStore();
    std::vector<std::string> names;
    for (int offset = -4; offset <= 4; ++offset) {
        names.push_back("orrery-" + DiagnosticLogStore::dayText({kNoon + offset * kDay}) + ".log");
        writeFile(logs / names.back(), "day " + std::to_string(offset) + "\n");
    }
    const auto index = [&](int offset) { return static_cast<std::size_t>(offset + 4); };
    const auto copiesOf = [&](int from, int to, const fs::path& destination) {
        std::vector<fs::path> expected;
        for (int offset = from; offset <= to; ++offset) expected.push_back(destination / names[index(offset)]);
        return expected;
    };

    // End at day 0 (any time of it) and start at day -1: one day of margin on each side.
    const auto ranged = folder / "ranged";
    auto result = copyOf(*store, ranged, Timestamp{kNoon - kDay + 3600}, Timestamp{kNoon + 11 * 3600});
    ASSERT_TRUE(std::holds_alternative<std::vector<fs::path>>(result));
    EXPECT_EQ(std::get<std::vector<fs::path>>(result), copiesOf(-2, 1, ranged));
    EXPECT_EQ(readFile(ranged / names[index(-2)]), "day -2\n");
    EXPECT_EQ(modeOf(ranged), 0700u);

    const auto open = folder / "open";
    result = copyOf(*store, open, std::nullopt, Timestamp{kNoon});
    EXPECT_EQ(std::get<std::vector<fs::path>>(result), copiesOf(-4, 1, open));

    // Each copy keeps its day file's modification time.
    const auto dated = folder / "dated";
    const struct timespec lastWeek[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(kNoon + 978307200 - 7 * kDay), 250'000'000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (logs / names[index(-3)]).c_str(), lastWeek, 0), 0);
    result = copyOf(*store, dated, std::nullopt, Timestamp{kNoon});
    struct stat original {}, copy {};
    ASSERT_EQ(::stat((logs / names[index(-3)]).c_str(), &original), 0);
    ASSERT_EQ(::stat((dated / names[index(-3)]).c_str(), &copy), 0);
    EXPECT_EQ(copy.st_mtim.tv_sec, original.st_mtim.tv_sec);
    EXPECT_EQ(copy.st_mtim.tv_nsec, 250'000'000);

    // A name already in the destination fails the copy; the copies before it stay.
    const auto taken = folder / "taken";
    fs::create_directories(taken);
    writeFile(taken / names[index(0)], "mine\n");
    result = copyOf(*store, taken, Timestamp{kNoon - kDay}, Timestamp{kNoon});
    ASSERT_TRUE(std::holds_alternative<FileError>(result));
    EXPECT_EQ(std::get<FileError>(result), FileError::fromErrno(EEXIST));
    EXPECT_TRUE(fs::exists(taken / names[index(-2)]));
    EXPECT_EQ(readFile(taken / names[index(0)]), "mine\n");
    EXPECT_EQ(statusOf(*store).issue, std::nullopt);  // not recorded as the store's problem
}

TEST_F(StoreTest, DeleteAllRemovesManagedFilesOnly) {
    auto store = openStore();
    writeFile(logs / ("orrery-" + DiagnosticLogStore::dayText({kNoon - kDay}) + ".log"), "x\n");
    writeFile(logs / "keep.txt", "x\n");
    fs::create_directory(logs / "orrery-2026-01-01.log");
    store->append(LogLevel::info, "c", "Written, then deleted.");
    EXPECT_EQ(deleteAllOf(*store), std::nullopt);
    EXPECT_EQ(namesIn(logs), (std::vector<std::string>{"keep.txt", "orrery-2026-01-01.log"}));

    store->append(LogLevel::info, "c", "A new file.");
    store->flush();
    EXPECT_EQ(readFile(dayFile(kNoon)), "[INFO] [c] 2026-12-16 12:00:00.000000+0000 A new file.\n");
}

TEST_F(StoreTest, ImportsAnOlderFolderAndItsSwitch) {
    const auto older = folder / "older";
    fs::create_directories(older);
    fs::create_directories(logs);
    writeFile(older / "app-2026-12-10.log", "same\n");
    writeFile(logs / "app-2026-12-10.log", "same\n");
    writeFile(older / "app-2026-12-11.log", "theirs\n");
    writeFile(logs / "app-2026-12-11.log", "ours\n");
    writeFile(older / "app-2026-12-12.log", "moved\n");
    writeFile(older / "app-undated.log", "undated\n");
    writeFile(older / "app-2026-12-13.txt", "skipped\n");
    writeFile(older / "other-2026-12-13.log", "skipped\n");
    fs::create_symlink(older / "app-2026-12-12.log", older / "app-link-2026-12-14.log");
    defaults->setBool("Old.enabled", true);
    defaults->setDouble("Old.enabledAt", 5000);

    auto store = makeStore();
    store->migrate(DiagnosticLogMigration{older, "app-", "Old.enabled", "Old.enabledAt"});

    EXPECT_EQ(namesIn(older), (std::vector<std::string>{"app-2026-12-13.txt", "app-link-2026-12-14.log", "other-2026-12-13.log"}));
    EXPECT_EQ(readFile(logs / "app-2026-12-10.log"), "same\n");
    EXPECT_EQ(readFile(logs / "app-2026-12-11.log"), "ours\n");
    EXPECT_EQ(readFile(logs / "app-2026-12-12.log"), "moved\n");
    EXPECT_EQ(readFile(logs / "app-undated.log"), "undated\n");
    int legacy = 0;
    for (const auto& name : namesIn(logs)) {
        if (!name.starts_with("legacy-")) continue;
        ++legacy;
        EXPECT_EQ(name.size(), std::string("legacy-").size() + 36 + std::string("-2026-12-11.log").size()) << name;
        EXPECT_TRUE(name.ends_with("-2026-12-11.log"));
        EXPECT_EQ(readFile(logs / name), "theirs\n");
    }
    EXPECT_EQ(legacy, 1);
    EXPECT_TRUE(store->isEnabled());
    EXPECT_EQ(store->enabledAt(), Timestamp{5000});
    EXPECT_EQ(defaults->doubleValue(DiagnosticLogStore::enabledAtKey), 5000);

    // Once the store's own key exists, no older switch is carried over again; a migration
    // from the store's own folder moves nothing.
    defaults->setBool("Old.enabled", false);
    store->migrate(DiagnosticLogMigration{logs / ".", "app-", "Old.enabled", "Old.enabledAt"});
    EXPECT_TRUE(store->isEnabled());
    EXPECT_TRUE(fs::exists(logs / "app-2026-12-12.log"));
}

TEST_F(StoreTest, LinesFromManyThreadsArriveWholeAndOnce) {
    auto store = openStore();
    constexpr int kThreads = 4;
    constexpr int kLines = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kLines; ++i) store->append(LogLevel::info, "c", "t" + std::to_string(t) + " line " + std::to_string(i));
        });
    }
    for (auto& thread : threads) thread.join();
    store->flush();
    const auto text = readFile(dayFile(kNoon));
    std::vector<int> next(kThreads, 0);
    std::size_t start = 0;
    int lines = 0;
    const std::string prefix = "[INFO] [c] 2026-12-16 12:00:00.000000+0000 t";
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        ASSERT_NE(end, std::string::npos);
        const auto line = text.substr(start, end - start);
        ASSERT_TRUE(line.starts_with(prefix)) << line;
        const int thread = line[prefix.size()] - '0';
        // Each thread's lines keep their order.
        EXPECT_EQ(line.substr(prefix.size() + 1), " line " + std::to_string(next[static_cast<std::size_t>(thread)]++));
        ++lines;
        start = end + 1;
    }
    EXPECT_EQ(lines, kThreads * kLines);
}

}  // namespace
}  // namespace OrreryCore
