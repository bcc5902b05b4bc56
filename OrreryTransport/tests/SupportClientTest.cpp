// The support desk's calls as they leave the client and as their answers are judged, over a
// scripted transport: refusals and their log line, paths and queries, bodies, decoding, and
// the hand-built transfers with their time-outs.
#include <gtest/gtest.h>

#include "ClientTestSupport.h"
#include "OrreryCore/SupportServiceError.h"
#include "OrreryTransport/SupportClient.h"
#include "RavuzUzov/Base/Json.h"

namespace {

using namespace OrreryTransport;
using namespace OrreryTransportTests;
using OrreryCore::OrreryError;
using OrreryCore::SupportCredential;
using OrreryCore::SupportServiceError;
using Json = RavuzUzov::Json::Value;

const std::string detailBody = R"({"ticket":{"id":"t-1","reference":"SV-1","projectID":"sumvale","appID":"a",
"subject":"s","status":"open","createdAt":"2026-01-01T00:00:00Z","updatedAt":"2026-01-01T00:00:00Z","version":2,
"lastSequence":1,"unread":false,"assignee":""},"messages":[]})";
const std::string fileBody = R"({"id":"f-1","name":"log.txt","bytes":10,"contentType":"text/plain","state":"ready",
"createdAt":"2026-01-01T00:00:00Z"})";

OrreryCore::SupportFile fileOf(std::string id, std::int64_t bytes) {
    OrreryCore::SupportFile file;
    file.id = std::move(id);
    file.bytes = bytes;
    return file;
}

class SupportFrameTest : public ::testing::Test {
protected:
    static TransportResponse reply(std::int64_t status, std::string body = "{}") {
        return TransportResponse::make(status, {}, std::move(body));
    }
    const OrreryRequest& sent() const { return transport->requests.back(); }
    std::string sentURL() const { return sent().url.value_or(""); }
    std::vector<std::string> linesAt(std::string_view level) const {
        std::vector<std::string> out;
        for (const auto& line : log.lines()) {
            if (line.rfind(std::string(level) + " ", 0) == 0) out.push_back(line);
        }
        return out;
    }
    template <class T>
    SupportServiceError refusalOf(QCoro::Task<T> task) {
        try {
            await(std::move(task));
        } catch (const SupportServiceError& error) {
            return error;
        }
        ADD_FAILURE() << "not refused";
        return SupportServiceError(0, std::nullopt, false);
    }
    template <class T>
    std::optional<OrreryError> orreryErrorOf(QCoro::Task<T> task) {
        try {
            await(std::move(task));
        } catch (const OrreryError& error) {
            return error;
        }
        return std::nullopt;
    }

    std::shared_ptr<ScriptedTransport> transport = std::make_shared<ScriptedTransport>();
    OrreryClient client{configurationFor("https://api.example.test"), testIdentity(), transport, [] { return true; }};
    TransportLog log;
    const SupportCredential guest = SupportCredential::guest("guest-token");
    const SupportCredential account = SupportCredential::account("account-token");
    const std::string root = "https://api.example.test/sumvale/v1/";
};

TEST_F(SupportFrameTest, EveryStatusOutside2xxIsARefusalLoggedOnceAndNeverDecoded) {
    struct Case {
        std::int64_t status;
        std::string body;
        bool asGuest;
        std::optional<std::string> reason;
    };
    const std::string html = "<!doctype html><html><body><h1>409 Conflict</h1></body></html>";
    const std::vector<Case> cases{
        {199, "", false, std::nullopt},
        {300, R"({"reason":"moved"})", false, "moved"},
        {304, "", true, std::nullopt},
        {409, R"({"reason":"version_conflict"})", false, "version_conflict"},
        {409, R"({"reason":"version_conflict"})", true, "version_conflict"},
        {503, "", false, std::nullopt},
        {409, html, false, std::nullopt},
        {400, R"({"reason":")" + std::string(65, 'a') + R"("})", false, std::nullopt},
        {400, R"({"reason":")" + std::string(64, 'a') + R"("})", false, std::string(64, 'a')},
        {409, R"({"reason":7})", true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
        transport->answer(reply(c.status, c.body));
        const TransportLog caseLog;
        const auto error = refusalOf(
            client.setSupportTicketClosed("t-1", true, 3, "op-1", c.asGuest ? guest : account, {}));
        EXPECT_EQ(error, SupportServiceError(c.status, c.reason, c.asGuest));

        std::string expected = "warning POST /sumvale/v1/support/tickets/t-1/close refused: SupportServiceError(" +
                               std::to_string(c.status);
        if (c.reason) expected += " " + *c.reason;
        expected += c.asGuest ? " guest)" : ")";
        std::vector<std::string> warnings;
        for (const auto& line : caseLog.lines()) {
            EXPECT_NE(line.rfind("error ", 0), 0u) << line;
            if (line.rfind("warning ", 0) == 0) warnings.push_back(line);
        }
        EXPECT_EQ(warnings, std::vector<std::string>{expected});
    }
    for (const std::int64_t status : {200, 299}) {
        transport->answer(reply(status, detailBody));
        EXPECT_EQ(await(client.setSupportTicketClosed("t-1", false, 3, "op-1", account, {})).ticket.version, 2);
    }
}

TEST_F(SupportFrameTest, PathsAndQueriesAreBuiltAsTheDeskReadsThem) {
    struct Case {
        std::string name;
        std::function<QCoro::Task<>()> call;
        std::string method;
        std::string target;
    };
    const auto settle = [](auto task) -> QCoro::Task<> { co_await std::move(task); };
    const std::vector<Case> cases{
        {"no filter, no cursor", [&] { return settle(client.supportTickets(std::nullopt, std::nullopt, guest, {})); },
         "GET", "support/tickets"},
        {"a cursor only", [&] { return settle(client.supportTickets(std::nullopt, "c-2", guest, {})); }, "GET",
         "support/tickets?cursor=c-2"},
        {"status before cursor", [&] { return settle(client.supportTickets("closed", "c-2", guest, {})); }, "GET",
         "support/tickets?status=closed&cursor=c-2"},
        {"a plus in a cursor", [&] { return settle(client.supportTickets("active", "a+b/c", guest, {})); }, "GET",
         "support/tickets?status=active&cursor=a%2Bb/c"},
        {"before sequence 0", [&] { return settle(client.supportEvents("t-1", 0, guest, {})); }, "GET",
         "support/tickets/t-1/events?beforeSequence=0"},
        {"before sequence -1", [&] { return settle(client.supportEvents("t-1", -1, guest, {})); }, "GET",
         "support/tickets/t-1/events?beforeSequence=-1"},
        {"close", [&] { return settle(client.setSupportTicketClosed("t-1", true, 1, "op", guest, {})); }, "POST",
         "support/tickets/t-1/close"},
        {"reopen", [&] { return settle(client.setSupportTicketClosed("t-1", false, 1, "op", guest, {})); }, "POST",
         "support/tickets/t-1/reopen"},
        {"a slash in an ID", [&] { return settle(client.supportTicket("a/b", guest, {})); }, "GET",
         "support/tickets/a%2Fb"},
        {"a letter beyond ASCII", [&] { return settle(client.supportTicket("\xC3\xA9", guest, {})); }, "GET",
         "support/tickets/%C3%A9"},
        {"read mark", [&] { return settle(client.markSupportTicketRead("a b", 4, guest, {})); }, "POST",
         "support/tickets/a%20b/read"},
        {"subscription", [&] { return settle(client.deleteSupportSubscription("s/1", guest, {})); }, "DELETE",
         "support/subscriptions/s%2F1"},
        {"upload status", [&] { return settle(client.supportUploadStatus("f-1", guest, {})); }, "GET",
         "support/attachments/f-1/upload"},
        {"cancellation", [&] { return settle(client.cancelSupportUpload("f-1", guest, {})); }, "DELETE",
         "support/attachments/f-1/upload"},
        {"part", [&] { return settle(client.uploadSupportPart("f/1", 3, "abc", guest, {})); }, "PUT",
         "support/attachments/f%2F1/parts/3"},
        {"download",
         [&] { return settle(client.downloadSupportAttachment(fileOf("f 1", 3), guest, {})); }, "GET",
         "support/attachments/f%201/download"},
    };
    for (const auto& c : cases) {
        transport->answer(reply(404));
        EXPECT_THROW(await(c.call()), SupportServiceError) << c.name;
        EXPECT_EQ(sent().method, c.method) << c.name;
        EXPECT_EQ(sentURL(), root + c.target) << c.name;
        EXPECT_EQ(sent().timeoutSeconds, 12.0 + (c.name == "part" || c.name == "download" ? 168.0 : 0.0)) << c.name;
    }
}

TEST_F(SupportFrameTest, BodiesAreWrittenWhole) {
    transport->answer(reply(200, detailBody));
    await(client.replyToSupportTicket("t-1", "Thanks", {}, "op-3", false, guest, {}));
    EXPECT_EQ(Json::parse(*sent().body),
              (Json{{"body", "Thanks"}, {"attachmentIDs", Json::array()}, {"operationID", "op-3"}, {"reopen", false}}));
    EXPECT_EQ(sent().header("Content-Type"), "application/json");

    transport->answer(reply(200, detailBody));
    await(client.setSupportTicketClosed("t-1", false, 7, "op-4", guest, {}));
    EXPECT_EQ(Json::parse(*sent().body), (Json{{"version", 7}, {"operationID", "op-4"}}));

    transport->answer(reply(200, detailBody));
    await(client.createSupportTicket("Subject", "Body", "op-5", "dev-1", account, {}));
    EXPECT_EQ(Json::parse(*sent().body),
              (Json{{"subject", "Subject"}, {"body", "Body"}, {"operationID", "op-5"}, {"deviceID", "dev-1"}}));

    transport->answer(reply(200, R"({"id":"s-1"})"));
    await(client.subscribeToSupportReplies("s-1", "00ff", "production", account, {}));
    EXPECT_EQ(Json::parse(*sent().body), (Json{{"id", "s-1"}, {"token", "00ff"}, {"environment", "production"}}));

    transport->answer(reply(200, fileBody));
    EXPECT_EQ(await(client.completeSupportUpload("f-1", guest, {})).id, "f-1");
    EXPECT_EQ(sent().body, "{}");
    EXPECT_EQ(sent().header("Content-Type"), "application/json");
}

TEST_F(SupportFrameTest, AnswersWhoseValueIsDroppedAreStillReadWhole) {
    transport->answer(reply(200, "{}"));
    EXPECT_EQ(orreryErrorOf(client.registerSupportGuest("g", {})), OrreryError::invalidResponse());
    transport->answer(reply(200, R"({"id":5})"));
    EXPECT_EQ(orreryErrorOf(client.subscribeToSupportReplies("s", "t", "production", guest, {})),
              OrreryError::invalidResponse());
    transport->answer(reply(200, R"({"claimed":"3"})"));
    EXPECT_EQ(orreryErrorOf(client.claimSupportTickets("g", "a", "op", {})), OrreryError::invalidResponse());
    transport->answer(reply(200, R"({"ticket":{"id":"t-1"},"messages":[]})"));
    EXPECT_EQ(orreryErrorOf(client.markSupportTicketRead("t-1", 3, guest, {})), OrreryError::invalidResponse());
    EXPECT_EQ(linesAt("error").size(), 4u);

    transport->answer(reply(200, R"({"claimed":0})"));
    EXPECT_EQ(await(client.claimSupportTickets("g", "a", "op", {})), 0);
    transport->answer(reply(200, R"({"id":"g-1"})"));
    EXPECT_NO_THROW(await(client.registerSupportGuest("g", {})));

    // An empty confirmation of a removal is a success; a body that is not JSON is not.
    transport->answer(reply(204, ""));
    EXPECT_NO_THROW(await(client.cancelSupportUpload("f-1", guest, {})));
    transport->answer(reply(204, ""));
    EXPECT_NO_THROW(await(client.deleteSupportSubscription("s-1", guest, {})));
    transport->answer(reply(200, "gone"));
    EXPECT_EQ(orreryErrorOf(client.cancelSupportUpload("f-1", guest, {})), OrreryError::invalidResponse());
}

TEST_F(SupportFrameTest, TransfersTakeTheirTimeFromTheirSizeAndAreNeverDecoded) {
    struct Case {
        std::int64_t bytes;
        double timeout;
    };
    for (const auto& c : std::vector<Case>{{0, 180}, {5'242'880, 180}, {10'485'760, 320}}) {
        transport->answer(reply(204, ""));
        const std::string part(static_cast<std::size_t>(c.bytes), 'x');
        await(client.uploadSupportPart("f-1", 2, part, account, {}));
        EXPECT_EQ(sent().timeoutSeconds, c.timeout) << c.bytes;
        EXPECT_EQ(sent().header("Content-Length"), std::to_string(c.bytes));
        EXPECT_EQ(sent().header("Content-Type"), "application/octet-stream");
        EXPECT_EQ(sent().body, part);
        EXPECT_EQ(sent().header("Authorization"), "Bearer account-token");
        EXPECT_FALSE(sent().header("X-Orrery-Support-Guest"));
    }
    // Any 2xx takes a part, whatever its body.
    transport->answer(reply(200, "not json"));
    await(client.uploadSupportPart("f-1", 1, "abc", guest, {}));
    EXPECT_EQ(sent().header("X-Orrery-Support-Guest"), "guest-token");
    EXPECT_FALSE(sent().header("Authorization"));
    EXPECT_TRUE(linesAt("error").empty());

    transport->answer(reply(409, R"({"reason":"part_conflict"})"));
    EXPECT_EQ(refusalOf(client.uploadSupportPart("f-1", 2, "abc", guest, {})),
              SupportServiceError(409, "part_conflict", true));
    EXPECT_EQ(linesAt("warning"),
              std::vector<std::string>{"warning PUT /sumvale/v1/support/attachments/f-1/parts/2 refused: "
                                       "SupportServiceError(409 part_conflict guest)"});

    // A download comes back as sent, whatever size the file said it had.
    for (const std::int64_t declared : {0, -5}) {
        transport->answer(reply(200, "bytes that are not JSON"));
        EXPECT_EQ(await(client.downloadSupportAttachment(fileOf("f-1", declared), guest, {})),
                  "bytes that are not JSON");
        EXPECT_EQ(sent().timeoutSeconds, 180.0);
        EXPECT_EQ(sent().answerBytesLimit, declared);
        EXPECT_EQ(sent().header("Accept"), "application/json");
        EXPECT_FALSE(sent().body);
    }
}

}  // namespace
