// Support requests from outside the Support page: what a request records and tells, and how
// a pending ticket is shown and cleared while newer taps arrive.

#include "SumvaleSupport/SupportRequests.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "OrreryCore/SharedCompletion.h"
#include "OrreryCore/TestSupport/QtTasks.h"

namespace SumvaleSupport {
namespace {

using TaskTesting::await;

// The user's folders of the tests, before anything reads them.
class Folders : public ::testing::Environment {
public:
    // Points the XDG folders into a temporary one, replacing values already set in the
    // environment, so the tests stay out of the real user's settings, data and cache.
    void SetUp() override {
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            ::setenv(name, (root.path() + "/" + name).toUtf8().constData(), 1);
        }
    }
    QTemporaryDir root;
};
// googletest sets environments up in the order they were added, so this one stays above the
// application, which then starts with the variables already in place.
[[maybe_unused]] const auto* const kFolders = ::testing::AddGlobalTestEnvironment(new Folders);
[[maybe_unused]] const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new TaskTesting::CoreApplication);

// One ID is in upper case and the other in lower case, so a request that changed the case would
// fail the comparison with the pending ticket.
const std::string ticketA = "0B7A2F7C-9D4E-4B8A-8C1D-2E3F4A5B6C7D";
const std::string ticketB = "5f0e1d2c-3b4a-4968-8776-a5b4c3d2e1f0";

TEST(SupportRequests, RecordsRequestsAndTellsOnlyOfChanges) {
    enum class Op { request, take };
    const struct {
        const char* name;
        // The text matters for a request only, where no value stands for one that names no ticket.
        // A take ignores it.
        std::vector<std::pair<Op, std::optional<std::string>>> ops;
        std::optional<std::string> pending;
        bool requested;
        int ticketSignals;
        // Counts both directions of the flag. In "taken, then asked again" the request turns it
        // on, the take off and the menu request on again, which makes 3. The ticket signal stays
        // at 1 because a take leaves the pending ticket alone.
        int requestSignals;
        // What each take returned, in order: true if a request was waiting, false if it had been
        // taken already.
        std::vector<bool> takes;
    } cases[] = {
        {"no UUID", {{Op::request, "not-a-ticket"}}, std::nullopt, false, 0, 0, {}},
        {"no UUID after a ticket", {{Op::request, ticketA}, {Op::take, {}}, {Op::request, "{" + ticketB + "}"}},
         ticketA, false, 1, 2, {true}},
        {"a ticket, kept as sent", {{Op::request, ticketA}}, ticketA, true, 1, 1, {}},
        {"the menu after a ticket keeps it", {{Op::request, ticketA}, {Op::request, std::nullopt}}, ticketA, true, 1, 1, {}},
        {"the same ticket twice", {{Op::request, ticketA}, {Op::request, ticketA}}, ticketA, true, 1, 1, {}},
        {"a newer ticket", {{Op::request, ticketA}, {Op::request, ticketB}}, ticketB, true, 2, 1, {}},
        {"taken once", {{Op::request, std::nullopt}, {Op::take, {}}, {Op::take, {}}}, std::nullopt, false, 0, 2,
         {true, false}},
        {"taken, then asked again", {{Op::request, ticketA}, {Op::take, {}}, {Op::request, std::nullopt}}, ticketA, true, 1, 3,
         {true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SupportRequests requests;
        // Both spies are attached before the first operation, so the counts cover the whole row.
        QSignalSpy ticketSpy(&requests, &SupportRequests::pendingTicketChanged);
        QSignalSpy requestSpy(&requests, &SupportRequests::isRequestedChanged);
        std::vector<bool> takes;
        for (const auto& [op, ticket] : c.ops) {
            if (op == Op::request) {
                requests.request(ticket);
            } else {
                takes.push_back(requests.takeRequest());
            }
        }
        EXPECT_EQ(requests.pendingTicket(), c.pending);
        EXPECT_EQ(requests.isRequested(), c.requested);
        EXPECT_EQ(ticketSpy.count(), c.ticketSignals);
        EXPECT_EQ(requestSpy.count(), c.requestSignals);
        EXPECT_EQ(takes, c.takes);
    }
}

// A show function whose answer the test gives once it was asked.
struct HeldShow {
    std::vector<std::string> asked;
    std::shared_ptr<OrreryCore::SharedCompletion> answer = std::make_shared<OrreryCore::SharedCompletion>();
    SupportRequests::ShowTicket function() {
        // The function holds a pointer to this object, which must therefore outlive it. Members
        // are read only before the wait. The local copy of the answer keeps that completion alive
        // even if the test puts a new one in its place meanwhile.
        return [this](std::string ticket) -> QCoro::Task<bool> {
            asked.push_back(ticket);
            auto waiting = answer;
            co_return co_await *waiting;
        };
    }
};

TEST(SupportRequests, ClearsThePendingTicketOnlyWhenThatTicketWasShown) {
    SupportRequests requests;
    HeldShow show;
    await(requests.showPendingTicket(show.function()));
    EXPECT_TRUE(show.asked.empty());  // nothing pending: nothing asked

    // Not shown: it stays for a later run.
    requests.request(ticketA);
    {
        // A QCoro task runs at once up to its first wait, so the ticket has been asked for by the
        // time the answer is given.
        auto running = requests.showPendingTicket(show.function());
        show.answer->finish(false);
        await(std::move(running));
    }
    EXPECT_EQ(show.asked, std::vector<std::string>{ticketA});
    EXPECT_EQ(requests.pendingTicket(), ticketA);

    // Shown while a newer ticket was tapped: the newer one stays.
    show.answer = std::make_shared<OrreryCore::SharedCompletion>();
    {
        auto running = requests.showPendingTicket(show.function());
        // Arrives while the show of the first ticket is still waiting. The true that follows is
        // about the first ticket, so clearing whatever is pending at that point would lose this
        // one.
        requests.request(ticketB);
        show.answer->finish(true);
        await(std::move(running));
    }
    EXPECT_EQ(requests.pendingTicket(), ticketB);

    // Shown: cleared.
    show.answer = std::make_shared<OrreryCore::SharedCompletion>();
    // Finished in advance, so the show function gets its answer without being held. Each step
    // needs a new completion because the previous one has already given its answer.
    show.answer->finish(true);
    await(requests.showPendingTicket(show.function()));
    // The ticket kept from the step before is the one asked for now, after two calls for the first
    // ticket.
    EXPECT_EQ(show.asked.back(), ticketB);
    EXPECT_EQ(requests.pendingTicket(), std::nullopt);
}

}  // namespace
}  // namespace SumvaleSupport
