// A ticket's conversation without a window: what the presenter shows as tables, the refresh
// and read tasks over a scripted model and timer, the message rows changed one by one, and the
// download folders the screen removes.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTimeZone>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "OrreryCore/SharedCompletion.h"
#include "OrreryCore/tests/TestFolder.h"
#include "OrreryUI/Support/ConversationPresenter.h"
#include "OrreryUI/Support/ConversationRefresh.h"
#include "OrreryUI/Support/SupportDownloads.h"

namespace OrreryUIConversationTests {

using namespace OrreryUI;
using OrreryCore::SupportStatus;

// content() names the parts of the column from top to bottom. A held ticket gives "thread", with a
// ticket error added below it; without one, the error takes the place of "loading". A download
// error comes last in either case.
TEST(ConversationRules, TheContentColumnNeverShowsAnotherTicketAndKeepsTheThreadUnderErrors) {
    struct Case {
        bool holdsTicket;  // no detail and another ticket's detail both read as "not held"
        bool ticketError;
        bool downloadError;
        QStringList shown;
    };
    const Case cases[] = {
        {false, false, false, {"loading"}},
        {false, true, false, {"error"}},
        {true, false, false, {"thread"}},
        {true, true, false, {"thread", "error"}},
        {true, false, true, {"thread", "downloadError"}},
        {false, true, true, {"error", "downloadError"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConversationRules::content(c.holdsTicket, c.ticketError, c.downloadError), c.shown)
            << c.holdsTicket << c.ticketError << c.downloadError;
    }
}

// Only closed turns the button into "Reopen Ticket" and skips the question; an unknown status can
// still be closed. An empty action means that a click does nothing, whatever the status.
TEST(ConversationRules, StatusAuthorAndCloseLabels) {
    struct Case {
        SupportStatus status;
        const char* label;
        const char* closeTitle;
        const char* action;
    };
    const Case cases[] = {
        {SupportStatus::open, "Waiting for Support", "Close Ticket", "confirm"},
        {SupportStatus::waitingCustomer, "Waiting for You", "Close Ticket", "confirm"},
        {SupportStatus::unknown, "Updated", "Close Ticket", "confirm"},
        {SupportStatus::closed, "Closed", "Reopen Ticket", "reopen"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.status.customerLabel(), c.label);
        EXPECT_EQ(ConversationRules::closeTitle(c.status), c.closeTitle);
        EXPECT_EQ(ConversationRules::closeAction(c.status, false), c.action);
        EXPECT_EQ(ConversationRules::closeAction(c.status, true), "") << "disabled while a send, close or reopen runs";
    }
    // Only "support" and "customer" have labels of their own; another author, even an empty one,
    // reads as a status update.
    for (const auto& [author, label] : std::map<std::string, std::string>{
             {"support", "Tindle Support"}, {"customer", "You"}, {"system", "Status Update"}, {"", "Status Update"}}) {
        OrreryCore::SupportMessage message;
        message.author = author;
        EXPECT_EQ(message.authorLabel(), label) << author;
    }
}

TEST(ConversationRules, AttachmentRows) {
    // A fixed locale keeps the size texts the same on each machine.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    using Row = ConversationRules::FileRow;
    struct Case {
        OrreryCore::SupportFile file;
        Row row;
    };
    const auto file = [](const char* name, std::int64_t bytes, const char* state) {
        OrreryCore::SupportFile made;
        made.id = "f";
        made.name = name;
        made.bytes = bytes;
        made.state = state;
        return made;
    };
    // Only "ready" enables the button. A deleted state or an empty name gives "File deleted"
    // without a button, though the size stays. Units are decimal and rounded: 248'000 bytes give
    // "248 KB" and 1'200 give "1 KB". An empty file can still be downloaded.
    const Case cases[] = {
        {file("shot.png", 248'000, "ready"), {"f", "shot.png", "248 KB", "Download", true, "Download shot.png"}},
        {file("log.txt", 1'200, "pending"), {"f", "log.txt", "1 KB", "Unavailable", false, "log.txt unavailable"}},
        {file("gone.png", 5'000, "deleted"), {"f", "File deleted", "5 KB", "", false, ""}},
        {file("", 12, "ready"), {"f", "File deleted", "12 bytes", "", false, ""}},
        {file("empty.txt", 0, "ready"), {"f", "empty.txt", "Zero bytes", "Download", true, "Download empty.txt"}},
    };
    for (const Case& c : cases) {
        const Row row = ConversationRules::fileRow(c.file, english);
        EXPECT_EQ(row, c.row) << c.file.name << " " << c.file.state << " → " << row.title.toStdString() << " | "
                              << row.size.toStdString() << " | " << row.button.toStdString();
    }
}

TEST(ConversationRules, AMessageDateOnlyWhenItReads) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QTimeZone utc(QTimeZone::utc());
    // A no-break space keeps the time's PM beside it when the header is short of room.
    const auto text = [](const char* utf8) { return QString::fromUtf8(utf8); };
    EXPECT_EQ(ConversationRules::messageDate("2026-03-10T15:04:05Z", english, utc), text("3/10/26 3:04\u00A0PM"));
    // The offset is taken off first: 15:04 at +02:00 is 13:04 UTC, shown as 1:04 PM. The fraction
    // of a second does not hinder the reading.
    EXPECT_EQ(ConversationRules::messageDate("2026-03-10T15:04:05.250+02:00", english, utc), text("3/10/26 1:04\u00A0PM"));
    // The zone lies 3600 seconds east of UTC, so 15:04 becomes 4:04 PM.
    EXPECT_EQ(ConversationRules::messageDate("2026-03-10T15:04:05Z", english, QTimeZone(3600)), text("3/10/26 4:04\u00A0PM"))
        << "in the local zone";
    // Empty text, plain words and a date in the right form but out of range (month 13, day 40,
    // hour 99) all give an empty string.
    for (const char* unreadable : {"", "yesterday", "2026-13-40T99:00:00Z"}) {
        EXPECT_EQ(ConversationRules::messageDate(unreadable, english, utc), "") << unreadable;
    }
}

// MARK: - The refresh and read tasks

// The model's side, scripted: what it holds, and what each load brings.
struct ScriptedDesk final : ConversationRefresh::Desk {
    // Empty while the model holds no ticket; hold() in the fixture sets it directly, as if a load
    // had brought it.
    std::optional<ConversationRefresh::Held> holding;
    // When empty, a load is recorded but changes nothing, so a ticket that was not held stays that
    // way.
    std::optional<ConversationRefresh::Held> loadBrings;
    std::vector<std::string> loads;
    std::vector<std::string> marks;

    std::optional<ConversationRefresh::Held> held() const override { return holding; }
    // Nothing here suspends, so a load is over by the time the call returns, and the tests can
    // check the result without an event loop.
    QCoro::Task<> load(std::string ticketID) override {
        loads.push_back(ticketID);
        if (loadBrings) holding = loadBrings;
        co_return;
    }
    QCoro::Task<> markRead(std::string ticketID) override {
        marks.push_back(ticketID);
        co_return;
    }
};

// A timer that waits until the test says the interval has passed.
struct ScriptedTimer {
    struct Pending {
        std::chrono::milliseconds interval;
        std::stop_token stop;
        // Shared by this entry and the waiting coroutine, so it lives until both have let go of
        // it.
        std::shared_ptr<OrreryCore::SharedCompletion> done;
    };
    std::vector<Pending> pending;

    // The timer is a parameter because a coroutine copies its parameters into its frame. A lambda
    // coroutine would reach its captures through the closure, which may be gone when it resumes.
    static QCoro::Task<> waitOn(ScriptedTimer* timer, std::chrono::milliseconds interval, std::stop_token stop) {
        auto done = std::make_shared<OrreryCore::SharedCompletion>();
        // Recorded before the co_await, since tick() can end only the waits it finds in pending.
        timer->pending.push_back({interval, std::move(stop), done});
        co_await *done;
    }
    // The returned function keeps a pointer to this timer, so the timer must outlive the refresh
    // that uses it.
    ConversationRefresh::Wait wait() {
        return [this](std::chrono::milliseconds interval, std::stop_token stop) {
            return waitOn(this, interval, std::move(stop));
        };
    }
    // The interval passes: every wait ends, a stopped one too (its run then sees the stop).
    void tick() {
        // Finishing a wait resumes its run, which may load and wait again at once, adding to
        // pending. Moving the list out first keeps the loop off a vector that grows, and leaves
        // the new waits for the next tick.
        auto ending = std::move(pending);
        pending.clear();
        for (Pending& wait : ending) wait.done->finish(true);
    }
    // A stopped wait stays in pending until the next tick, so it is left out by its stop token,
    // not by its absence.
    std::size_t running() const {
        std::size_t count = 0;
        for (const Pending& wait : pending) count += !wait.stop.stop_requested();
        return count;
    }
};

// Drives the refresh by hand: follow() takes the ticket, whether the window is active and whether
// the sheet is open; hold() sets what the model has, and tick() lets the interval pass.
class Refresh : public ::testing::Test {
protected:
    void TearDown() override {
        // stop() only requests the end; the tick then resumes the waiting runs so that they can
        // see it and finish. A run still polling after that would show up in the count.
        refresh.stop();
        timer.tick();  // the stopped runs end
        EXPECT_EQ(timer.running(), 0u);
    }
    void hold(const std::string& ticketID, std::int64_t lastSequence) { desk->holding = {{ticketID, lastSequence}}; }

    // The order matters: refresh is built from the desk and the timer, so it is declared after
    // them and destroyed before them.
    std::shared_ptr<ScriptedDesk> desk = std::make_shared<ScriptedDesk>();
    ScriptedTimer timer;
    ConversationRefresh refresh{desk, timer.wait()};
    using Loads = std::vector<std::string>;
};

TEST_F(Refresh, AnInactiveWindowLoadsOnlyATicketNotHeldAndNeverPolls) {
    hold("T-1", 4);
    refresh.follow("T-1", false, true);
    EXPECT_EQ(refresh.refreshKey(), "T-1 false");
    EXPECT_TRUE(desk->loads.empty()) << "the held ticket is not loaded again";
    EXPECT_EQ(timer.running(), 0u);

    refresh.follow("T-2", false, true);  // another ticket, not held
    // T-1 is still held, so T-2 counts as missing and is loaded once, even though the window is
    // inactive.
    EXPECT_EQ(desk->loads, Loads{"T-2"});
    EXPECT_EQ(timer.running(), 0u) << "no polling";
    EXPECT_TRUE(desk->marks.empty()) << "an inactive window marks nothing read";
}

TEST_F(Refresh, AnActiveWindowLoadsAtOnceThenOnEachTick) {
    refresh.follow("T-1", true, true);
    EXPECT_EQ(refresh.refreshKey(), "T-1 true");
    EXPECT_EQ(desk->loads, Loads{"T-1"});
    ASSERT_EQ(timer.running(), 1u);
    EXPECT_EQ(timer.pending.front().interval, std::chrono::seconds(15));
    timer.tick();
    timer.tick();
    // One load on following and one for each of the two ticks.
    EXPECT_EQ(desk->loads, (Loads{"T-1", "T-1", "T-1"}));
    EXPECT_EQ(timer.running(), 1u);
    refresh.follow("T-1", true, true);  // nothing changed: the run goes on
    // The same ticket and window state give the same key, "T-1 true", so the second follow()
    // starts no new run and no extra load.
    EXPECT_EQ(refresh.refreshRuns(), 1u);
    EXPECT_EQ(desk->loads.size(), 3u);
}

TEST_F(Refresh, LosingTheWindowStopsPollingAndRegainingItLoadsAtOnce) {
    hold("T-1", 2);
    refresh.follow("T-1", true, true);
    ASSERT_EQ(desk->loads.size(), 1u);
    // The key becomes "T-1 false", which stops the polling run. The ticket is held, so the new
    // state has nothing to load.
    refresh.follow("T-1", false, true);
    EXPECT_EQ(desk->loads.size(), 1u) << "losing the window never reloads";
    timer.tick();
    EXPECT_EQ(desk->loads.size(), 1u) << "the stopped wait ends without a load";
    EXPECT_EQ(timer.running(), 0u);

    refresh.follow("T-1", true, true);
    EXPECT_EQ(desk->loads.size(), 2u) << "one load at once";
    timer.tick();
    EXPECT_EQ(desk->loads.size(), 3u) << "and polling again";
}

TEST_F(Refresh, ClosingTheSheetMidWaitLoadsNothingMore) {
    refresh.follow("T-1", true, true);
    ASSERT_EQ(timer.running(), 1u);
    refresh.follow("T-1", true, false);
    EXPECT_EQ(refresh.refreshKey(), "");
    timer.tick();
    EXPECT_EQ(desk->loads, Loads{"T-1"});
}

TEST_F(Refresh, ANewerMessageMarksReadAtOnceWhileActiveAndOnActivationOtherwise) {
    desk->loadBrings = ConversationRefresh::Held{"T-1", 3};
    refresh.follow("T-1", true, true);
    refresh.follow("T-1", true, true);  // the load changed the detail
    EXPECT_EQ(desk->marks, Loads{"T-1"});
    // The read key joins the ticket and its last sequence. A mark is sent when the key changes, so
    // following again at sequence 3 sends none, while sequence 4 sends the second.
    EXPECT_EQ(refresh.readKey(), "T-1 3");
    refresh.follow("T-1", true, true);
    EXPECT_EQ(desk->marks.size(), 1u) << "the same message is marked once";

    hold("T-1", 4);  // a reload brought a reply while the window is active
    refresh.follow("T-1", true, true);
    EXPECT_EQ(desk->marks.size(), 2u);

    refresh.follow("T-1", false, true);
    // An inactive window has no read key, so a newer sequence cannot send a mark until the window
    // is active again.
    EXPECT_EQ(refresh.readKey(), std::nullopt);
    hold("T-1", 5);  // a reply arrives while another window is active
    refresh.follow("T-1", false, true);
    EXPECT_EQ(desk->marks.size(), 2u) << "the mark waits";
    refresh.follow("T-1", true, true);
    EXPECT_EQ(desk->marks.size(), 3u) << "and follows the window's activation";
}

TEST_F(Refresh, ThisTicketIsMarkedWhenItReplacesAnotherOfTheSameSequence) {
    hold("T-old", 3);
    refresh.follow("T-new", true, true);
    EXPECT_EQ(desk->marks.size(), 1u);  // asked while another ticket is held: the model ignores it
    // Both tickets end at sequence 3, so a key made of the sequence alone would look unchanged and
    // the new ticket's mark would be lost.
    hold("T-new", 3);
    refresh.follow("T-new", true, true);
    EXPECT_EQ(desk->marks.size(), 2u);
}

// MARK: - Message rows

ConversationMessages::Row row(const char* id, const char* body = "words") {
    // Rows made here differ only in id and body, so the same id with another body stands for an
    // edited message.
    return {QString::fromUtf8(id), QStringLiteral("You"), QString(), QString::fromUtf8(body), {}};
}

TEST(ConversationMessages, AReplyInsertsOneRowAndKeepsTheRest) {
    ConversationMessages messages;
    // Filled before the spies are attached, so the first rows are not in their counts.
    messages.update({row("m3"), row("m2"), row("m1")});
    QSignalSpy inserted(&messages, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&messages, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&messages, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&messages, &QAbstractItemModel::modelReset);

    messages.update({row("m4"), row("m3"), row("m2"), row("m1")});
    ASSERT_EQ(inserted.size(), 1);
    // Arguments 1 and 2 of rowsInserted are the first and last new rows: both 0, one row at the
    // top.
    EXPECT_EQ(inserted.front().at(1).toInt(), 0);
    EXPECT_EQ(inserted.front().at(2).toInt(), 0);

    // Older messages paged in at the end, one edited, one gone.
    messages.update({row("m4"), row("m3", "edited"), row("m1"), row("m0"), row("m-1")});
    // The total is two: the earlier reply, and one signal for m0 and m-1 together, as they are
    // neighbours. The loss of m2 is the one removal and the new body of m3 the one change.
    EXPECT_EQ(inserted.size(), 2);
    EXPECT_EQ(removed.size(), 1);
    EXPECT_EQ(changed.size(), 1);
    // A reset would make a view build all its rows again; row by row signals let it keep those
    // that did not change.
    EXPECT_EQ(reset.size(), 0);
    QStringList ids;
    for (const auto& shown : messages.rows()) ids.append(shown.id);
    EXPECT_EQ(ids, (QStringList{"m4", "m3", "m1", "m0", "m-1"}));
    EXPECT_EQ(messages.data(messages.index(1), ConversationMessages::body).toString(), "edited");

    // m4 stood above m1 and now stands below it. Kept rows in another order are not moved one by
    // one, so this gives the single reset.
    messages.update({row("m1"), row("m4")});  // another order: set anew
    EXPECT_EQ(reset.size(), 1);
    messages.update({});
    EXPECT_EQ(messages.rowCount(), 0);
}

// MARK: - Download folders

TEST(SupportDownloads, StartUpRemovesOnlyEarlierDownloadFolders) {
    OrreryCore::Testing::TestFolder root;
    namespace fs = std::filesystem;
    const fs::path earlier = root.path() / "Support-download-1111";
    fs::create_directories(earlier);
    std::ofstream(earlier / "notes.txt") << "words";
    const fs::path file = root.path() / "Support-download-file";
    std::ofstream(file) << "a file of that name";
    const fs::path elsewhere = root.path() / "kept";
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere / "mine.txt") << "mine";
    // The link has the prefix but leads to a folder outside; removal must neither take the link
    // nor follow it to mine.txt.
    const fs::path link = root.path() / "Support-download-link";
    fs::create_directory_symlink(elsewhere, link);
    const fs::path other = root.path() / "Other-download-1";
    fs::create_directories(other);
    // Set one second ahead so that the folders just made count as older than the start, however
    // coarse the file times are. The later folder is then dated five seconds after it.
    const fs::file_time_type started = fs::file_time_type::clock::now() + std::chrono::seconds(1);
    const fs::path later = root.path() / "Support-download-2222";
    fs::create_directories(later);
    fs::last_write_time(later, started + std::chrono::seconds(5));

    // Only the first folder meets all the conditions: a real directory, with the prefix, last
    // written before the start.
    EXPECT_EQ(SupportDownloads::removeLeftBehind(root.path(), started), 1u);
    EXPECT_FALSE(fs::exists(earlier));
    // symlink_status looks at the link itself; exists() on the path alone would follow it and
    // report on its target.
    for (const fs::path& kept : {file, link, elsewhere / "mine.txt", other, later}) {
        EXPECT_TRUE(fs::exists(fs::symlink_status(kept))) << kept;
    }

    // A download kept this run goes at quit; a path outside a download folder is not taken.
    SupportDownloads::keep(later / "shot.png");
    SupportDownloads::keep(elsewhere / "mine.txt");
    // keep() was given two paths, but only the one directly in a download folder counts. Its whole
    // folder goes, though shot.png was never written there.
    EXPECT_EQ(SupportDownloads::removeKept(), 1u);
    EXPECT_FALSE(fs::exists(later));
    EXPECT_TRUE(fs::exists(elsewhere / "mine.txt"));
}

}  // namespace OrreryUIConversationTests
