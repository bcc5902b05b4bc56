// The family's sync server as the game speaks to it: records saved once and over exactly
// the revision they name, zones, the change feed page by page, and every answer that is
// not a success turned into its numeric code.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include "OrreryCore/tests/TestFolder.h"
#include "RacerStorage/Cloud/CloudRecordMapping.h"
#include "RacerStorage/CloudNet/CloudDatabase.h"
#include "RacerStorage/Profile/StableUUID.h"
#include "RacerStorage/TestSupport/CloudTestServer.h"

namespace RacerStorage {
namespace {

using RavuzUzov::Uuid;
using Testing::CloudTestServer;

// Exercises the cloud client against a test server: the fixture's tests build CloudDatabase
// clients, send records made by CloudRecordMapping and read them back. run waits for a task and
// hands over its result; failureCode waits the same way but turns a CloudServiceError into its
// number. Change tags tie the save tests together, since a save names the server revision it means
// to replace. The last test needs no server and checks how an HTTP answer becomes a code. This
// line registers a test environment before the tests start; GoogleTest then owns and deletes it.
[[maybe_unused]] const auto* const application = ::testing::AddGlobalTestEnvironment(new TaskTesting::CoreApplication);

template <class T>
T run(QCoro::Task<T>&& task) {
    return Testing::await(std::move(task));
}

// Gives 0 when the task succeeds, so comparing with an expected code also fails if the call
// unexpectedly went through. Exceptions of other types pass on to the test.
template <class T>
std::int64_t failureCode(QCoro::Task<T>&& task) {
    try {
        Testing::await(std::move(task));
    } catch (const CloudServiceError& error) {
        return error.code;
    }
    return 0;
}

ProfileRevision sampleRevision(const char* id, std::string payload = R"({"p":1})") {
    ProfileRevision r;
    r.id = *Uuid::parse(id);
    r.profileID = *Uuid::parse("0A1B2C3D-0000-4000-8000-00000000000C");
    r.deviceID = "0A1B2C3D-0000-4000-8000-0000000000FF|Linux";
    // The fraction .125 is one eighth, exact in binary, so the time can be compared for equality
    // after its round trip.
    r.createdAt = RavuzUzov::Timestamp::fromUnixSeconds(1'797'000'000.125);
    r.schemaVersion = 4;
    r.payload.assign(payload.begin(), payload.end());
    r.checksum = sha256Hex(r.payload);
    return r;
}

// One server serves the whole suite, so documents left by a test are still there for the next.
// Tests that share alice therefore use record names of their own, and the feed test, which counts
// documents, adds a user for itself. folder_ is new for each test.
class CloudDatabaseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = new CloudTestServer;
        server_->addUser(QStringLiteral("alice"), QStringLiteral("alice-secret"));
        server_->addUser(QStringLiteral("bob"), QStringLiteral("bob-secret"));
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    static CloudServerAccount alice() { return server_->account(QStringLiteral("alice"), QStringLiteral("alice-secret")); }

    static CloudTestServer* server_;
    OrreryCore::Testing::TestFolder folder_;
};
CloudTestServer* CloudDatabaseTest::server_ = nullptr;

TEST_F(CloudDatabaseTest, OnlyEncryptedOrLoopbackServersAreSpokenTo) {
    // The name is userdb- followed by the user name's bytes in hex: a, l, i, c, e are 61, 6c, 69,
    // 63, 65.
    EXPECT_EQ(CloudDatabase::databaseName(QStringLiteral("alice")), "userdb-616c696365");
    // Refused in turn: plain http to another machine, a scheme other than http or https even on
    // loopback, credentials inside the address, and text that is no URL.
    for (const char* refused : {"http://sync.example.org/", "ftp://127.0.0.1/", "https://user:pw@sync.example.org/", "not a url"}) {
        EXPECT_THROW(CloudDatabase(CloudServerAccount{QUrl(QString::fromLatin1(refused)), "a", "b"}), CloudServiceError) << refused;
    }
    EXPECT_NO_THROW(CloudDatabase(CloudServerAccount{QUrl("https://sync.example.org:6984/couch"), "a", "b"}));
}

TEST_F(CloudDatabaseTest, ARevisionIsCreatedOnceAndReadsBackWhole) {
    CloudDatabase database(alice());
    const std::string zoneID = run(database.saveZone("RacerProfiles-v1"));
    EXPECT_EQ(run(database.saveZone("RacerProfiles-v1")), zoneID);  // found, not made again
    EXPECT_EQ(run(database.fetchZone("RacerProfiles-v1")), zoneID);
    // A zone that does not exist is an ordinary answer without a value, unlike a missing database,
    // which throws zoneNotFound.
    EXPECT_EQ(run(database.fetchZone("Other")), std::nullopt);

    const CloudZoneID zone = database.zoneID("RacerProfiles-v1");
    const ProfileRevision revision = sampleRevision("0A1B2C3D-0000-4000-8000-00000000000A");
    const CloudRecord record = CloudRecordMapping::record(CloudRevisionRecord{revision, 4}, zone, folder_.path());
    const CloudRecord saved = run(database.saveRecord(record));
    ASSERT_TRUE(saved.changeTag);

    const CloudRecord fetched = run(database.fetchRecord(record.recordID, folder_.path()));
    EXPECT_EQ(fetched.changeTag, saved.changeTag);
    EXPECT_EQ(CloudRecordMapping::incoming(fetched, zone),
              CloudIncoming(CloudIncomingCase::Record{CloudRevisionRecord{revision, 4}}));

    // Created again: the server's copy comes back with the conflict.
    try {
        // record was not given the tag from saved, so this asks to create a document that already
        // exists.
        run(database.saveRecord(record));
        FAIL() << "saved twice";
    } catch (const CloudServiceError& error) {
        EXPECT_EQ(error.code, CloudServiceError::serverRecordChanged);
        ASSERT_TRUE(error.serverRecord);
        EXPECT_EQ(error.serverRecord->changeTag, saved.changeTag);
    }
    EXPECT_EQ(failureCode(database.fetchRecord(CloudRecordID{"revision-nothing", zone}, folder_.path())),
              CloudServiceError::unknownItem);
}

// A document's name is the server's to choose: it never steers where its payload is written.
TEST_F(CloudDatabaseTest, APayloadIsDownloadedIntoItsFolderWhateverTheDocumentIsCalled) {
    CloudDatabase database(alice());
    const CloudZoneID zone = database.zoneID("RacerProfiles-v1");
    const std::filesystem::path assets = folder_.path() / "assets";
    const std::filesystem::path downloads = folder_.path() / "downloads";
    std::filesystem::create_directories(assets);
    std::filesystem::create_directories(downloads);
    // One name would climb out of the folder if used as a path; the other is longer than the 255
    // bytes that common file systems allow for a name.
    for (const std::string& name : {std::string("../escape"), std::string(300, 'r')}) {
        CloudRecord record = CloudRecordMapping::record(
            CloudRevisionRecord{sampleRevision("0A1B2C3D-0000-4000-8000-00000000000B"), 4}, zone, assets);
        record.recordID.recordName = name;
        run(database.saveRecord(record));
        const CloudRecord fetched = run(database.fetchRecord(record.recordID, downloads));
        const auto* payload = std::get_if<CloudAsset>(fetched.field("payload"));
        ASSERT_TRUE(payload && payload->file) << name.substr(0, 10);
        EXPECT_EQ(payload->file->parent_path(), downloads) << name.substr(0, 10);
    }
    // A file written to ../escape from downloads would land in this parent folder, so its listing
    // must hold the two folders and nothing else. Directory order is unspecified, hence the sort.
    std::vector<std::string> top;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) top.push_back(entry.path().filename());
    std::sort(top.begin(), top.end());
    EXPECT_EQ(top, (std::vector<std::string>{"assets", "downloads"}));
}

// A document the game can't read is refused whole: the payload fetched with it is not left
// behind, where every retry of the pass would leave another.
TEST_F(CloudDatabaseTest, AnUnreadableDocumentLeavesNoPayloadBehind) {
    CloudDatabase database(alice());
    const CloudZoneID zone = database.zoneID("RacerProfiles-v1");
    // Written by the administrator past the game's own mapping, which allows a document with a
    // payload but no zone.
    server_->adminRequest("PUT", QStringLiteral("userdb-616c696365/revision-zoneless"),
                          R"({"type":"Revision","_attachments":{"payload":)"
                          R"({"content_type":"application/octet-stream","data":"eyJwIjoxfQ=="}}})");
    const std::filesystem::path downloads = folder_.path() / "downloads";
    std::filesystem::create_directories(downloads);
    EXPECT_EQ(failureCode(database.fetchRecord(CloudRecordID{"revision-zoneless", zone}, downloads)),
              CloudServiceError::internalError);
    EXPECT_TRUE(std::filesystem::is_empty(downloads));
}

TEST_F(CloudDatabaseTest, AHeadIsSavedOnlyOverTheRevisionItNames) {
    CloudDatabase database(alice());
    const CloudZoneID zone = database.zoneID("RacerProfiles-v1");
    const Uuid profile = *Uuid::parse("0A1B2C3D-0000-4000-8000-0000000000AB");
    const Uuid first = *Uuid::parse("0A1B2C3D-0000-4000-8000-0000000000A1");
    const Uuid second = *Uuid::parse("0A1B2C3D-0000-4000-8000-0000000000A2");
    // Empty system fields make this a first save. The bytes read from the created record carry its
    // tag and let the next save replace it.
    const CloudRecord created = run(database.saveRecord(CloudRecordMapping::record(CloudHeadRecord{profile, first, 1, {}}, zone)));
    const Bytes tag = CloudRecordMapping::head(created, zone).systemFields;
    const CloudRecord moved = run(database.saveRecord(CloudRecordMapping::record(CloudHeadRecord{profile, second, 1, tag}, zone)));
    EXPECT_NE(moved.changeTag, created.changeTag);

    // The stale tag loses, and the conflict carries the server's head.
    try {
        run(database.saveRecord(CloudRecordMapping::record(CloudHeadRecord{profile, first, 1, tag}, zone)));
        FAIL() << "saved over a newer head";
    } catch (const CloudServiceError& error) {
        EXPECT_EQ(error.code, CloudServiceError::serverRecordChanged);
        ASSERT_TRUE(error.serverRecord);
        EXPECT_EQ(CloudRecordMapping::head(*error.serverRecord, zone).revisionID, second);
    }
    // Against a deleted head there is nothing to win against.
    run(database.deleteRecord(moved.recordID));
    // This tag was current until the deletion, yet the answer is unknownItem and not
    // serverRecordChanged, so callers can tell a deleted head from a moved one.
    const Bytes movedTag = CloudRecordMapping::head(moved, zone).systemFields;
    EXPECT_EQ(failureCode(database.saveRecord(CloudRecordMapping::record(CloudHeadRecord{profile, first, 1, movedTag}, zone))),
              CloudServiceError::unknownItem);
    EXPECT_EQ(failureCode(database.deleteRecord(moved.recordID)), CloudServiceError::unknownItem);
}

TEST_F(CloudDatabaseTest, TheChangeFeedComesInPagesThatResume) {
    server_->addUser(QStringLiteral("carol"), QStringLiteral("carol-secret"));
    CloudDatabase database(server_->account(QStringLiteral("carol"), QStringLiteral("carol-secret")));
    const CloudZoneID zone = database.zoneID("RacerProfiles-v1");
    for (int i = 0; i < 250; ++i) {
        // i fills the last UUID group as twelve decimal digits with leading zeros, so 37 gives
        // 000000000037 and each head gets its own profile.
        const Uuid profile = *Uuid::parse(QStringLiteral("0A1B2C3D-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0')).toStdString());
        run(database.saveRecord(CloudRecordMapping::record(CloudHeadRecord{profile, profile, 1, {}}, zone)));
    }
    std::string since = "0";
    std::vector<std::size_t> sizes;
    // Each round continues from the last sequence of the page before, and an empty page ends the
    // loop. 250 heads therefore take four calls: 100, 100, 50 and none.
    for (;;) {
        const CloudChangesPage page = run(database.changes(since, 100));
        if (page.changes.empty()) break;
        sizes.push_back(page.changes.size());
        for (const CloudChange& change : page.changes) ASSERT_TRUE(change.document) << change.id;
        since = page.lastSequence;
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{100, 100, 50}));
}

TEST_F(CloudDatabaseTest, RefusalsBecomeTheirCodes) {
    CloudDatabase wrongPassword(server_->account(QStringLiteral("alice"), QStringLiteral("wrong")));
    EXPECT_EQ(failureCode(wrongPassword.fetchZone("RacerProfiles-v1")), CloudServiceError::notAuthenticated);
    server_->addUser(QStringLiteral("dave"), QStringLiteral("dave-secret"));
    CloudDatabase dave(server_->account(QStringLiteral("dave"), QStringLiteral("dave-secret")));
    // The account stays in place and its database alone is deleted, so the failure below is about
    // the database and not the login.
    server_->deleteDatabase(QStringLiteral("dave"));
    EXPECT_EQ(failureCode(dave.fetchZone("RacerProfiles-v1")), CloudServiceError::zoneNotFound);
    // Nothing the game does creates a database.
    EXPECT_EQ(failureCode(dave.saveZone("RacerProfiles-v1")), CloudServiceError::zoneNotFound);

    // A server that is not there.
    CloudDatabase nobody(CloudServerAccount{QUrl(QStringLiteral("http://127.0.0.1:9/")), "a", "b"});
    EXPECT_EQ(failureCode(nobody.fetchZone("RacerProfiles-v1")), CloudServiceError::networkFailure);
}

TEST_F(CloudDatabaseTest, ACancelEndsAHeldRequestAndSendsNothingMore) {
    CloudDatabase database(alice());
    // Reads up to the newest change first; otherwise the wait would return with old changes
    // instead of being held.
    const CloudChangesPage now = run(database.changes("0", 1000));
    const std::int64_t before = database.requestCount();
    // The timer fires in the event loop that runs while the next line waits; database outlives
    // that wait, so capturing it by reference holds.
    QTimer::singleShot(200, [&] { database.cancelAll(); });
    EXPECT_EQ(failureCode(database.waitForChanges(now.lastSequence, 50'000, 60'000)), CloudServiceError::operationCancelled);
    // One more request than before: the held one, with no retry after the cancel.
    EXPECT_EQ(database.requestCount(), before + 1);
    // Given up by the game itself: nothing new, no error.
    EXPECT_TRUE(run(database.waitForChanges(now.lastSequence, 50'000, 300)).changes.empty());
}

TEST(CloudServiceErrorTable, AnswersMapToCodes) {
    struct Case {
        int status;
        const char* body;
        const char* retryAfter;
        std::int64_t code;
        // No value means that the answer gave no usable wait; the word soon is such a case and
        // still yields code 6.
        std::optional<double> wait;
    };
    // The clock is passed in, so a date in Retry-After gives a fixed result: the one in the table
    // lies 30 seconds after this moment. A plain 12 is taken as seconds.
    const double now = 1'797'000'000;
    // A 404 needs its body read: the reason no_db_file gives 26, while missing and deleted give
    // 11. The statuses 500 and 418 both end as 1.
    for (const Case& c : std::initializer_list<Case>{
             {409, "", "", 14, std::nullopt},
             {404, R"({"error":"not_found","reason":"missing"})", "", 11, std::nullopt},
             {404, R"({"error":"not_found","reason":"deleted"})", "", 11, std::nullopt},
             {404, R"({"error":"not_found","reason":"no_db_file"})", "", 26, std::nullopt},
             {401, "", "", 9, std::nullopt},
             {403, "", "", 9, std::nullopt},
             {413, "", "", 27, std::nullopt},
             {507, "", "", 25, std::nullopt},
             {429, "", "12", 7, 12.0},
             {429, "", "", 7, std::nullopt},
             {503, "", "Fri, 11 Dec 2026 14:40:30 GMT", 6, 30.0},
             {502, "", "soon", 6, std::nullopt},
             {504, "", "", 6, std::nullopt},
             {500, "", "", 1, std::nullopt},
             {418, "", "", 1, std::nullopt},
         }) {
        const CloudServiceError error = cloudServiceError(c.status, c.body, c.retryAfter, now);
        EXPECT_EQ(error.code, c.code) << c.status << " " << c.body;
        EXPECT_EQ(error.retryAfterSeconds, c.wait) << c.status << " " << c.retryAfter;
    }
}

}  // namespace
}  // namespace RacerStorage
