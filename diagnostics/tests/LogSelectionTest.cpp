/*
 * Tests the way from a timeframe to selected log text: the span a timeframe stands for, the
 * reading of a line's time, and the choice of lines from a list of files. The selection tests pass
 * files from oldest to newest, as the budget is spent from the newest back, while results come out
 * in the order given. Expected texts are built with the same line helper as the input, so they are
 * compared byte for byte.
 */
#include "diagnostics/LogSelection.h"

#include <cerrno>

#include "DiagnosticsTesting.h"

#include <gtest/gtest.h>

namespace OrreryDiagnostics {
namespace {

using namespace Testing;
using OrreryCore::LogTimeFormat;

// Global because the reader takes a plain function pointer, which cannot carry state. A test that
// counts has to set it to 0 first.
int parseCalls = 0;
std::optional<LogTime> countingParse(std::string_view text) {
    ++parseCalls;
    return LogTimeFormat::parse(text);
}

// The current time has 250 microseconds in it, so a start that lost its fraction would not match.
// The raw names are matched with their exact case.
TEST(LogTimeframe, TitlesAndSpansEndingNow) {
    const auto now = LogTimeFormat::toTimestamp(t0 + microseconds(250));
    const struct {
        LogTimeframe timeframe;
        const char* raw;
        const char* title;
        std::optional<LogTime> start;
    } cases[] = {
        {LogTimeframe::last15Minutes, "last15Minutes", "Last 15 minutes", t0 + microseconds(250) - seconds(900)},
        {LogTimeframe::lastHour, "lastHour", "Last hour", t0 + microseconds(250) - seconds(3'600)},
        {LogTimeframe::last4Hours, "last4Hours", "Last 4 hours", t0 + microseconds(250) - seconds(14'400)},
        {LogTimeframe::last24Hours, "last24Hours", "Last 24 hours", t0 + microseconds(250) - seconds(86'400)},
        {LogTimeframe::allSaved, "allSaved", "All saved logs", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(title(c.timeframe), c.title);
        EXPECT_EQ(logTimeframeFromRaw(c.raw), c.timeframe);
        EXPECT_EQ(range(c.timeframe, now), (LogTimeRange{c.start, t0 + microseconds(250)})) << c.raw;
    }
    EXPECT_EQ(logTimeframeFromRaw("LastHour"), std::nullopt);
    // The span is closed at both ends; one microsecond outside either end is out.
    const LogTimeRange span{t0, t0 + seconds(1)};
    EXPECT_TRUE(span.contains(t0));
    EXPECT_TRUE(span.contains(t0 + seconds(1)));
    EXPECT_FALSE(span.contains(t0 - microseconds(1)));
    EXPECT_FALSE(span.contains(t0 + seconds(1) + microseconds(1)));
}

TEST(TimestampReader, ReadsOnlyTheLogsOwnShape) {
    // Two cases give noon in another zone: 13:30 at +0130 and 10:00 at -0200. The one ending in
    // "+000" is a byte short of the 31 needed. The one with month 13 has the right shape and is
    // refused by the parser alone.
    const struct {
        const char* line;
        std::optional<LogTime> time;
    } cases[] = {
        {"[NOTICE] [orrery.support] 2026-12-16 12:00:00.000001+0000 text", t0 + microseconds(1)},
        {"[ERROR] [] 2026-12-16 12:00:00.999999+0000", t0 + microseconds(999'999)},
        {"[NOTICE] [a] b] 2026-12-16 13:00:00.000000+0100 x", std::nullopt},  // the first "]" ends the category
        {"[NOTICE] [orrery.support] 2026-12-16 13:30:00.000000+0130 text", t0},
        {"[NOTICE] [orrery.support] 2026-12-16 10:00:00.000000-0200 text", t0},
        {"[notice] [orrery.support] 2026-12-16 12:00:00.000001+0000 text", std::nullopt},
        {"[NOTICE] [orrery.support]2026-12-16 12:00:00.000001+0000 text", std::nullopt},
        {"[NOTICE] [orrery.support] 2026-12-16 12:00:00,000001+0000 text", std::nullopt},
        {"[NOTICE][orrery.support] 2026-12-16 12:00:00.000001+0000 text", std::nullopt},
        {"[] [orrery.support] 2026-12-16 12:00:00.000001+0000 text", std::nullopt},
        {"[NOTICE] [orrery.support] 2026-12-16 12:00:00.000001+000", std::nullopt},
        {"[NOTICE] [orrery.support] 2026-12-16 12:00:00.00000x+0000", std::nullopt},
        {"[NOTICE] [orrery.support] 2026-13-16 12:00:00.000001+0000", std::nullopt},
        {"[NOTICE] [orrery.support] 2026-12-16 12:00:00.000001*0000", std::nullopt},
        {"    continued text of the message", std::nullopt},
        {"", std::nullopt},
        {"[NOTICE", std::nullopt},
    };
    for (const auto& c : cases) {
        // A new reader for each case, so a second cached by an earlier one cannot take the place
        // of a parse.
        TimestampReader reader;
        EXPECT_EQ(reader.read(c.line), c.time) << c.line;
    }
}

// The counter shows when the cache answers and when the parser is asked. Only a change in the
// second or the zone may raise it.
TEST(TimestampReader, ParsesEachSecondAndZoneOnceAndANilLineLeavesTheCache) {
    parseCalls = 0;
    TimestampReader reader(&countingParse);
    const auto first = reader.read(line(t0 + microseconds(5), "a"));
    const auto second = reader.read(line(t0 + microseconds(6), "b"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*second - *first, microseconds(1));
    EXPECT_EQ(parseCalls, 1);

    // The shape is right and the second is new, so the parser is asked, and refuses 30 February.
    EXPECT_EQ(reader.read("[NOTICE] [c] 2026-02-30 12:00:00.000000+0000 impossible day"), std::nullopt);
    EXPECT_EQ(parseCalls, 2);
    EXPECT_EQ(reader.read(line(t0 + microseconds(7), "c")), t0 + microseconds(7));
    EXPECT_EQ(parseCalls, 2);  // the cached second survived the refused line

    // The cache compares the text and not the instant, so another zone costs a parse even at the
    // same moment.
    EXPECT_EQ(reader.read("[NOTICE] [c] 2026-12-16 13:00:00.000007+0100 same instant, other zone"),
              t0 + microseconds(7));
    EXPECT_EQ(parseCalls, 3);
    // The next second has a new key as well.
    EXPECT_EQ(reader.read(line(t0 + seconds(1), "d")), t0 + seconds(1));
    EXPECT_EQ(parseCalls, 4);
}

TEST(LogSelection, NewestLinesStartAtALineStart) {
    // The last 6 bytes begin exactly at "bb" and are kept whole. The last 5 begin inside "bb", so
    // the rest of that line is dropped and "cc" remains. A count above the size gives everything,
    // and one of zero or less gives nothing.
    const struct {
        const char* data;
        std::int64_t count;
        const char* expected;
    } cases[] = {
        {"aa\nbb\ncc\n", 9, "aa\nbb\ncc\n"}, {"aa\nbb\ncc\n", 100, "aa\nbb\ncc\n"}, {"aa\nbb\ncc\n", 6, "bb\ncc\n"},
        {"aa\nbb\ncc\n", 5, "cc\n"},         {"aa\nbb\ncc\n", 2, ""},               {"aa\nbb\ncc\n", 0, ""},
        {"aa\nbb\ncc\n", -1, ""},            {"", 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LogSelection::newestLines(c.data, c.count), c.expected) << c.data << c.count;
}

// Tests change the options between calls, and select reads them afresh each time.
class Selection : public ::testing::Test {
protected:
    TestFolder folder;
    // Small chunks, so that lines straddle them.
    LogSelection::Options options{LogSelection::defaultBudget, 64, nullptr};

    // Returns the path for select. A test about modification times sets its own date after this
    // call, which replaces the late one given here.
    std::filesystem::path file(const std::string& name, const std::string& bytes) {
        const auto path = folder / name;
        writeFile(path, bytes);
        // Modified after every span here, whatever this machine's clock says.
        setModified(path, t0 + seconds(3'600));
        return path;
    }
    static LogTimeRange span(int from, int through) { return {t0 + seconds(from), t0 + seconds(through)}; }
};

// A line without a time shares the fate of the dated line before it. The newer file's first line
// is dropped although the older file ended with a kept line, so nothing carries over between
// files.
TEST_F(Selection, UndatedLinesFollowTheLineBeforeThemAndStartFreshInEveryFile) {
    const auto older = file("orrery-2026-12-15.log", "top of older\n" + line(10, "in span") + "more of it\n");
    const auto newer = file("orrery-2026-12-16.log", "top of newer\n" + line(0, "too early") + "  dropped with it\n" +
                                                         line(10, "kept") + "  kept with it\n" + line(30, "too late") +
                                                         "  dropped too\n");
    auto result = LogSelection::select({older, newer}, span(5, 15), options);
    ASSERT_EQ(result.logs.size(), 2u);
    EXPECT_EQ(result.logs[0], (LogSelection::Log{"orrery-2026-12-15.log", line(10, "in span") + "more of it\n"}));
    EXPECT_EQ(result.logs[1].bytes, line(10, "kept") + "  kept with it\n");
    // Only lines with a time count as entries: four lines were kept, but two of them are
    // continuations.
    EXPECT_EQ(result.summary.entryCount, 2);
    EXPECT_EQ(result.summary.byteCount,
              static_cast<std::int64_t>(result.logs[0].bytes.size() + result.logs[1].bytes.size()));
    EXPECT_FALSE(result.summary.leftOutOlder);

    // Without a start, the lines at the top of a file are kept.
    result = LogSelection::select({newer}, {std::nullopt, t0 + seconds(15)}, options);
    ASSERT_EQ(result.logs.size(), 1u);
    EXPECT_EQ(result.logs[0].bytes, "top of newer\n" + line(0, "too early") + "  dropped with it\n" + line(10, "kept") +
                                        "  kept with it\n");
    // The entries are "too early" and "kept"; the undated first line is kept without being
    // counted.
    EXPECT_EQ(result.summary.entryCount, 2);
}

// Four lines, each on a bound or one microsecond outside it; only the two on the bounds stay.
TEST_F(Selection, BothBoundsAreInclusiveToTheMicrosecond) {
    const auto start = t0 + seconds(5);
    const auto end = t0 + seconds(15);
    const auto path = file("orrery-2026-12-16.log", line(start - microseconds(1), "before") + line(start, "start") +
                                                        line(end, "end") + line(end + microseconds(1), "after"));
    const auto result = LogSelection::select({path}, {start, end}, options);
    ASSERT_EQ(result.logs.size(), 1u);
    EXPECT_EQ(result.logs[0].bytes, line(start, "start") + line(end, "end"));
}

TEST_F(Selection, ALastLineWithoutALineFeedAndCarriageReturnsAsStored) {
    std::string unfinished = line(7, "unfinished");
    // Takes off the line feed. The line's time is in the span, yet it is left out, as a line
    // without its end may still be in the middle of being written.
    unfinished.pop_back();
    std::string crlf = line(6, "windows");
    // Puts the carriage return just before the line feed; it has to come back unchanged.
    crlf.insert(crlf.size() - 1, "\r");
    const auto path = file("orrery-2026-12-16.log", line(5, "done") + crlf + unfinished);
    const auto result = LogSelection::select({path}, span(0, 10), options);
    ASSERT_EQ(result.logs.size(), 1u);
    EXPECT_EQ(result.logs[0].bytes, line(5, "done") + crlf);
}

// Such a file gives no Log at all, not one with empty bytes. An empty list of files gives the
// default result.
TEST_F(Selection, AFileWithoutLinesInTheSpanAddsNothing) {
    const auto older = file("orrery-2026-12-15.log", line(-100, "old"));
    const auto newer = file("orrery-2026-12-16.log", line(8, "new"));
    const auto result = LogSelection::select({older, newer}, span(0, 10), options);
    ASSERT_EQ(result.logs.size(), 1u);
    EXPECT_EQ(result.logs[0].name, "orrery-2026-12-16.log");
    EXPECT_EQ(LogSelection::select({}, span(0, 10), options), LogSelection::Result{});
}

TEST_F(Selection, TheNewestLinesWinAndTheBudgetLeftPassesToOlderFiles) {
    std::string older;
    std::string newer;
    for (int i = 0; i < 40; ++i) older += line(i, "older " + std::to_string(i));
    for (int i = 40; i < 80; ++i) newer += line(i, "newer " + std::to_string(i));
    const auto olderPath = file("orrery-2026-12-15.log", older);
    const auto newerPath = file("orrery-2026-12-16.log", newer);
    // The messages "newer 40" to "newer 79" are equally long, so one line's size serves for all
    // forty.
    const auto lineSize = static_cast<std::int64_t>(line(40, "newer 40").size());

    // The newest file alone is over twice the budget, so it is cut while it is read.
    options.budget = 3 * lineSize;
    auto result = LogSelection::select({olderPath, newerPath}, span(0, 100), options);
    ASSERT_EQ(result.logs.size(), 1u);
    EXPECT_EQ(result.logs[0].bytes, line(77, "newer 77") + line(78, "newer 78") + line(79, "newer 79"));
    EXPECT_TRUE(result.summary.leftOutOlder);

    // What the newest file leaves goes to the next older one: its newest whole lines that fit.
    options.budget = static_cast<std::int64_t>(newer.size()) + static_cast<std::int64_t>(line(39, "older 39").size()) + 5;
    result = LogSelection::select({olderPath, newerPath}, span(0, 100), options);
    ASSERT_EQ(result.logs.size(), 2u);
    EXPECT_EQ(result.logs[0].bytes, line(39, "older 39"));
    EXPECT_EQ(result.logs[1].bytes, newer);
    EXPECT_TRUE(result.summary.leftOutOlder);
    EXPECT_EQ(result.summary.entryCount, 41);

    // A budget used up exactly by the newest file stops the walk at the older one.
    options.budget = static_cast<std::int64_t>(newer.size());
    result = LogSelection::select({olderPath, newerPath}, span(0, 100), options);
    ASSERT_EQ(result.logs.size(), 1u);
    EXPECT_EQ(result.logs[0].bytes, newer);
    EXPECT_TRUE(result.summary.leftOutOlder);
    // The same budget without the older file: nothing was passed over, so the flag stays false.
    result = LogSelection::select({newerPath}, span(0, 100), options);
    EXPECT_EQ(result.summary, (SupportLogSummary{40, static_cast<std::int64_t>(newer.size()), false}));
}

// The walk goes from the newest file back. The oldest file has a line in the span and a late date,
// but it is never reached because the middle one already ends the walk. That does not count as
// leaving out older lines; the flag is about the budget.
TEST_F(Selection, AFileLastModifiedBeforeTheStartEndsTheWalk) {
    const auto older = file("orrery-2026-12-15.log", line(5, "older"));
    const auto middle = file("orrery-2026-12-16.log", line(6, "middle"));
    const auto newer = file("orrery-2026-12-17.log", line(7, "newer"));
    setModified(middle, t0 - microseconds(1));
    setModified(newer, t0 + seconds(8));
    auto result = LogSelection::select({older, middle, newer}, span(0, 10), options);
    ASSERT_EQ(result.logs.size(), 1u);
    EXPECT_EQ(result.logs[0].name, "orrery-2026-12-17.log");
    EXPECT_FALSE(result.summary.leftOutOlder);

    // Modified exactly at the start, it may still hold lines of the span.
    setModified(middle, t0);
    result = LogSelection::select({older, middle, newer}, span(0, 10), options);
    EXPECT_EQ(result.logs.size(), 3u);
    // Without a start nothing is too old.
    setModified(middle, t0 - seconds(100));
    result = LogSelection::select({older, middle, newer}, {std::nullopt, t0 + seconds(10)}, options);
    EXPECT_EQ(result.logs.size(), 3u);
}

// Opening still works on the real file; only the reading fails.
class FailingReads final : public OrreryCore::PosixFileSystem {
public:
    ssize_t read(int, char*, std::size_t) override {
        errno = EIO;
        return -1;
    }
};

// An unreadable file must not pass for one without lines, as the selection would then look
// complete. Both a failing read and a missing file throw.
TEST_F(Selection, AFileThatCannotBeReadFailsTheSelection) {
    const auto path = file("orrery-2026-12-16.log", line(5, "a"));
    FailingReads failing;
    options.files = &failing;
    EXPECT_THROW(LogSelection::select({path}, span(0, 10), options), OrreryCore::FileError);
    // Null again, so the second case runs without the failing reads and meets a file that really
    // is missing.
    options.files = nullptr;
    try {
        LogSelection::select({folder / "missing.log"}, {std::nullopt, t0}, options);
        FAIL() << "a missing file was read";
    } catch (const OrreryCore::FileError& error) {
        EXPECT_EQ(error, OrreryCore::FileError::noSuchFile());
    }
}

}  // namespace
}  // namespace OrreryDiagnostics
