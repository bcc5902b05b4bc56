/*
 * Tests the support screen from its wording up to its behaviour: relative dates, the rules for
 * which rows and list states appear, the presenter over a support model, and the row model behind
 * the ticket list. The date, rule and row-model tests work on fixed tables of input and expected
 * output. The presenter tests attach a model, activate the screen and wait for loads to end,
 * comparing run counters to see which actions start a new load. Counters and lists carry over from
 * step to step within a test, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <chrono>

#include <QSignalSpy>
#include <QTimeZone>
#include <QtTest/QTest>

#include "OrreryAccount/tests/SupportModelFixture.h"
#include "OrreryCore/ServiceDate.h"
#include "OrreryUI/Kit/LinkOpener.h"
#include "OrreryUI/Support/RelativeDateText.h"
#include "OrreryUI/Support/SupportScreenPresenter.h"
#include "OrreryUI/tests/Support/OffscreenApplication.h"

namespace OrreryUISupportScreenTests {

using namespace OrreryUI;
using SupportModelTesting::SupportModelFixture;

// The initializer runs before main(), so the application is registered before any test starts. The
// pointer itself is not read, hence the attribute.
[[maybe_unused]] const auto* const screenApplication = TestSupport::addOffscreenApplication();

// Lets queued events and replies be handled between checks, for up to 1000 rounds of 5 ms. After a
// timeout it asks once more and returns that answer, so callers wrap it in an assertion.
template <class Done>
bool waitFor(Done done) {
    for (int round = 0; round < 1000 && !done(); ++round) QTest::qWait(5);
    return done();
}

TEST(RelativeDateText, CountsFromNowInNamedDaysAndSpelledUnits) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // A fixed noon in UTC keeps the expected words independent of the day and time zone in which
    // the test runs.
    const QDateTime now(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);
    struct Case {
        QDateTime date;
        const char* text;
    };
    // The pairs sit on both sides of a change of unit: 59 seconds stay seconds, 60 become a
    // minute; 6 days stay days, 8 become "last week". Days follow the calendar and not the hours:
    // 00:30 and 23:59 on 9 March lie 35.5 hours and about 12 hours before now, and both are
    // "yesterday".
    const Case cases[] = {
        {now, "now"},
        {now.addSecs(-1), "1 second ago"},
        {now.addSecs(-59), "59 seconds ago"},
        {now.addSecs(-60), "1 minute ago"},
        {now.addSecs(-2 * 3600), "2 hours ago"},
        {QDateTime(QDate(2026, 3, 9), QTime(0, 30), Qt::UTC), "yesterday"},
        {QDateTime(QDate(2026, 3, 9), QTime(23, 59), Qt::UTC), "yesterday"},
        {now.addDays(-6), "6 days ago"},
        {now.addDays(-8), "last week"},
        {now.addDays(-15), "2 weeks ago"},
        {now.addDays(-40), "last month"},
        {now.addDays(-70), "2 months ago"},
        {now.addYears(-1), "last year"},
        {now.addYears(-3), "3 years ago"},
        {now.addSecs(30), "in 30 seconds"},
        {now.addSecs(5 * 60), "in 5 minutes"},
        {now.addDays(1), "tomorrow"},
        {now.addDays(3), "in 3 days"},
        {now.addYears(2), "in 2 years"},
        {now.addYears(-1234), "1,234 years ago"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(relativeDateText(c.date, now, english), QString::fromUtf8(c.text)) << c.date.toString(Qt::ISODate).toStdString();
    }
    // An hour after midnight is "yesterday" for a date before midnight, minutes are not.
    const QDateTime afterMidnight(QDate(2026, 3, 10), QTime(0, 40), Qt::UTC);
    EXPECT_EQ(relativeDateText(afterMidnight.addSecs(-20 * 60), afterMidnight, english), "20 minutes ago");
    // 90 minutes before 00:40 is 23:10 on the day before, so the day is named instead of "1 hour
    // ago".
    EXPECT_EQ(relativeDateText(afterMidnight.addSecs(-90 * 60), afterMidnight, english), "yesterday");
    // The locale writes the number.
    EXPECT_EQ(relativeDateText(now.addYears(-1234), now, QLocale(QLocale::German, QLocale::Germany)),
              "1.234 years ago");
}

TEST(SupportScreenRules, RowsFollowTheFacts) {
    struct Case {
        SupportScreenFacts facts;
        QStringList rows;
    };
    // Builds facts from the defaults plus one change, so that each case shows just what differs
    // from the plain screen.
    auto with = [](auto change) {
        SupportScreenFacts facts;
        change(facts);
        return facts;
    };
    // These three rows appear in every case below, in this order; the facts only insert others
    // around them.
    const QStringList plain{"newTicket", "tickets", "notifications"};
    // A moved count of 0 still produces the "moved" row: what matters is that a count is set, not
    // how large it is.
    const Case cases[] = {
        {{}, plain},
        {with([](auto& f) { f.canCreateTickets = false; }), {"newTicket", "unavailable", "tickets", "notifications"}},
        {with([](auto& f) { f.movedTicketCount = 0; }), {"newTicket", "moved", "tickets", "notifications"}},
        {with([](auto& f) { f.hasListError = true; }), {"newTicket", "tickets", "listError", "notifications"}},
        {with([](auto& f) { f.hasDiagnostics = true; }), {"newTicket", "tickets", "notifications", "diagnostics"}},
        {with([](auto& f) {
             // Sets all the facts at once to pin the complete order, which the single-fact cases
             // cannot show.
             f.isGuest = true;
             f.hasDiagnostics = true;
             f.canCreateTickets = false;
             f.movedTicketCount = 2;
             f.hasListError = true;
         }),
         {"newTicket", "unavailable", "moved", "tickets", "listError", "notifications", "diagnostics", "guestNote"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SupportScreenRules::rows(c.facts), c.rows);

    EXPECT_EQ(SupportScreenRules::movedText(0), "Moved 0 tickets from this installation to your account.");
    // Only a count of exactly 1 takes the singular; 0 is plural like 2.
    EXPECT_EQ(SupportScreenRules::movedText(1), "Moved 1 ticket from this installation to your account.");
    EXPECT_EQ(SupportScreenRules::movedText(2), "Moved 2 tickets from this installation to your account.");
}

TEST(SupportScreenRules, ListStateShowsProgressAndTheEmptyViewOnlyWithoutRows) {
    struct Case {
        bool loading, rows, error, expired;
        const char* state;
    };
    // The columns are loading, rows, error and expired. Progress and the empty view both need a
    // list without rows, and the empty view also needs the absence of an error and of an expired
    // session.
    const Case cases[] = {
        {true, false, false, false, "loading"},
        {true, true, false, false, ""},  // a reload keeps the rows and shows no progress
        {false, false, false, false, "empty"},
        {false, false, true, false, ""},   // the error stands alone
        {false, false, false, true, ""},   // the sign-in hint stands alone
        {false, true, false, false, ""},
    };
    for (const Case& c : cases) {
        SupportScreenFacts facts;
        facts.isLoading = c.loading;
        facts.hasTickets = c.rows;
        facts.hasListError = c.error;
        facts.hasExpiredSession = c.expired;
        EXPECT_EQ(SupportScreenRules::listState(facts), c.state) << c.loading << c.rows << c.error << c.expired;
    }
    // An unknown count leaves deletion allowed; only a known count of 0 rules it out.
    EXPECT_TRUE(SupportScreenRules::canDeleteLogs(std::nullopt));
    EXPECT_FALSE(SupportScreenRules::canDeleteLogs(0));
    EXPECT_TRUE(SupportScreenRules::canDeleteLogs(1));
}

class SupportScreenPresenterTest : public SupportModelFixture {
protected:
    // Creates the ticket through the client and not through the model, so the model does not learn
    // of it until it reloads. The operation text is derived from the subject, so different
    // subjects give different operations.
    std::string makeTicket(const OrreryCore::SupportCredential& owner, const std::string& subject) {
        return SupportModelTesting::await(client.createSupportTicket(subject, "Body", "op-" + subject, "dev-1", owner, {}))
            .ticket.id;
    }
};

TEST_F(SupportScreenPresenterTest, ListsPagesFiltersAndFollowsTheOwner) {
    auto model = makeModel();
    SupportScreenPresenter presenter;
    // Rows are dated against the newest ticket's own stamp once there is one, so a second
    // passing between the stand-in making the ticket and the rows being read changes no word.
    presenter.setClock([&model] {
        // The lambda holds the model by reference, so the model must outlive every use of the
        // clock; it is declared before the presenter and therefore destroyed after it. With an
        // empty list or a stamp that cannot be parsed, the current time is used.
        if (!model->tickets().empty()) {
            if (const auto when = OrreryCore::ServiceDate::parse(model->tickets().front().updatedAt)) {
                return QDateTime::fromMSecsSinceEpoch(
                    std::chrono::duration_cast<std::chrono::milliseconds>(when->time_since_epoch()).count(), Qt::UTC);
            }
        }
        return QDateTime::currentDateTimeUtc();
    });
    presenter.setModel(model.get());
    // Attaching a model is not enough to start a load; that takes setActive(true).
    EXPECT_EQ(presenter.listRuns(), 0u) << "nothing loads before the screen is shown";

    presenter.setActive(true);
    // Checked without waiting: activation has put the list into its loading state by the time the
    // call returns.
    EXPECT_EQ(presenter.listState(), "loading");
    ASSERT_TRUE(waitFor([&] { return !model->isLoading(); }));
    EXPECT_EQ(presenter.listState(), "empty");
    EXPECT_EQ(presenter.notificationLine(), "Not Set Up");
    EXPECT_EQ(presenter.notificationButton(), "Notify Me About Replies");
    EXPECT_TRUE(presenter.notificationButtonEnabled());
    EXPECT_TRUE(presenter.rows().contains("guestNote"));

    // The tickets must belong to the credential that the model itself uses, or its list would stay
    // empty.
    const auto guest = SupportModelTesting::await(model->credential());
    for (const char* subject : {"one", "two", "three"}) makeTicket(guest, subject);
    // Here tryAgain() serves as a plain reload, with no error before it, to fetch the tickets made
    // behind the model's back.
    presenter.tryAgain();
    // Three tickets exist, but the first page ends at two, which leaves one for loadMore().
    ASSERT_TRUE(waitFor([&] { return model->tickets().size() == 2; }));
    QVariantList rows = presenter.ticketRows();
    ASSERT_EQ(rows.size(), 2);
    const QVariantMap first = rows.front().toMap();
    EXPECT_EQ(first["status"], "Waiting for Support");
    EXPECT_EQ(first["date"], "now") << "the stand-in stamps the ticket as it is made";
    EXPECT_TRUE(presenter.showsLoadMore());

    QSignalSpy appended(presenter.ticketRowModel(), &QAbstractItemModel::rowsInserted);
    // Despite its name this spy listens for removed rows, which would show that the list was
    // rebuilt instead of extended.
    QSignalSpy reset(presenter.ticketRowModel(), &QAbstractItemModel::rowsRemoved);
    presenter.loadMore();
    ASSERT_TRUE(waitFor([&] { return model->tickets().size() == 3 && !model->isLoading(); }));
    EXPECT_EQ(presenter.ticketRowModel()->rowCount(), 3);
    ASSERT_EQ(appended.size(), 1) << "the next page is appended";
    // Argument 1 of rowsInserted is the first new row. Rows 0 and 1 were already there, so the new
    // page starts at 2.
    EXPECT_EQ(appended.front().at(1).toInt(), 2);
    EXPECT_TRUE(reset.empty()) << "the shown rows stay";
    EXPECT_FALSE(presenter.showsLoadMore()) << "the last page has no cursor";

    // The filter empties the list at once and reloads it with the closed tickets.
    const auto runs = presenter.listRuns();
    // The counter read just before is the baseline for the rest of the test: the filter makes it
    // runs + 1, the new owner runs + 2, and the return to the screen runs + 3.
    presenter.setShowsClosed(true);
    EXPECT_TRUE(model->tickets().empty());
    EXPECT_EQ(presenter.listState(), "loading");
    EXPECT_EQ(presenter.listRuns(), runs + 1);
    ASSERT_TRUE(waitFor([&] { return !model->isLoading(); }));
    EXPECT_FALSE(requestsTo("GET", "/support/tickets").empty());
    bool askedClosed = false;
    for (const auto& request : standIn.requests()) {
        if (request.target().find("status=closed") != std::string::npos) askedClosed = true;
    }
    EXPECT_TRUE(askedClosed);

    // Signing in reloads the list and the notification status for the new owner.
    const auto notificationRuns = presenter.notificationRuns();
    signIn();
    // The sign-in changes the account, and this call makes the model take up the new owner, which
    // triggers both reloads.
    model->syncOwner();
    EXPECT_EQ(presenter.listRuns(), runs + 2);
    EXPECT_EQ(presenter.notificationRuns(), notificationRuns + 1);
    ASSERT_TRUE(waitFor([&] { return !model->isLoading(); }));

    // Leaving the screen ends the tasks' interest; coming back runs both again.
    presenter.setActive(false);
    // The filter changes while the screen is inactive, so no run is started; the single run on
    // return covers it.
    presenter.setShowsClosed(false);
    EXPECT_EQ(presenter.listRuns(), runs + 2);
    presenter.setActive(true);
    EXPECT_EQ(presenter.listRuns(), runs + 3);
    ASSERT_TRUE(waitFor([&] { return !model->isLoading(); }));
}

TEST_F(SupportScreenPresenterTest, SheetsNotificationsAndTheWebsite) {
    auto model = makeModel();
    SupportScreenPresenter presenter;
    presenter.setModel(model.get());
    QSignalSpy sheet(&presenter, &SupportScreenPresenter::sheetChanged);
    presenter.newTicket();
    EXPECT_EQ(presenter.sheet(), "newTicket");
    EXPECT_EQ(presenter.sheetIdentity(), "new-ticket");
    presenter.openTicket("T-1");
    EXPECT_EQ(presenter.sheet(), "ticket");
    EXPECT_EQ(presenter.sheetTicketID(), "T-1");
    presenter.closeSheet();
    EXPECT_EQ(presenter.sheet(), "");
    // One signal for each step: composer opened, replaced by the ticket, closed.
    EXPECT_EQ(sheet.count(), 3);

    // Default capabilities do not allow creating tickets, which the assertion below confirms
    // before the test relies on it.
    model->setCapabilities(OrreryCore::SupportCapabilities{});  // ticket creation switched off
    ASSERT_FALSE(model->canCreateTickets());
    presenter.newTicket();
    EXPECT_EQ(presenter.sheet(), "") << "no composer while tickets cannot be made";
    EXPECT_TRUE(presenter.rows().contains("unavailable"));

    // The system's answer and the user's grant have to be set before the action that asks for
    // them.
    settings->answer = SupportModelTesting::Authorization::authorized;
    permissionGranted = true;
    presenter.notificationAction();
    ASSERT_TRUE(waitFor([&] { return model->notificationStatus() == SupportModelTesting::Status::allowed; }));
    EXPECT_EQ(presenter.notificationLine(), "Allowed");
    EXPECT_EQ(presenter.notificationButton(), "Turn Off Reply Notifications");
    EXPECT_TRUE(presenter.notificationButtonEnabled());
    // The same action now goes the other way: with notifications allowed it turns them off and the
    // status returns to notSetUp.
    presenter.notificationAction();
    ASSERT_TRUE(waitFor([&] { return model->notificationStatus() == SupportModelTesting::Status::notSetUp; }));

    permissionGranted = false;
    presenter.notificationAction();
    ASSERT_TRUE(waitFor([&] { return model->notificationStatus() == SupportModelTesting::Status::denied; }));
    EXPECT_EQ(presenter.notificationLine(), "Disabled in Settings");
    EXPECT_EQ(presenter.notificationButton(), "Notify Me About Replies");
    EXPECT_FALSE(presenter.notificationButtonEnabled());
    // Permission has been asked for before in this test, so the count is compared with its value
    // at this point and not with 0.
    const int asks = permissionAsks;
    presenter.notificationAction();
    EXPECT_EQ(permissionAsks, asks) << "a disabled button asks nothing";

    QStringList opened;
    // The opener is shared by the whole process and this one refers to the local list, so it has
    // to be removed again before the list goes out of scope. Returning true reports the link as
    // opened.
    LinkOpener::shared().setOpener([&](const QUrl& url) {
        opened.append(url.toString());
        return true;
    });
    EXPECT_EQ(presenter.openWebsite(), "opened");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.front().startsWith("https://"));
    LinkOpener::shared().setOpener(nullptr);
}

// The Repeater's rows change only where the list does: Load More makes only the new page's
// delegates, and a row whose data changed is changed in place.
TEST(SupportTicketRowsTest, ANewListChangesOnlyTheRowsThatDiffer) {
    // Rows are the same ticket when their ids match; the subject stands for the content, and
    // leaving it at its default makes two rows with one id equal.
    const auto row = [](const char* id, const char* subject = "same") {
        return QVariant(QVariantMap{{QStringLiteral("id"), QString::fromUtf8(id)}, {QStringLiteral("subject"), QString::fromUtf8(subject)}});
    };
    // Rows are compared by position and moves are not detected. With a new ticket on top, row 0
    // already differs, so a and b are removed (2) and c, a and b inserted (3). A row with the same
    // id but other content counts as one change, with no removal.
    const struct {
        const char* name;
        QVariantList from, to;
        int inserted, removed, changed;
    } cases[] = {
        {"first load", {}, {row("a"), row("b")}, 2, 0, 0},
        {"load more", {row("a"), row("b")}, {row("a"), row("b"), row("c"), row("d")}, 2, 0, 0},
        {"a row read", {row("a"), row("b")}, {row("a"), row("b", "read")}, 0, 0, 1},
        {"shorter", {row("a"), row("b"), row("c")}, {row("a")}, 0, 2, 0},
        {"a new ticket on top", {row("a"), row("b")}, {row("c"), row("a"), row("b")}, 3, 2, 0},
        {"unchanged", {row("a"), row("b")}, {row("a"), row("b")}, 0, 0, 0},
        {"emptied", {row("a")}, {}, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SupportTicketRows rows;
        // The starting list is applied before the handlers are connected, so its own insertions
        // are not counted.
        rows.apply(c.from);
        int inserted = 0, removed = 0, changed = 0;
        // Both ends of the range are included, hence the + 1: rows 2 to 3 are two rows. Ranges are
        // summed, so the totals hold whether the model reports them in one signal or several.
        QObject::connect(&rows, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) { inserted += last - first + 1; });
        QObject::connect(&rows, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex&, int first, int last) { removed += last - first + 1; });
        QObject::connect(&rows, &QAbstractItemModel::dataChanged, [&](const QModelIndex& first, const QModelIndex& last) { changed += last.row() - first.row() + 1; });
        rows.apply(c.to);
        EXPECT_EQ(inserted, c.inserted);
        EXPECT_EQ(removed, c.removed);
        EXPECT_EQ(changed, c.changed);
        ASSERT_EQ(rows.rowCount(), c.to.size());
        // The signal counts alone could be right while the content is wrong, so the final rows are
        // also compared with the target list.
        for (int i = 0; i < rows.rowCount(); ++i) EXPECT_EQ(rows.data(rows.index(i), Qt::UserRole), c.to.at(i));
    }
}

}  // namespace OrreryUISupportScreenTests
