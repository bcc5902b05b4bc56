// The open conversation, closing and reopening, and downloads, on the real client against
// the local stand-in (three messages to a page).
#include "SupportModelFixture.h"

#include "OrreryCore/SupportServiceError.h"
#include "OrreryCore/TemporaryFiles.h"

#include <set>

namespace {

using namespace SupportModelTesting;
using OrreryCore::SupportDetail;
using OrreryCore::SupportMessage;
using OrreryCore::SupportTicket;

// The tests compare this sentence whole, so a changed wording in the model must be changed here
// too.
const std::string changedSentence = "This ticket changed. Review the latest messages and try again.";
// Taken from the error's own description, so the test follows the wording used for a 503 instead
// of holding a second copy of it.
const std::string unavailableSentence = OrreryCore::SupportServiceError(503, "unavailable", false).description();

// Each call gives a fresh random id, so no setup request is taken for a repeat of an earlier one.
std::string newOperation() { return RavuzUzov::Uuid::v4(OrreryCore::SecureRandomSource::shared()).text(); }

class SupportConversationTest : public SupportModelFixture {
protected:
    const SupportCredential account = SupportCredential::account("session-1");

    // A signed-in account's ticket with `count` messages, sequences 1 to count.
    std::string ticketWithMessages(int count) {
        // Creating the ticket already stores message 1, so the loop starts at 2; a count of 1
        // sends no reply at all.
        const auto made = await(client.createSupportTicket("Stuck", "message 1", newOperation(), "dev-1",
                                                           account, {}));
        for (int i = 2; i <= count; ++i) reply(made.ticket.id, "message " + std::to_string(i));
        return made.ticket.id;
    }
    // Moves the ticket on at the service without telling the model. One reply raises the version
    // by one, which the conflict test relies on.
    void reply(const std::string& ticketID, const std::string& body) {
        await(client.replyToSupportTicket(ticketID, body, {}, newOperation(), false, account, {}));
    }
    // No open conversation and one without messages both give an empty list, so tests that must
    // tell them apart look at detail() as well.
    static std::vector<std::int64_t> sequences(const SupportModel& model) {
        std::vector<std::int64_t> shown;
        if (model.detail()) {
            for (const auto& message : model.detail()->messages) shown.push_back(message.sequence);
        }
        return shown;
    }
    // Scripted answers are used up in the order they were scripted, one to a request, so a test
    // has to script them in the order in which the action sends its requests.
    void scriptJSON(const std::string& body, int status = 200) {
        standIn.scriptAnswer(OrreryStandIn::CannedAnswer{status, {{"Content-Type", "application/json"}}, body});
    }
    void scriptDetail(const SupportDetail& detail) { scriptJSON(RavuzUzov::Json::encodeText(detail)); }
    // The connections of the next requests close without an answer: Qt Network sends a
    // request once or twice more when that happens before any byte of an answer, so the
    // action runs with drops enough for every attempt, and what it left over is forgotten.
    template <class T>
    T droppingConnections(QCoro::Task<T> action) {
        // Three drops cover the first attempt and up to two repeats. With fewer, a repeat could
        // get through and the action would succeed.
        for (int i = 0; i < 3; ++i) standIn.scriptFault(OrreryStandIn::Fault::drop);
        struct Forget {
            OrreryStandIn::OrreryStandIn& standIn;
            // Runs when await throws as well, so a drop that was not needed cannot hit the test's
            // next request.
            ~Forget() { standIn.clearScripted(); }
        } forget{standIn};
        // A QCoro task starts when it is called, so the action has already run to its first
        // suspension before the drops were scripted. The rest of it runs while this waits.
        return await(std::move(action));
    }
};

// Without an id of its own, a message is named after its sequence, so sequence 8 is "m8" in
// whichever scripted answer it appears and counts as the same message there.
SupportMessage message(std::int64_t sequence, std::string id = {}) {
    SupportMessage made;
    made.id = id.empty() ? "m" + std::to_string(sequence) : std::move(id);
    made.sequence = sequence;
    made.author = "support";
    made.body = "text " + std::to_string(sequence);
    made.createdAt = "2026-12-01T10:00:00Z";
    return made;
}

// Ticket T-1 at a version and last sequence, with messages of these sequences.
SupportDetail detailOf(std::int64_t version, std::int64_t lastSequence, std::vector<std::int64_t> shown,
                       std::optional<std::int64_t> olderBefore, std::string id = "T-1") {
    SupportDetail detail;
    detail.ticket.id = std::move(id);
    detail.ticket.subject = "Stuck";
    detail.ticket.status = OrreryCore::SupportStatus::open;
    detail.ticket.version = version;
    // Set apart from the messages listed, so a detail can claim a last sequence of 12 while it
    // carries no messages, or carries them out of order.
    detail.ticket.lastSequence = lastSequence;
    for (const std::int64_t sequence : shown) detail.messages.push_back(message(sequence));
    detail.olderMessagesBefore = olderBefore;
    return detail;
}

// MARK: - Loading

TEST_F(SupportConversationTest, AReloadKeepsTheOlderMessagesAlreadyPagedIn) {
    signIn();
    const std::string id = ticketWithMessages(8);
    auto model = makeModel();
    await(model->openTicket(id));
    // Eight messages at three to a page: opening shows the newest page, and the cursor is the
    // lowest sequence on it.
    EXPECT_EQ(sequences(*model), (std::vector<std::int64_t>{6, 7, 8}));
    EXPECT_EQ(model->detail()->olderMessagesBefore, 6);

    await(model->loadOlderMessages());
    EXPECT_EQ(sequences(*model), (std::vector<std::int64_t>{3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(model->detail()->olderMessagesBefore, 3);

    // A newer version: the paged-in messages below the fetched ones stay, with their cursor.
    reply(id, "message 9");
    // The fetched page holds 7 to 9 and overlaps what is shown. Messages 3 to 6 lie below it and
    // are kept, and so is cursor 3; taking the page's own cursor of 7 would fetch 4 to 6 a second
    // time.
    const auto ticket = await(model->fetchTicket(id));
    ASSERT_TRUE(ticket);
    EXPECT_EQ(ticket->lastSequence, 9);
    EXPECT_EQ(sequences(*model), (std::vector<std::int64_t>{3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(model->detail()->olderMessagesBefore, 3);
    // The same version again changes nothing.
    await(model->fetchTicket(id));
    EXPECT_EQ(sequences(*model), (std::vector<std::int64_t>{3, 4, 5, 6, 7, 8, 9}));

    await(model->loadOlderMessages());
    EXPECT_EQ(sequences(*model), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(model->detail()->olderMessagesBefore, std::nullopt);
    // Without a cursor loadOlderMessages sends nothing, so the count taken here must not move. The
    // two requests in total are those for cursors 6 and 3.
    const auto pages = requestsTo("GET", "/events").size();
    await(model->loadOlderMessages());  // nothing older
    EXPECT_EQ(requestsTo("GET", "/events").size(), pages);
    ASSERT_EQ(requestsTo("GET", "/events").size(), 2u);
    EXPECT_EQ(requestsTo("GET", "/events")[0].query, "beforeSequence=6");
    EXPECT_EQ(model->ticketError(), std::nullopt);
}

TEST_F(SupportConversationTest, WhichDetailIsShownAfterAFetch) {
    signIn();
    struct Row {
        const char* name;
        SupportDetail fetched;
        std::vector<std::int64_t> shown;  // the sequences shown afterwards
        std::optional<std::int64_t> olderBefore;
        std::int64_t returnedVersion;
        // True when the detail already shown stays in place. The sentence of the earlier failure
        // then stays too, because no load was shown to clear it.
        bool shownWins;
    };
    // Shown before each row: version 5, last sequence 10, messages 4 and 8 to 10, older before 4.
    const SupportDetail before = detailOf(5, 10, {4, 8, 9, 10}, 4);
    // The version decides first and the last sequence breaks a tie, so version 4 loses to 5
    // although it reaches sequence 12. When the fetched detail wins, shown messages below its
    // lowest sequence are kept together with the shown cursor: fetching 8 and 9 keeps 4, drops 10
    // and leaves the cursor at 4. Fetching 2 and 12 leaves nothing below 2, so the fetched cursor
    // 1 is taken. A detail without messages keeps nothing, and one of another ticket is not
    // compared at all.
    const std::vector<Row> rows{
        {"a lower version", detailOf(4, 12, {11, 12}, 11), {4, 8, 9, 10}, 4, 5, true},
        {"an equal version, a lower last sequence", detailOf(5, 9, {8, 9}, 8), {4, 8, 9, 10}, 4, 5, true},
        {"equal values", detailOf(5, 10, {9, 10}, 9), {4, 8, 9, 10}, 4, 5, false},
        {"a higher version, a lower last sequence", detailOf(6, 9, {8, 9}, 7), {4, 8, 9}, 4, 6, false},
        {"newer, sharing no message", detailOf(6, 12, {11, 12}, 11), {4, 8, 9, 10, 11, 12}, 4, 6, false},
        {"newer, nothing kept", detailOf(6, 12, {2, 12}, 1), {2, 12}, 1, 6, false},
        {"without messages", detailOf(6, 10, {}, 7), {}, 7, 6, false},
        {"another ticket", detailOf(1, 1, {1}, std::nullopt, "T-2"), {1}, std::nullopt, 1, false},
    };
    for (const Row& row : rows) {
        // A new model for each row, since a row would otherwise start from what the row before it
        // left shown.
        auto model = makeModel();
        scriptDetail(before);
        await(model->fetchTicket("T-1"));
        // A failed load of the same ticket leaves its sentence until a load is shown.
        standIn.scriptFault(OrreryStandIn::Fault::unavailable);
        // The failure reaches the caller as an exception and is also written to ticketError, which
        // the last check of the row depends on.
        EXPECT_THROW(await(model->fetchTicket("T-1")), OrreryCore::SupportServiceError);
        ASSERT_TRUE(model->ticketError()) << row.name;
        scriptDetail(row.fetched);
        const auto returned = await(model->fetchTicket(row.fetched.ticket.id));
        ASSERT_TRUE(returned) << row.name;
        // The caller gets the ticket that ends up shown, not necessarily the one fetched: a
        // fetched version 4 against a shown 5 returns 5.
        EXPECT_EQ(returned->version, row.returnedVersion) << row.name;
        EXPECT_EQ(sequences(*model), row.shown) << row.name;
        EXPECT_EQ(model->detail()->olderMessagesBefore, row.olderBefore) << row.name;
        EXPECT_EQ(model->ticketError().has_value(), row.shownWins) << row.name;
    }
}

TEST_F(SupportConversationTest, OnlyTheLatestLoadChangesTheConversation) {
    signIn();
    const std::string first = ticketWithMessages(1);
    const std::string second = ticketWithMessages(2);
    auto model = makeModel();
    standIn.holdRequests("GET", "/support/tickets/" + first, 1);
    auto older = model->fetchTicket(first);
    waitForHeld(1);
    await(model->fetchTicket(second));
    standIn.releaseHeld();
    const auto returned = await(std::move(older));
    ASSERT_TRUE(returned);
    // A superseded load still gives its caller the ticket asked for; it just leaves the shown
    // conversation alone.
    EXPECT_EQ(returned->id, first);
    EXPECT_EQ(model->detail()->ticket.id, second);

    // A superseded failure goes to its caller alone.
    standIn.holdRequests("GET", "/support/tickets/ticket-gone", 1);
    auto failing = model->fetchTicket("ticket-gone");
    waitForHeld(1);
    await(model->fetchTicket(second));
    standIn.releaseHeld();
    EXPECT_THROW(await(std::move(failing)), OrreryCore::SupportServiceError);
    // The later load was shown after the failing one began, so writing the failure now would put
    // an error about another ticket over this conversation.
    EXPECT_EQ(model->ticketError(), std::nullopt);
    EXPECT_EQ(model->detail()->ticket.id, second);

    // Signing out while a load waits: nothing comes back, and the state is the guest's.
    standIn.holdRequests("GET", "/support/tickets/" + first, 1);
    auto waiting = model->fetchTicket(first);
    waitForHeld(1);
    signOut();
    // A guest takes over at once, so the held answer arrives under a different owner.
    guests->token = validToken;
    standIn.releaseHeld();
    // The owner change ends the load with an empty result instead of an exception, so a caller has
    // to check for it.
    EXPECT_EQ(await(std::move(waiting)), std::nullopt);
    EXPECT_EQ(model->detail(), std::nullopt);
    EXPECT_EQ(model->currentOwner(), "guest");
}

TEST_F(SupportConversationTest, PresentingATicket) {
    signIn();
    const std::string id = ticketWithMessages(1);
    auto model = makeModel();
    // True means the request to present is settled and need not be kept; false means it is worth
    // another attempt.
    EXPECT_TRUE(await(model->presentTicket(id)));
    EXPECT_EQ(model->presented(), SupportPresentation::ticket(id));

    // Gone from the service: settled, with nothing new presented.
    EXPECT_TRUE(await(model->presentTicket("ticket-gone")));
    EXPECT_EQ(model->presented(), SupportPresentation::ticket(id));
    EXPECT_TRUE(model->ticketError());

    // Out of reach: kept for a later attempt.
    EXPECT_FALSE(droppingConnections(model->presentTicket(id)));
    // The service answers with another ticket than asked for.
    scriptDetail(detailOf(1, 1, {1}, std::nullopt, "T-other"));
    // An answer about T-other must not be presented under the id asked for, so the attempt stays
    // open and the earlier presentation remains.
    EXPECT_FALSE(await(model->presentTicket(id)));
    EXPECT_EQ(model->presented(), SupportPresentation::ticket(id));
}

TEST_F(SupportConversationTest, MarkingReadSendsTheHighestSequenceShown) {
    signIn();
    auto model = makeModel();
    SupportTicket unread = detailOf(3, 9, {}, std::nullopt).ticket;
    unread.unread = true;
    // refresh asks for the capabilities first and then for the list, so the two answers are
    // scripted in that order.
    scriptJSON(RavuzUzov::Json::encodeText(SupportCapabilities::defaults));
    scriptJSON(RavuzUzov::Json::encodeText(OrreryCore::SupportPage{{unread}, std::nullopt}));
    await(model->refresh());
    ASSERT_TRUE(model->tickets().at(0).unread);

    const auto marked = [&] { return requestsTo("POST", "/read"); };
    // T-1 is in the list, but its conversation is not loaded, so there is no sequence that the
    // user can be said to have seen.
    await(model->markDisplayedRead("T-1"));  // not shown: nothing is sent
    EXPECT_TRUE(marked().empty());

    // The highest sequence stands in the middle on purpose: taking the last message would send 8
    // instead of 9.
    scriptDetail(detailOf(3, 9, {7, 9, 8}, std::nullopt));
    await(model->fetchTicket("T-1"));
    // This second answer is for the read mark itself, which the service answers with a detail.
    scriptDetail(detailOf(3, 9, {7, 9, 8}, std::nullopt));
    await(model->markDisplayedRead("T-1"));
    ASSERT_EQ(marked().size(), 1u);
    EXPECT_EQ(RavuzUzov::Json::parse(marked()[0].body)["sequence"], 9);
    // The mark also updates the row in the list, without another list load.
    EXPECT_FALSE(model->tickets().at(0).unread);
    EXPECT_EQ(model->detail()->messages.size(), 3u);

    // Version 4 replaces the shown version 3, and with no messages on show the sequence sent falls
    // back to 0, even though the ticket's last sequence is 9.
    scriptDetail(detailOf(4, 9, {}, std::nullopt));
    await(model->fetchTicket("T-1"));
    scriptDetail(detailOf(4, 9, {}, std::nullopt));
    await(model->markDisplayedRead("T-1"));
    ASSERT_EQ(marked().size(), 2u);
    EXPECT_EQ(RavuzUzov::Json::parse(marked()[1].body)["sequence"], 0);

    standIn.scriptFault(OrreryStandIn::Fault::unavailable);
    // Unlike fetchTicket, marking read does not throw when the service fails; the sentence in
    // ticketError is the sole sign of it.
    await(model->markDisplayedRead("T-1"));
    EXPECT_EQ(model->ticketError(), unavailableSentence);
}

// A list whose answer the service made before a read mark, but which arrives after it, must
// not bring the dot back: the ticket is read up to its last message. A reply after the mark
// is unread again.
TEST_F(SupportConversationTest, AListAnsweredAfterTheReadMarkKeepsTheTicketRead) {
    signIn();
    const std::string id = ticketWithMessages(1);
    ASSERT_TRUE(standIn.addSupportReply(id, "An answer", {}));
    auto model = makeModel();
    await(model->refresh());
    ASSERT_TRUE(model->tickets().at(0).unread);
    // Marking read works on the open conversation, so it has to be loaded before the mark is sent.
    await(model->fetchTicket(id));

    // The page is made when the request arrives and then comes a few bytes at a time.
    scriptJSON(RavuzUzov::Json::encodeText(SupportCapabilities::defaults));
    // The capabilities answer above uses up the first request of refresh, which leaves the slow
    // answer for the list.
    standIn.scriptFault(OrreryStandIn::Fault::trickle);
    auto listing = model->refresh();
    QElapsedTimer waited;
    waited.start();
    // The first list request came from the earlier refresh, so the second one is the slow page.
    // The ten seconds bound the wait, and the assertion after the loop then fails instead of the
    // test hanging.
    while (requestsTo("GET", "/support/tickets").size() < 2 && waited.elapsed() < 10'000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    ASSERT_EQ(requestsTo("GET", "/support/tickets").size(), 2u);
    await(model->markDisplayedRead(id));
    // Confirms that the service has stored the mark while the late page, made before it, still
    // says unread.
    ASSERT_FALSE(standIn.supportTicket(id)->unread);
    await(std::move(listing));
    ASSERT_EQ(model->tickets().size(), 1u);
    EXPECT_FALSE(model->tickets().at(0).unread) << "read before the late page arrived";

    // This reply lies beyond the sequence marked read, so remembering the mark must not hide it.
    ASSERT_TRUE(standIn.addSupportReply(id, "Another answer", {}));
    await(model->refresh());
    EXPECT_TRUE(model->tickets().at(0).unread) << "a reply after the mark";
}

TEST_F(SupportConversationTest, TheCursorOfOlderMessages) {
    signIn();
    struct Row {
        std::optional<std::string> next;
        std::optional<std::int64_t> cursor;
    };
    // The whole text must be one signed 64-bit number with at most one sign; spaces, exponents and
    // an empty text give no cursor. A value out of range is refused, not clamped:
    // 9223372036854775808 is one above INT64_MAX and gives none, while both limits themselves are
    // accepted.
    const std::vector<Row> rows{
        {std::nullopt, std::nullopt},
        {"", std::nullopt},
        {"12", 12},
        {"+12", 12},
        {"-3", -3},
        {"1e3", std::nullopt},
        {"9223372036854775808", std::nullopt},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"+", std::nullopt},
        {"+-3", std::nullopt},
        {" 12", std::nullopt},
        {"12 ", std::nullopt},
    };
    for (const Row& row : rows) {
        const std::string name = row.next.value_or("(absent)");
        auto model = makeModel();
        scriptDetail(detailOf(1, 10, {8, 9, 10}, 8));
        await(model->fetchTicket("T-1"));
        // Rows already shown are skipped; only the cursor moves.
        OrreryCore::SupportMessagePage page{{message(7), message(8)}, row.next};
        // Message 8 is on the page and already shown, so just 7 is added in front: 7, 8, 9, 10.
        scriptJSON(RavuzUzov::Json::encodeText(page));
        await(model->loadOlderMessages());
        EXPECT_EQ(sequences(*model), (std::vector<std::int64_t>{7, 8, 9, 10})) << name;
        EXPECT_EQ(model->detail()->olderMessagesBefore, row.cursor) << name;
        // The static parser is checked against the same rows, so a difference points to the paging
        // and not to the parsing.
        EXPECT_EQ(SupportModel::messageCursor(row.next), row.cursor) << name;
    }
}

TEST_F(SupportConversationTest, OlderMessagesForAnotherOwnerOrTicketAreDropped) {
    signIn();
    const std::string id = ticketWithMessages(5);
    const std::string other = ticketWithMessages(1);
    auto model = makeModel();
    await(model->openTicket(id));
    standIn.holdRequests("GET", "/events", 1);
    auto paging = model->loadOlderMessages();
    waitForHeld(1);
    // Another ticket is opened while the page is on its way. Adding that page would mix messages
    // of the first ticket into this one.
    await(model->openTicket(other));
    standIn.releaseHeld();
    await(std::move(paging));
    EXPECT_EQ(sequences(*model), std::vector<std::int64_t>{1});

    await(model->openTicket(id));
    standIn.holdRequests("GET", "/events", 1);
    paging = model->loadOlderMessages();
    waitForHeld(1);
    // No guest token is set here, and the messages already shown stay. The late page is dropped
    // without an error.
    signOut();
    standIn.releaseHeld();
    await(std::move(paging));
    EXPECT_EQ(sequences(*model), (std::vector<std::int64_t>{3, 4, 5}));
    EXPECT_EQ(model->ticketError(), std::nullopt);

    signIn();
    standIn.scriptFault(OrreryStandIn::Fault::malformedJSON);
    // The conversation and its cursor survived the sign-out, so paging can go on from 3. An
    // unreadable answer then sets the sentence and leaves the messages as they are.
    await(model->loadOlderMessages());
    EXPECT_EQ(model->ticketError(), "The service gave an answer this version does not understand.");
    EXPECT_EQ(sequences(*model), (std::vector<std::int64_t>{3, 4, 5}));
}

// MARK: - Closing and reopening

TEST_F(SupportConversationTest, ACloseWhoseAnswerWasLostIsRepeatedUnderItsOperation) {
    signIn();
    const std::string id = ticketWithMessages(1);
    auto model = makeModel();
    await(model->openTicket(id));
    // Collects the ids into a set, so attempts repeated by the network layer count once. Comparing
    // with a set of one id proves that each attempt carried that same id.
    const auto operationsSent = [&](const std::string& action) {
        std::set<std::string> sent;
        for (const auto& request : requestsTo("POST", action)) {
            sent.insert(RavuzUzov::Json::parse(request.body)["operationID"].get<std::string>());
        }
        return sent;
    };

    // The service closes the ticket, and the answer is lost on the way back.
    droppingConnections(model->setClosed(true));
    EXPECT_EQ(model->ticketError(), "The service cannot be reached. You can continue offline.");
    // The operation is kept after a failure whose outcome is unknown, because a retry needs its
    // id.
    ASSERT_TRUE(model->stateOperation());
    EXPECT_FALSE(model->isSending());
    const std::string first = model->stateOperation()->id;
    EXPECT_TRUE(RavuzUzov::Uuid::parse(first));
    // The id must also be in lower case, which the parse above does not establish.
    for (const char c : first) EXPECT_FALSE(c >= 'A' && c <= 'Z');

    // The same close again is the same operation, which the service knows as done.
    const auto listLoads = requestsTo("GET", "/support/tickets").size();
    await(model->setClosed(true));
    EXPECT_EQ(operationsSent("/close"), std::set<std::string>{first});
    EXPECT_EQ(model->detail()->ticket.status, OrreryCore::SupportStatus::closed);
    EXPECT_EQ(model->stateOperation(), std::nullopt);
    EXPECT_EQ(model->ticketError(), std::nullopt);
    EXPECT_EQ(requestsTo("GET", "/support/tickets").size(), listLoads + 1);
    EXPECT_FALSE(model->isSending());

    // A reopen whose answer is lost, then a close: each is a change of its own.
    droppingConnections(model->setClosed(false));
    const std::string reopening = model->stateOperation()->id;
    EXPECT_EQ(operationsSent("/reopen"), std::set<std::string>{reopening});
    EXPECT_NE(reopening, first);
    // The operation still waiting is a reopen, so this close may not borrow its id, nor that of
    // the finished first close. Two ids have been sent to /close afterwards.
    await(model->setClosed(true));
    const auto closes = operationsSent("/close");
    EXPECT_EQ(closes.size(), 2u);
    EXPECT_FALSE(closes.contains(reopening));
    // The lost reopen moved the ticket on: the close met a newer version.
    EXPECT_EQ(model->ticketError(), changedSentence);
    // The service did reopen the ticket although its answer was lost, and the reload after the
    // conflict brings that state to the model.
    EXPECT_EQ(model->detail()->ticket.status, OrreryCore::SupportStatus::open);
}

TEST_F(SupportConversationTest, TwoTapsSendOneRequest) {
    signIn();
    const std::string id = ticketWithMessages(1);
    auto model = makeModel();
    await(model->openTicket(id));
    standIn.holdRequests("POST", "/close");
    auto closing = model->setClosed(true);
    waitForHeld(1);
    EXPECT_TRUE(model->isSending());
    auto second = model->setClosed(true);
    // The second call ends at once without suspending, because isSending is already true. If it
    // waited its turn instead, a second request would follow the first.
    EXPECT_TRUE(second.isReady());
    standIn.releaseHeld();
    await(std::move(closing));
    EXPECT_EQ(requestsTo("POST", "/close").size(), 1u);
    EXPECT_FALSE(model->isSending());
}

TEST_F(SupportConversationTest, AConflictShowsTheNewerTicketFirst) {
    signIn();
    const std::string id = ticketWithMessages(1);
    auto model = makeModel();
    await(model->openTicket(id));
    const std::int64_t shownVersion = model->detail()->ticket.version;
    reply(id, "meanwhile, on another computer");

    std::vector<std::size_t> shownWhenWritten;
    // Notes how many messages are shown at the moment the sentence changes. A single entry of 2
    // means that the newer ticket was already in place and that the sentence was written once.
    QObject::connect(model.get(), &SupportModel::ticketErrorChanged, model.get(),
                     [&] { shownWhenWritten.push_back(model->detail()->messages.size()); });
    await(model->setClosed(true));
    EXPECT_EQ(model->ticketError(), changedSentence);
    EXPECT_EQ(shownWhenWritten, std::vector<std::size_t>{2});
    EXPECT_EQ(model->detail()->ticket.version, shownVersion + 1);
    // The refused operation is still held here, so the next attempt has an old id that it could
    // wrongly reuse.
    const std::string refused = model->stateOperation()->id;
    // A cancellation shows nothing.
    await(model->showFailure(std::make_exception_ptr(OrreryTransport::CancellationError()), id,
                             SupportModel::MessageField::ticketError));
    EXPECT_EQ(model->ticketError(), changedSentence);

    // The newer version now shown makes this a different change, so it goes out under a new id,
    // whereas a close with a lost answer keeps its id.
    await(model->setClosed(true));
    const auto closes = requestsTo("POST", "/close");
    ASSERT_EQ(closes.size(), 2u);
    const auto body = RavuzUzov::Json::parse(closes[1].body);
    EXPECT_EQ(body["version"], shownVersion + 1);
    EXPECT_NE(body["operationID"], refused);
    EXPECT_EQ(model->detail()->ticket.status, OrreryCore::SupportStatus::closed);
    EXPECT_EQ(model->ticketError(), std::nullopt);
}

TEST_F(SupportConversationTest, ATicketOpenedWhileACloseWaitsKeepsItsConversation) {
    signIn();
    const std::string closed = ticketWithMessages(1);
    const std::string opened = ticketWithMessages(2);
    auto model = makeModel();
    await(model->openTicket(closed));
    model->setPresented(SupportPresentation::ticket(closed));
    standIn.holdRequests("POST", "/close");
    auto closing = model->setClosed(true);
    waitForHeld(1);
    // The user moves to another ticket while the close is held, so its answer comes back for a
    // conversation no longer open.
    ASSERT_TRUE(await(model->presentTicket(opened)));
    standIn.releaseHeld();
    await(std::move(closing));
    // The close itself must still take effect and clear its operation; what it must not do is
    // replace the conversation now open.
    EXPECT_EQ(standIn.supportTicket(closed)->status, "closed");
    EXPECT_EQ(model->stateOperation(), std::nullopt);
    EXPECT_FALSE(model->isSending());
    ASSERT_TRUE(model->detail());
    EXPECT_EQ(model->detail()->ticket.id, opened) << "the open conversation keeps its thread";
}

TEST_F(SupportConversationTest, SigningOutWhileACloseWaits) {
    signIn();
    const std::string id = ticketWithMessages(1);
    auto model = makeModel();
    await(model->openTicket(id));
    standIn.holdRequests("POST", "/close");
    auto closing = model->setClosed(true);
    waitForHeld(1);
    signOut();
    guests->token = validToken;
    // Counted after the sign-out, so the final check shows that the late answer causes no list
    // load for the new owner.
    const auto listLoads = requestsTo("GET", "/support/tickets").size();
    standIn.releaseHeld();
    await(std::move(closing));
    EXPECT_EQ(model->detail(), std::nullopt);
    EXPECT_EQ(model->currentOwner(), "guest");
    EXPECT_EQ(model->ticketError(), std::nullopt);
    EXPECT_FALSE(model->isSending());
    EXPECT_EQ(requestsTo("GET", "/support/tickets").size(), listLoads);
}

// MARK: - Downloads

class SupportDownloadTest : public SupportConversationTest {
protected:
    // Removes the whole folder around each file, which relies on each download having a folder of
    // its own.
    ~SupportDownloadTest() override {
        for (const auto& file : downloaded) fs::remove_all(file.parent_path());
    }

    // An attachment of the ticket, uploaded in the service's parts and completed.
    OrreryCore::SupportFile attach(const std::string& ticketID, const std::string& name, const std::string& bytes) {
        const auto upload = await(client.createSupportAttachment(ticketID, name, static_cast<std::int64_t>(bytes.size()),
                                                                 "text/plain", newOperation(), account, {}));
        const auto size = static_cast<std::size_t>(upload.partSize);
        for (std::int64_t part = 1; part <= upload.partCount; ++part) {
            // Parts count from 1 and substr cuts the last one short: 11 bytes in parts of 4 start
            // at 0, 4 and 8, and the third holds 3 bytes.
            const std::string piece = bytes.substr(static_cast<std::size_t>(part - 1) * size, size);
            await(client.uploadSupportPart(upload.attachment.id, part, piece, account, {}));
        }
        return await(client.completeSupportUpload(upload.attachment.id, account, {}));
    }
    fs::path download(SupportModel& model, OrreryCore::SupportFile file) {
        // A download that throws is not recorded, so the clean-up sees just the files that were
        // written.
        downloaded.push_back(await(model.download(std::move(file))));
        return downloaded.back();
    }

    std::vector<fs::path> downloaded;
};

TEST(SupportDownloadNameTest, ANameNeverLeavesItsFolder) {
    const std::string longest(255, 'n');
    // The last component of the path is kept, with a trailing slash ignored. A result that is
    // empty, "." or "..", contains a NUL or exceeds 255 bytes becomes "attachment". The row with
    // the NUL gives its length of 3, since the string would otherwise end after "a".
    const std::vector<std::pair<std::string, std::string>> rows{
        {"log.txt", "log.txt"},
        {"reports/log.txt", "log.txt"},
        {"/etc/passwd", "passwd"},
        {"reports/", "reports"},
        {".hidden", ".hidden"},
        {longest, longest},
        {"", "attachment"},
        {"/", "attachment"},
        {".", "attachment"},
        {"..", "attachment"},
        {"reports/..", "attachment"},
        {std::string("a\0b", 3), "attachment"},
        {longest + "n", "attachment"},
    };
    for (const auto& [name, written] : rows) EXPECT_EQ(SupportModel::downloadName(name), written) << name;
}

TEST_F(SupportDownloadTest, EachDownloadIsAPrivateFileInAFolderOfItsOwn) {
    signIn();
    const std::string id = ticketWithMessages(1);
    auto model = makeModel();
    const fs::path first = download(*model, attach(id, "notes.txt", "first notes"));
    // The same name is used twice, so a shared folder would let the second file overwrite the
    // first.
    const fs::path second = download(*model, attach(id, "notes.txt", "second notes"));
    const fs::path nested = download(*model, attach(id, "reports/log.txt", "a log"));
    const fs::path unsafe = download(*model, attach(id, "..", "dots"));

    EXPECT_NE(first.parent_path(), second.parent_path());
    EXPECT_EQ(fileText(first), "first notes");
    EXPECT_EQ(fileText(second), "second notes");
    EXPECT_EQ(nested.filename(), "log.txt");
    EXPECT_EQ(fileText(nested), "a log");
    EXPECT_EQ(unsafe.filename(), "attachment");
    EXPECT_EQ(fileText(unsafe), "dots");
    for (const fs::path& file : downloaded) {
        // Compares the directories themselves and not their spelling, so a symbolic link in the
        // temporary path does not matter.
        EXPECT_TRUE(fs::equivalent(file.parent_path().parent_path(), OrreryCore::TemporaryFiles::root())) << file;
        EXPECT_TRUE(file.parent_path().filename().string().starts_with("Support-download-")) << file;
        // Exactly one entry: nothing else, such as a partial file, may remain beside the download.
        EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1) << file;
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        // The mask keeps the set-id and sticky bits too, so the mode must be exactly read and
        // write for the owner.
        EXPECT_EQ(info.st_mode & 07777, 0600u) << file;
        ASSERT_EQ(::stat(file.parent_path().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0700u) << file;
    }
}

TEST_F(SupportDownloadTest, AnOwnerChangeDuringADownloadWritesNothing) {
    signIn();
    const std::string id = ticketWithMessages(1);
    const auto file = attach(id, "notes.txt", "notes");
    auto model = makeModel();
    standIn.holdRequests("GET", "/download", 1);
    auto downloading = model->download(file);
    waitForHeld(1);
    signOut();
    standIn.releaseHeld();
    // Caught by hand because the sentence is checked as well as the type of the exception.
    try {
        await(std::move(downloading));
        ADD_FAILURE() << "the download was written for another owner";
    } catch (const SupportFailure& failure) {
        EXPECT_EQ(failure.description(), "The account changed. Open Support again to continue with the current account.");
    }

    signIn();
    standIn.scriptFault(OrreryStandIn::Fault::unavailable);
    EXPECT_THROW(await(model->download(file)), OrreryCore::SupportServiceError);
    // A failed download is reported to its caller alone and does not put an error over the
    // conversation.
    EXPECT_EQ(model->ticketError(), std::nullopt);
}

}  // namespace
