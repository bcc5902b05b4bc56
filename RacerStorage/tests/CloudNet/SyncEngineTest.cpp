// The sync engine against the sync test server: the feed fetched page by page with the
// engine's place saved after each, a zone that vanished, sends in order with failures in
// their events, the long-poll that wakes on another computer's save, a cancel, and a change
// of the account told to the engine's database.

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <map>
#include <optional>

#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>

#include "OrreryCore/tests/TestFolder.h"
#include "RacerStorage/Cloud/CloudRecordMapping.h"
#include "RacerStorage/CloudNet/SyncEngine.h"
#include "RacerStorage/Profile/StableUUID.h"
#include "RacerStorage/TestSupport/CloudFaultProxy.h"
#include "RacerStorage/TestSupport/CloudTestServer.h"

namespace RacerStorage {
namespace {

using RavuzUzov::Uuid;
using Testing::CloudTestServer;
using namespace std::chrono_literals;

// The tests build their zone IDs from this name, and the string "RacerSync-" plus this name goes
// into each engine configuration, so both follow a change here.
const std::string engineZoneName = "RacerProfiles-v1";

// Pads the number with zeros to twelve decimal digits, so 7 ends in 000000000007 and 1007 in
// 000000001007. The parse result is dereferenced unchecked, so pass a non-negative number of at
// most twelve digits.
Uuid numbered(int i) {
    return *Uuid::parse(QStringLiteral("0A1B2C3D-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0')).toStdString());
}

// Records what the engine tells it, and hands out the records the test queued.
class RecordingDelegate final : public SyncEngineDelegate {
public:
    explicit RecordingDelegate(CloudZoneID zone) : zone_(std::move(zone)) {}

    // Finishes without suspending, so an event stands in the list as soon as the engine has made
    // the call. The account test counts on this when it looks for the event with no await in
    // between.
    QCoro::Task<> handleEvent(SyncEngineEvent event, SyncEngine&) override {
        events.push_back(std::move(event));
        co_return;
    }
    // Builds the batch afresh from the engine's pending list on each call and keeps no position of
    // its own. A sender therefore moves on only because the engine takes sent changes off that
    // list.
    QCoro::Task<std::optional<RecordZoneChangeBatch>> nextRecordZoneChangeBatch(const SendChangesContext& context,
                                                                                 SyncEngine& engine) override {
        RecordZoneChangeBatch batch;
        for (const auto& change : engine.state().pendingRecordZoneChanges()) {
            if (!context.contains(change)) continue;
            // The pending list holds record IDs alone, and the record is looked up here. A save
            // added to the state directly and not through queue() makes at() throw
            // std::out_of_range.
            if (change.kind == CloudPendingRecordZoneChange::Kind::saveRecord) batch.recordsToSave.push_back(queued.at(change.recordID.recordName));
            else batch.recordIDsToDelete.push_back(change.recordID);
            // Saves and deletions count together. The test is for equality after an item was
            // added, so a batch size of 0 would not match and would put no limit on the batch.
            if (batch.recordsToSave.size() + batch.recordIDsToDelete.size() == batchSize) break;
        }
        // With nothing left in the context the answer is nullopt and not an empty batch, which is
        // how the engine learns that the send has no more to offer.
        if (batch.recordsToSave.empty() && batch.recordIDsToDelete.empty()) co_return std::nullopt;
        co_return batch;
    }
    SyncEngineScope nextFetchChangesOptions(SyncEngine&) override { return {{zone_}}; }

    void queue(SyncEngine& engine, const CloudRecord& record) {
        // The record is stored before its change becomes pending, so the lookup in the next batch
        // finds it. Queueing the same record name again replaces the earlier record.
        queued[record.recordID.recordName] = record;
        engine.state().add(CloudPendingRecordZoneChange::save(record.recordID));
    }
    // Returns copies of the events of one type in order of arrival, so a result stays usable after
    // a test clears the list.
    template <class E>
    std::vector<E> all() const {
        std::vector<E> out;
        for (const auto& event : events)
            if (const auto* e = std::get_if<E>(&event)) out.push_back(*e);
        return out;
    }
    // The kinds in order, as the index of each event's alternative.
    std::vector<std::size_t> kinds() const {
        std::vector<std::size_t> out;
        for (const auto& event : events) out.push_back(event.index());
        return out;
    }

    std::vector<SyncEngineEvent> events;
    std::map<std::string, CloudRecord> queued;
    std::size_t batchSize = 40;

private:
    CloudZoneID zone_;
};

// The arguments are positional, so a caller that wants a repeat count must also spell out bytes,
// status and retry wait. Skip lets that many matching requests through first: with 1, the paging
// test gets its first page whole and the second one cut.
Testing::CloudFault fault(Testing::CloudFault::Kind kind, QByteArray method, QString path, int skip = 0, qint64 bytes = 0,
                          int status = 503, QByteArray retryAfter = {}, int times = 1) {
    Testing::CloudFault out;
    out.kind = kind;
    out.method = std::move(method);
    out.pathContains = std::move(path);
    out.skip = skip;
    out.bytes = bytes;
    out.status = status;
    out.retryAfter = std::move(retryAfter);
    out.times = times;
    return out;
}

// One server serves the whole suite, and tests are kept apart by having a user each. The database,
// zone and delegate belong together: the zone comes from the database and the delegate is built
// with the zone, so whoever replaces the database must rebuild the other two.
class SyncEngineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = new CloudTestServer; }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    // A fresh family member with an empty database for each test.
    void SetUp() override {
        // The counter is static, so it runs on from test to test while the fixture object is made
        // anew. The first test gets racer1 and the next racer2, and neither meets the other's
        // records on the shared server.
        static int users = 0;
        user_ = QStringLiteral("racer%1").arg(++users);
        server_->addUser(user_, QStringLiteral("pw-") + user_);
        database_ = std::make_shared<CloudDatabase>(server_->account(user_, QStringLiteral("pw-") + user_));
        zone_ = database_->zoneID(engineZoneName);
        delegate_ = std::make_shared<RecordingDelegate>(zone_);
    }
    // The engine takes the database and delegate that the fixture holds at the moment of the call,
    // so replace either of them first. Without a state it reads the feed from the start; with
    // automatic set it runs the long poll by itself, otherwise it acts when a test asks.
    std::unique_ptr<SyncEngine> engine(bool automatic = false, std::optional<SyncEngineState> state = std::nullopt) {
        return std::make_unique<SyncEngine>(
            SyncEngineConfiguration{database_, std::move(state), delegate_, automatic, "RacerSync-" + engineZoneName, folder_.path()});
    }
    // The engine's database reaches the server through a fault proxy from now on.
    Testing::CloudFaultProxy& throughProxy() {
        // Call this before the first engine(): an engine already made keeps the direct database
        // and would pass the proxy by. The delegate is new as well, so events recorded earlier are
        // no longer in view.
        proxy_ = std::make_unique<Testing::CloudFaultProxy>(server_->url());
        // User and password stay those of SetUp and just the address differs, so a test can look
        // past the proxy, through the server's own account, at the same records.
        database_ = std::make_shared<CloudDatabase>(CloudServerAccount{proxy_->url(), user_, QStringLiteral("pw-") + user_});
        zone_ = database_->zoneID(engineZoneName);
        delegate_ = std::make_shared<RecordingDelegate>(zone_);
        return *proxy_;
    }
    // Returns 0 when the send ends without an exception. That does not mean that the records were
    // saved: a failure of a single record is reported in the sent event, so tests expecting 0 go
    // on to check there.
    std::int64_t sendFailure(SyncEngine& e) {
        try {
            Testing::await(e.sendChanges({{zone_}}));
        } catch (const CloudServiceError& error) {
            // Kept whole for tests that need more than the code, such as the server's wait. A
            // later send that succeeds does not clear it.
            lastError_ = error;
            return error.code;
        }
        return 0;
    }
    // The revision gets ID 1000 + i and its profile ID i, so the two stay apart for small numbers.
    // Both braces need at least two bytes: with one, the closing brace would overwrite the opening
    // one.
    CloudRecord revision(int i, std::size_t bytes = 16) {
        ProfileRevision r;
        r.id = numbered(1000 + i);
        r.profileID = numbered(i);
        r.deviceID = "Linux";
        r.createdAt = RavuzUzov::Timestamp::fromUnixSeconds(1'797'000'000.125);
        r.schemaVersion = 4;
        // Spaces between two braces are an empty JSON object of whatever size is asked for, which
        // gives the upload test its 8 MiB body.
        r.payload.assign(bytes, ' ');
        r.payload.front() = '{';
        r.payload.back() = '}';
        // The checksum is taken after the braces are in place, since it must match the final
        // payload.
        r.checksum = sha256Hex(r.payload);
        return CloudRecordMapping::record(CloudRevisionRecord{r, 1}, zone_, folder_.path());
    }
    // The same ID serves as profile and revision, so a head can be sent without a revision of its
    // own. The empty tag asks for a new record, which is why sending head(1) twice ends in a
    // conflict.
    CloudRecord head(int i) { return CloudRecordMapping::record(CloudHeadRecord{numbered(i), numbered(i), 1, {}}, zone_); }

    static CloudTestServer* server_;
    // Declared before the database and so destroyed after it, as members go in reverse order. The
    // database holds this proxy's address.
    std::unique_ptr<Testing::CloudFaultProxy> proxy_;
    std::optional<CloudServiceError> lastError_;
    QString user_;
    std::shared_ptr<CloudDatabase> database_;
    CloudZoneID zone_;
    std::shared_ptr<RecordingDelegate> delegate_;
    OrreryCore::Testing::TestFolder folder_;
};
CloudTestServer* SyncEngineTest::server_ = nullptr;

TEST_F(SyncEngineTest, ASendMakesTheZoneThenSavesInOrderAndAFetchElsewhereReadsItAllInPages) {
    auto sender = engine();
    // The zone waits in a list of its own, apart from the record changes. One send empties both
    // lists, and it reports the zone in its own event.
    sender->state().add(CloudPendingDatabaseChange{CloudPendingDatabaseChange::Kind::saveZone, zone_});
    for (int i = 0; i < 250; ++i) delegate_->queue(*sender, head(i));
    Testing::await(sender->sendChanges({{zone_}}));
    EXPECT_TRUE(sender->state().pendingRecordZoneChanges().empty());
    EXPECT_TRUE(sender->state().pendingDatabaseChanges().empty());
    const auto zones = delegate_->all<SyncEvent::SentDatabaseChanges>();
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones[0].savedZones, std::vector{zone_});
    const auto sent = delegate_->all<SyncEvent::SentRecordZoneChanges>();
    // Six full batches carry 240 heads and the seventh the last 10, with one event per batch.
    ASSERT_EQ(sent.size(), 7u);  // batches of 40
    EXPECT_EQ(sent[0].savedRecords.front().recordID, head(0).recordID);

    // Another computer with no saved state: three pages, each event followed by its state update.
    auto other = std::make_shared<RecordingDelegate>(zone_);
    // The fixture now holds the new delegate, which engine() will pick up. The sender keeps the
    // old one, so its events do not mix with the fetch.
    std::swap(delegate_, other);
    auto fetcher = engine();
    Testing::await(fetcher->fetchChanges());
    std::vector<std::size_t> pageSizes;
    std::vector<std::size_t> kinds = delegate_->kinds();
    for (std::size_t i = 0; i < delegate_->events.size(); ++i) {
        if (const auto* page = std::get_if<SyncEvent::FetchedRecordZoneChanges>(&delegate_->events[i])) {
            pageSizes.push_back(page->modifications.size());
            // Stops the test before the next line reads past the last event, should a page come
            // without a state update.
            ASSERT_LT(i + 1, kinds.size());
            // The page must come first. If its place were reported before its records, a state
            // saved in between would skip records that had not been handed over.
            EXPECT_TRUE(std::holds_alternative<SyncEvent::StateUpdate>(delegate_->events[i + 1]));
        }
    }
    // The feed holds 251 changes in pages of 100. The zone document takes a slot on the first page
    // but is not counted as a modification, so 99, 100 and 51 add up to the 250 heads.
    EXPECT_EQ(pageSizes, (std::vector<std::size_t>{99, 100, 51}));  // the zone document is the feed's first change
    EXPECT_TRUE(std::holds_alternative<SyncEvent::WillFetchChanges>(delegate_->events.front()));
    EXPECT_TRUE(std::holds_alternative<SyncEvent::DidFetchChanges>(delegate_->events.back()));

    // The saved state carries on where the feed stopped: nothing new.
    const auto saved = delegate_->all<SyncEvent::StateUpdate>().back().serialization;
    // The user's password begins with pw-, so finding it here would mean that the saved state
    // carries credentials.
    EXPECT_EQ(saved.find("pw-"), std::string::npos);
    delegate_->events.clear();
    auto resumed = engine(false, SyncEngineState::deserialized(saved));
    Testing::await(resumed->fetchChanges());
    // A page without records is allowed, as the feed may still answer with its place; a page that
    // brings a head again is not.
    EXPECT_TRUE(delegate_->all<SyncEvent::FetchedRecordZoneChanges>().size() <= 1);
    for (const auto& page : delegate_->all<SyncEvent::FetchedRecordZoneChanges>()) EXPECT_TRUE(page.modifications.empty());
}

TEST_F(SyncEngineTest, ARecreatedDatabaseIsAZoneDeletionAndTheFeedStartsAgain) {
    auto e = engine();
    e->state().add(CloudPendingDatabaseChange{CloudPendingDatabaseChange::Kind::saveZone, zone_});
    delegate_->queue(*e, head(1));
    Testing::await(e->sendChanges({{zone_}}));
    Testing::await(e->fetchChanges());
    // The token has to exist here, or finding it gone after the deletion would show nothing.
    ASSERT_TRUE(e->state().token());

    // The database comes back under the same user but empty, so the token that the engine still
    // holds belongs to a feed that is gone.
    server_->deleteDatabase(user_);
    server_->createDatabase(user_);
    delegate_->events.clear();
    Testing::await(e->fetchChanges());
    const auto deleted = delegate_->all<SyncEvent::FetchedDatabaseChanges>();
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].deletions, std::vector{zone_});
    // Dropping the token together with the zone makes the next reading start from the beginning
    // and not from a place in the old feed.
    EXPECT_FALSE(e->state().token());

    // A save into the vanished zone fails with 28; the zone saved again restarts the feed at 0.
    delegate_->queue(*e, head(2));
    delegate_->events.clear();
    Testing::await(e->sendChanges({{zone_}}));
    const auto sent = delegate_->all<SyncEvent::SentRecordZoneChanges>();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].failedRecordSaves.size(), 1u);
    EXPECT_EQ(sent[0].failedRecordSaves[0].second.code, CloudServiceError::userDeletedZone);
    EXPECT_EQ(e->state().pendingRecordZoneChanges().size(), 1u);  // failed changes stay

    // Only the zone is queued again. The head that failed is still pending and goes out in this
    // same send.
    e->state().add(CloudPendingDatabaseChange{CloudPendingDatabaseChange::Kind::saveZone, zone_});
    Testing::await(e->sendChanges({{zone_}}));
    // No fetch has run since the token was dropped, so the place to follow from comes out of
    // sending itself.
    ASSERT_TRUE(e->state().token());
    EXPECT_TRUE(e->state().pendingRecordZoneChanges().empty());
}

TEST_F(SyncEngineTest, ConflictsAreFailedSavesWhileAWrongPasswordEndsTheSend) {
    auto e = engine();
    e->state().add(CloudPendingDatabaseChange{CloudPendingDatabaseChange::Kind::saveZone, zone_});
    delegate_->queue(*e, head(1));
    Testing::await(e->sendChanges({{zone_}}));
    delegate_->queue(*e, head(1));  // created again: a conflict, offered once
    delegate_->queue(*e, head(2));
    delegate_->events.clear();
    Testing::await(e->sendChanges({{zone_}}));
    const auto sent = delegate_->all<SyncEvent::SentRecordZoneChanges>();
    // Both heads share one event: the conflict fails its own record and the other is still saved.
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].failedRecordSaves.size(), 1u);
    EXPECT_EQ(sent[0].failedRecordSaves[0].second.code, CloudServiceError::serverRecordChanged);
    // The error carries the server's record, so that whoever handles the conflict can compare the
    // two without another fetch.
    EXPECT_TRUE(sent[0].failedRecordSaves[0].second.serverRecord);
    EXPECT_EQ(sent[0].savedRecords.size(), 1u);

    // A second database for the same user with another password. The engine is built by hand below
    // because engine() would take the fixture's database.
    auto locked = std::make_shared<CloudDatabase>(server_->account(user_, QStringLiteral("wrong")));
    SyncEngine wrong(SyncEngineConfiguration{locked, std::nullopt, delegate_, false, "RacerSync-" + engineZoneName, folder_.path()});
    try {
        Testing::await(wrong.fetchChanges());
        // FAIL records the failure and returns from the test; it does not throw, so the catch
        // below cannot swallow it.
        FAIL() << "fetched without the password";
    } catch (const CloudServiceError& error) {
        EXPECT_EQ(error.code, CloudServiceError::notAuthenticated);
        // The word looked for is the password itself. An error text that merely used the word
        // "wrong" would fail here too.
        EXPECT_EQ(std::string(error.what()).find("wrong"), std::string::npos);
    }
}

TEST_F(SyncEngineTest, TheLongPollFetchesAnotherComputersSaveAndACancelEndsIt) {
    auto e = engine();
    e->state().add(CloudPendingDatabaseChange{CloudPendingDatabaseChange::Kind::saveZone, zone_});
    Testing::await(e->sendChanges({{zone_}}));
    // This fetch gives the state its place in the feed, which the long poll needs in order to wait
    // there.
    Testing::await(e->fetchChanges());
    // Starts from a copy of the first engine's state. The first engine is not automatic, so what
    // arrives from here on was fetched by the watching one.
    auto watching = engine(true, e->state());
    delegate_->events.clear();

    // Another computer saves a head; the waiting engine fetches it by itself.
    CloudDatabase other(server_->account(user_, QStringLiteral("pw-") + user_));
    Testing::await(other.saveRecord(head(7)));
    // The closure is a temporary that lives until the whole expression ends. The coroutine reads
    // its captures through it, so the call must stay inside await().
    Testing::await([&]() -> QCoro::Task<> {
        // Looks every 10 ms and gives up after 500 rounds, about five seconds. Sleeping in a
        // coroutine lets the event loop run, and the engine's requests need that loop.
        for (int i = 0; i < 500 && delegate_->all<SyncEvent::FetchedRecordZoneChanges>().empty(); ++i) co_await QCoro::sleepFor(10ms);
    }());
    const auto fetched = delegate_->all<SyncEvent::FetchedRecordZoneChanges>();
    ASSERT_FALSE(fetched.empty());
    EXPECT_EQ(fetched.front().modifications.front().recordID, head(7).recordID);

    const std::int64_t before = database_->requestCount();
    Testing::await(watching->cancelOperations());
    // One more request is allowed, for a poll that was just going out as the cancel came.
    EXPECT_LE(database_->requestCount(), before + 1);
}

// Records on the server but no zone (deleted there, or not yet made): the feed has no place
// to wait from and answers at once, so the long poll waits as after a failure.
TEST_F(SyncEngineTest, TheLongPollWithoutAZoneToFollowWaitsInsteadOfAskingAgainAtOnce) {
    CloudDatabase other(server_->account(user_, QStringLiteral("pw-") + user_));
    Testing::await(other.saveRecord(head(7)));
    const std::int64_t before = database_->requestCount();
    // Made after the count was read, so the engine's first requests are included in the
    // difference.
    auto watching = engine(true);
    Testing::await(QCoro::sleepFor(1s));
    // Ten leaves room for the requests of a normal start, while a poll that asked again at once
    // would pass it well within the second.
    EXPECT_LE(database_->requestCount() - before, 10);
    Testing::await(watching->cancelOperations());
}

TEST_F(SyncEngineTest, AFetchCutOnItsSecondPageResumesAfterTheFirst) {
    auto& proxy = throughProxy();
    auto e = engine();
    e->state().add(CloudPendingDatabaseChange{CloudPendingDatabaseChange::Kind::saveZone, zone_});
    for (int i = 0; i < 150; ++i) delegate_->queue(*e, head(i));
    Testing::await(e->sendChanges({{zone_}}));
    // The sender and the fetcher below share this delegate, so the sender's events must go before
    // pages are counted.
    delegate_->events.clear();

    // A new engine without a state reads the feed from its start, though the sender may already
    // have a place in it.
    auto fetcher = engine();
    // The first feed reply passes and the second breaks off after 300 bytes, in the middle of a
    // page.
    proxy.failNext(fault(Testing::CloudFault::Kind::cutReplyAfter, "GET", "_changes", 1, 300));
    try {
        Testing::await(fetcher->fetchChanges());
        FAIL() << "the cut page arrived";
    } catch (const CloudServiceError& error) {
        EXPECT_EQ(error.code, CloudServiceError::networkFailure);
    }
    // The first page was handed over before the failure and is not taken back.
    ASSERT_EQ(delegate_->all<SyncEvent::FetchedRecordZoneChanges>().size(), 1u);
    // The closing event of the zone is sent for a failed fetch too, with the error in it.
    const auto failed = delegate_->all<SyncEvent::DidFetchRecordZoneChanges>();
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_TRUE(failed[0].error);

    delegate_->events.clear();
    // The same engine goes on, so its place comes from the state in memory and not from a saved
    // text.
    Testing::await(fetcher->fetchChanges());
    std::size_t records = 0;
    for (const auto& page : delegate_->all<SyncEvent::FetchedRecordZoneChanges>()) records += page.modifications.size();
    EXPECT_EQ(records, 51u);  // 150 heads and the zone document, less the first page's 100
}

TEST_F(SyncEngineTest, FaultsInASendEndItOrFailOneRecordAsTheirAnswerSays) {
    auto& proxy = throughProxy();
    auto e = engine();
    e->state().add(CloudPendingDatabaseChange{CloudPendingDatabaseChange::Kind::saveZone, zone_});
    Testing::await(e->sendChanges({{zone_}}));

    // Saved, but the reply is lost: the send ends, and the retry finds its own save.
    delegate_->queue(*e, revision(1));
    // The fault is set for three matches, and the send after this one expects no network failure.
    // The first send must therefore use up all three.
    proxy.failNext(fault(Testing::CloudFault::Kind::dropReply, "PUT", "revision-", 0, 0, 0, {}, 3));
    EXPECT_EQ(sendFailure(*e), CloudServiceError::networkFailure);
    // Without an answer the engine cannot tell whether the record was stored, so the change stays
    // pending and is offered again.
    EXPECT_EQ(e->state().pendingRecordZoneChanges().size(), 1u);
    delegate_->events.clear();
    EXPECT_EQ(sendFailure(*e), 0);
    auto sent = delegate_->all<SyncEvent::SentRecordZoneChanges>();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].failedRecordSaves.size(), 1u);
    EXPECT_EQ(sent[0].failedRecordSaves[0].second.code, CloudServiceError::serverRecordChanged);
    // A conflict stays pending until someone removes it, and left here it would be offered again
    // in each send below.
    e->state().remove(CloudPendingRecordZoneChange::save(sent[0].failedRecordSaves[0].first.recordID));  // as the transport does

    // A large upload cut mid-body leaves no document behind.
    const CloudRecord large = revision(2, 8 * 1024 * 1024);
    delegate_->queue(*e, large);
    // The body breaks off at 4 MiB, half of the payload, so the server gets the start of the
    // document but not its end.
    proxy.failNext(fault(Testing::CloudFault::Kind::cutRequestAfter, "PUT", "revision-", 0, 4 * 1024 * 1024, 0, {}, 3));
    EXPECT_EQ(sendFailure(*e), CloudServiceError::networkFailure);
    // Goes to the server without the proxy, so the answer shows what is stored and no fault can
    // touch it.
    CloudDatabase direct(server_->account(user_, QStringLiteral("pw-") + user_));
    try {
        Testing::await(direct.fetchRecord(large.recordID, folder_.path()));
        FAIL() << "a cut upload was stored";
    } catch (const CloudServiceError& error) {
        EXPECT_EQ(error.code, CloudServiceError::unknownItem);
    }
    // Taken off by hand, or the 8 MiB upload would go out along with the heads that follow.
    e->state().remove(CloudPendingRecordZoneChange::save(large.recordID));

    // Backing off ends the send with the server's wait; a full server fails the one record.
    delegate_->queue(*e, head(3));
    proxy.failNext(fault(Testing::CloudFault::Kind::answer, "PUT", "head-", 0, 0, 429, "12"));
    EXPECT_EQ(sendFailure(*e), CloudServiceError::requestRateLimited);
    EXPECT_EQ(lastError_->retryAfterSeconds, 12.0);
    // The head is not queued again: the send that was turned away left it pending. This answer
    // carries no wait, so the 12 seconds of the last error must not show up here.
    proxy.failNext(fault(Testing::CloudFault::Kind::answer, "PUT", "head-", 0, 0, 503));
    EXPECT_EQ(sendFailure(*e), CloudServiceError::serviceUnavailable);
    EXPECT_EQ(lastError_->retryAfterSeconds, std::nullopt);
    proxy.failNext(fault(Testing::CloudFault::Kind::answer, "PUT", "head-", 0, 0, 507));
    delegate_->events.clear();
    // Unlike 429 and 503, a 507 does not throw. The send completes and the quota error stands
    // beside its record in the event.
    EXPECT_EQ(sendFailure(*e), 0);
    sent = delegate_->all<SyncEvent::SentRecordZoneChanges>();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].failedRecordSaves.size(), 1u);
    EXPECT_EQ(sent[0].failedRecordSaves[0].second.code, CloudServiceError::quotaExceeded);

    // The send has just a save to make, yet a refused GET ends it, so it must ask the server
    // something before it puts records.
    proxy.failNext(fault(Testing::CloudFault::Kind::refuse, "GET", "", 0, 0, 0, {}, 3));
    EXPECT_EQ(sendFailure(*e), CloudServiceError::networkFailure);
}

TEST_F(SyncEngineTest, ACancelWithAReplyHeldEndsTheSendAndNothingMoreGoesOut) {
    auto& proxy = throughProxy();
    auto e = engine();
    e->state().add(CloudPendingDatabaseChange{CloudPendingDatabaseChange::Kind::saveZone, zone_});
    Testing::await(e->sendChanges({{zone_}}));
    delegate_->queue(*e, head(1));
    delegate_->queue(*e, head(2));
    proxy.failNext(fault(Testing::CloudFault::Kind::hold, "PUT", "head-", 0));
    // Set before the send, because sendFailure does not return until the send ends. The timer
    // fires in the event loop that the await runs, while the held reply keeps the send waiting.
    QTimer::singleShot(300, [&] { (void)e->cancelOperations(); });
    EXPECT_EQ(sendFailure(*e), CloudServiceError::operationCancelled);
    // Read after the send has ended. If the second head still went out, the count would rise
    // during the pause below.
    const int requests = proxy.requests();
    Testing::await(QCoro::sleepFor(200ms));
    EXPECT_EQ(proxy.requests(), requests);
    // Both heads stay: the second was not sent, and the first has no answer to settle it.
    EXPECT_EQ(e->state().pendingRecordZoneChanges().size(), 2u);
}

TEST_F(SyncEngineTest, AnAccountChangeReachesTheDelegateFirstThenEndsTheSendAndTheLongPollForGood) {
    auto& proxy = throughProxy();
    auto setUp = engine();
    setUp->state().add(CloudPendingDatabaseChange{CloudPendingDatabaseChange::Kind::saveZone, zone_});
    Testing::await(setUp->sendChanges({{zone_}}));
    // Takes over the state with the zone already made, so this engine's long poll has a place to
    // wait from the start.
    auto e = engine(true, setUp->state());
    // The first engine shares the database and the delegate. It has to go before the account
    // changes, since exactly one account event is expected for each.
    setUp.reset();
    delegate_->events.clear();

    // Signed in again as the same user: told, and nothing ends.
    database_->accountChanged(CloudAccountChange{CloudAccountChange::Kind::signIn, "same"});
    ASSERT_EQ(delegate_->all<SyncEvent::AccountChange>().size(), 1u);
    EXPECT_EQ(delegate_->all<SyncEvent::AccountChange>().front().userRecordName, "same");
    delegate_->queue(*e, head(1));
    EXPECT_EQ(sendFailure(*e), 0);

    // Another account while a save waits on its answer.
    delegate_->queue(*e, head(2));
    proxy.failNext(fault(Testing::CloudFault::Kind::hold, "PUT", "head-", 0));
    delegate_->events.clear();
    // Empty until the send ends, so a send still running cannot be taken for one that returned 0.
    std::optional<std::int64_t> ended;
    // Engine and result come in as reference parameters and not as captures, because the task runs
    // on past this call. Both outlive it, as the task is awaited further down; the zone is copied
    // into the coroutine.
    const auto sending = [](SyncEngine& engine, CloudZoneID zone, std::optional<std::int64_t>& code) -> QCoro::Task<> {
        try {
            QCoro::Task<> task = engine.sendChanges(SyncEngineScope{{std::move(zone)}});
            co_await std::move(task);
            code = 0;
        } catch (const CloudServiceError& error) {
            code = error.code;
        }
    };
    // The send runs as far as its first wait and then goes on in the event loop, which leaves the
    // test free to change the account in the middle.
    auto send = sending(*e, zone_, ended);
    Testing::await([&]() -> QCoro::Task<> {
        for (int i = 0; i < 500 && !proxy.faultUsed(); ++i) co_await QCoro::sleepFor(10ms);
    }());
    ASSERT_TRUE(proxy.faultUsed());
    const int requests = proxy.requests();
    database_->accountChanged(CloudAccountChange{CloudAccountChange::Kind::switchAccounts, {}});
    Testing::await(std::move(send));
    EXPECT_EQ(ended, CloudServiceError::operationCancelled);
    const auto kinds = delegate_->kinds();
    ASSERT_FALSE(kinds.empty());
    // The position of each event type in the variant is found by building an empty one, so
    // reordering the types does not break the test. If no account event came, the search ends at
    // end() and the comparison fails.
    const auto changeAt = std::find(kinds.begin(), kinds.end(), SyncEngineEvent(SyncEvent::AccountChange{}).index());
    const auto sentAt = std::find(kinds.begin(), kinds.end(), SyncEngineEvent(SyncEvent::SentRecordZoneChanges{}).index());
    EXPECT_LT(changeAt, sentAt) << "the delegate heard of the change after the send ended";
    // The first head went out after the repeated sign-in, so the one left is the head whose answer
    // was held.
    EXPECT_EQ(e->state().pendingRecordZoneChanges().size(), 1u);

    // Nothing more goes out for that account, neither the long-poll nor a new operation.
    EXPECT_TRUE(database_->accountEnded());
    // A new operation is refused with notAuthenticated, while the send already under way ended as
    // cancelled.
    try {
        Testing::await(e->fetchChanges());
        ADD_FAILURE() << "a fetch ran for an account that is gone";
    } catch (const CloudServiceError& error) {
        EXPECT_EQ(error.code, CloudServiceError::notAuthenticated);
    }
    Testing::await(e->cancelOperations());
    // Lets the held reply go after all. An answer that comes this late must not set off another
    // request.
    proxy.release();
    Testing::await(QCoro::sleepFor(200ms));
    EXPECT_EQ(proxy.requests(), requests);
}

TEST_F(SyncEngineTest, ACancelEndsALongPollThatIsWaitingToTryAgain) {
    auto& proxy = throughProxy();
    // Set before the engine exists, since an automatic engine starts asking by itself. The repeat
    // count is far above what the test can use, so the poll does not get through.
    proxy.failNext(fault(Testing::CloudFault::Kind::refuse, "", "", 0, 0, 0, {}, 1000));
    auto e = engine(true);
    Testing::await([&]() -> QCoro::Task<> {
        for (int i = 0; i < 500 && proxy.requests() == 0; ++i) co_await QCoro::sleepFor(10ms);
    }());
    ASSERT_GT(proxy.requests(), 0);
    // Refused, the long-poll waits five seconds before its next try; a cancel does not.
    Testing::await(QCoro::sleepFor(100ms));
    // Set by the coroutine below. The loop gives it 200 rounds of 10 ms, about two seconds, which
    // is less than the wait of the poll, so a cancel that sat the wait out would be noticed.
    bool cancelled = false;
    const auto cancelling = [](SyncEngine& engine, bool& done) -> QCoro::Task<> {
        QCoro::Task<> task = engine.cancelOperations();
        co_await std::move(task);
        done = true;
    };
    auto cancel = cancelling(*e, cancelled);
    Testing::await([&]() -> QCoro::Task<> {
        for (int i = 0; i < 200 && !cancelled; ++i) co_await QCoro::sleepFor(10ms);
    }());
    EXPECT_TRUE(cancelled);
    // Awaited even if the check failed, because the task refers to the engine and to the flag, and
    // both go when the test returns.
    Testing::await(std::move(cancel));
}

}  // namespace
}  // namespace RacerStorage
