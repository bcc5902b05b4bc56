// A diagnostics report: the input limits before anything is sent, the announcement and the
// streamed archive upload, and the one immediate retry of a failed upload.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <stop_token>

#include "ClientTestSupport.h"
#include "RavuzUzov/Base/Json.h"
#include "diagnostics/DiagnosticDescription.h"

namespace {

using namespace OrreryTransport;
using namespace OrreryTransportTests;
using OrreryCore::DiagnosticsInputError;
using OrreryCore::OrreryError;
using Json = RavuzUzov::Json::Value;

// Fixed inputs and answers. The ticket's id returns in the path of the upload, its reference in
// the log line about a retry and its token in the upload's Authorization header, so the assertions
// below depend on these values.
const OrreryCore::DeviceDescription device{"dev-123", "Framework Laptop", "Debian GNU/Linux 12", "en_GB"};
const std::string ticket = R"({"id":"rep-1","reference":"R-77","uploadToken":"upload-token"})";
const std::string receipt = R"({"id":"rep-1","reference":"R-77","receivedAt":"2026-12-17T10:00:00Z"})";

TransportResponse answer(std::int64_t status, const std::string& body = "{}") {
    return TransportResponse::make(status, {}, body);
}

// Gives each test its own folder, scripted transport and client, with helpers that make an archive
// of a given size, submit it and turn the result into text. A submission that goes through uses
// two scripted steps, first the ticket and then the receipt.
class DiagnosticsUploadTest : public ::testing::Test {
protected:
    std::filesystem::path archiveOf(std::uintmax_t bytes) {
        // The size is part of the name, so archives of different sizes within a test do not
        // overwrite each other.
        const auto path = std::filesystem::path(folder.path().toStdString()) / ("archive-" + std::to_string(bytes));
        { std::ofstream(path, std::ios::binary).put('P'); }
        // The stream above is a temporary and is closed by now, so its byte is on file before the
        // size is set.
        std::filesystem::resize_file(path, bytes);  // sparse: no 50 MiB written
        return path;
    }
    QCoro::Task<OrreryCore::DiagnosticReceipt> submit(const std::filesystem::path& archive,
                                                      const std::string& description = "It froze",
                                                      std::optional<std::string> token = std::nullopt,
                                                      std::optional<std::string> category = std::nullopt,
                                                      std::stop_token stop = {}) {
        return client.submitDiagnostics(archive, description, "", device, std::move(token), std::move(category),
                                        std::move(stop));
    }
    // Reduces every expected ending to one string, so a table can hold them in a single column.
    // Success becomes "receipt" without looking at its content; an exception of another type
    // passes through and fails the test.
    template <class T>
    static std::string failureOf(QCoro::Task<T> task) {
        try {
            await(std::move(task));
            return "receipt";
        } catch (const DiagnosticsInputError& error) {
            return error.safeDescription();
        } catch (const OrreryError& error) {
            // Only a transport error has its text appended, as in "OrreryError.transport offline";
            // a status already shows its number.
            return error.safeDescription() + (error.kind == OrreryError::Kind::transport ? " " + error.transportText : "");
        } catch (const CancellationError&) {
            return "cancelled";
        }
    }

    QTemporaryDir folder;
    // The client's callback reads this member at each call, so a test can go offline in the middle
    // of a submission. `transport` must stay declared before `client`, which is initialised from
    // it.
    bool online = true;
    std::shared_ptr<ScriptedTransport> transport = std::make_shared<ScriptedTransport>();
    OrreryClient client{configurationFor("http://127.0.0.1:9"), testIdentity(), transport, [this] { return online; }};
};

TEST_F(DiagnosticsUploadTest, TheLimitsAreTestedInOrderBeforeAnythingIsSent) {
    // 2,000 characters of two units make 4,000 units, exactly the limit, though they take 8,000
    // bytes in UTF-8. A limit counted in bytes would refuse this text.
    const std::string smiles2000 = [] {
        std::string text;
        for (int i = 0; i < 2000; ++i) text += "\xF0\x9F\x98\x80";  // two UTF-16 units each
        return text;
    }();
    struct Case {
        std::string description;
        std::optional<std::uintmax_t> bytes;  // none: no archive at all
        std::string outcome;
    };
    // The first two rows have no archive. At 4,000 units the missing archive is reported, at 4,001
    // the description is, so the description is tested first. The sizes then step over both edges:
    // 21 is refused and 22 accepted, 52,428,800 (50 × 1,024 × 1,024) is accepted and one byte more
    // refused.
    const std::vector<Case> cases{
        {smiles2000, std::nullopt, DiagnosticsInputError::emptyArchive().safeDescription()},
        {smiles2000 + "a", std::nullopt, DiagnosticsInputError::descriptionTooLong().safeDescription()},
        {"x", 21, DiagnosticsInputError::emptyArchive().safeDescription()},
        {"x", 22, "receipt"},
        {"x", 52'428'800, "receipt"},
        {"x", 52'428'801, DiagnosticsInputError::archiveTooLarge().safeDescription()},
    };
    for (const auto& c : cases) {
        transport->requests.clear();
        // Queued for refused rows as well. If such a row did send something, it would get an
        // answer and show up in the request count.
        transport->answer(answer(200, ticket));
        transport->answer(answer(200, receipt));
        const auto archive = c.bytes ? archiveOf(*c.bytes) : std::filesystem::path(folder.path().toStdString()) / "none";
        EXPECT_EQ(failureOf(submit(archive, c.description)), c.outcome) << c.bytes.value_or(0);
        EXPECT_EQ(transport->requests.size(), c.outcome == "receipt" ? 2u : 0u) << c.bytes.value_or(0);
        // A refused row leaves both steps unused; without this the next row would start with old
        // ones.
        transport->steps.clear();
    }
}

TEST_F(DiagnosticsUploadTest, TheReportIsAnnouncedOnceAndTheArchiveStreamedUnderTheUploadToken) {
    const auto archive = archiveOf(4096);
    transport->answer(answer(200, ticket));
    transport->answer(answer(200, receipt));
    const auto got = await(submit(archive));
    EXPECT_EQ(got, (OrreryCore::DiagnosticReceipt{"rep-1", "R-77", "2026-12-17T10:00:00Z"}));

    ASSERT_EQ(transport->requests.size(), 2u);
    const auto& announcement = transport->requests[0];
    EXPECT_EQ(announcement.method, "POST");
    EXPECT_NE(announcement.url->find("/sumvale/v1/diagnostics"), std::string::npos);
    // Submitted without an account token, so the header is left out and not sent empty.
    EXPECT_FALSE(announcement.hasHeader("Authorization"));
    EXPECT_EQ(announcement.timeoutSeconds, 12.0);
    const Json body = Json::parse(*announcement.body);
    // Compared as a whole object, so the key "category" must be absent when none is given, while
    // the empty email is still sent as "". "bytes" is a number, not text.
    EXPECT_EQ(body, (Json{{"deviceID", "dev-123"}, {"model", "Framework Laptop"}, {"osVersion", "Debian GNU/Linux 12"},
                          {"description", "It froze"}, {"email", ""}, {"bytes", 4096}}));
    EXPECT_EQ(transport->uploads[0], std::nullopt);

    const auto& upload = transport->requests[1];
    EXPECT_EQ(upload.method, "PUT");
    EXPECT_NE(upload.url->find("/sumvale/v1/diagnostics/rep-1/archive"), std::string::npos);
    EXPECT_EQ(upload.header("Authorization"), "Bearer upload-token");
    // The same 4,096 that was announced as "bytes"; both come from the size of the file.
    EXPECT_EQ(upload.header("Content-Length"), "4096");
    EXPECT_EQ(upload.header("Content-Type"), "application/zip");
    EXPECT_EQ(upload.timeoutSeconds, 8.0);
    // The archive is handed over as a path beside the request, so the request holds no copy of it
    // in memory.
    EXPECT_FALSE(upload.body.has_value());
    EXPECT_EQ(transport->uploads[1], archive);

    // The account's token goes only with the announcement; a category is sent when given.
    transport->answer(answer(200, ticket));
    // `requests` is not cleared after the first submission, so this one appears at index 2 for the
    // announcement and 3 for the upload.
    transport->answer(answer(200, receipt));
    await(submit(archive, "It froze", "account-token", "crash"));
    EXPECT_EQ(transport->requests[2].header("Authorization"), "Bearer account-token");
    EXPECT_EQ(Json::parse(*transport->requests[2].body).value("category", ""), "crash");
    EXPECT_EQ(transport->requests[3].header("Authorization"), "Bearer upload-token");
}

TEST_F(DiagnosticsUploadTest, TheDescriptionIsRedactedThenCutToTheLimit) {
    std::string description;
    // Each piece has 8 units, so the text just passes the length test. With "a" replaced by
    // "<redacted>" a piece has 17, about 8,500 in all, and has to be shortened after the
    // redaction.
    for (int i = 0; i < 500; ++i) description += "token=a ";  // 4,000 units; each value grows
    transport->answer(answer(200, ticket));
    transport->answer(answer(200, receipt));
    await(submit(archiveOf(64), description));
    const std::string sent = Json::parse(*transport->requests[0].body)["description"].get<std::string>();
    EXPECT_EQ(sent.find("token=a "), std::string::npos);
    EXPECT_NE(sent.find("token=<redacted>"), std::string::npos);
    // Exactly 4,000 shows that the cut is made at the limit and not at the end of a piece: 235
    // pieces of 17 fill 3,995 units, which leaves five for the start of the next one.
    EXPECT_EQ(OrreryDiagnostics::DiagnosticDescription::count(sent), 4000);
}

TEST_F(DiagnosticsUploadTest, AFailedUploadIsTriedOnceMoreAtOnceUnlessRefusedOrCancelled) {
    const auto archive = archiveOf(64);
    struct Case {
        std::string name;
        // Adds what happens after the ticket, which the loop queues first for every case.
        std::function<void()> script;
        std::string outcome;
        // Counts the announcement too: 2 means a single attempt at the upload, 3 means one retry.
        std::size_t requests;
        bool warned;
    };
    // Shared by all cases and impossible to reset, so the case that triggers it has to remain the
    // last one.
    std::stop_source stop;
    // 502 and 503 lead to a second attempt, 500 does not. In the offline case the connection goes
    // away during the first attempt, so the retry is announced in the log but never reaches the
    // transport: a warning with only 2 requests. onSend runs after the request is recorded, which
    // is why a size of 2 means the upload is under way.
    const std::vector<Case> cases{
        {"503 twice",
         [&] {
             transport->answer(answer(503));
             transport->answer(answer(503));
         },
         "OrreryError.status(503)", 3, true},
        {"502 then a receipt",
         [&] {
             transport->answer(answer(502));
             transport->answer(answer(200, receipt));
         },
         "receipt", 3, true},
        {"500", [&] { transport->answer(answer(500)); }, "OrreryError.status(500)", 2, false},
        {"no answer, then offline",
         [&] {
             transport->fail(TransportFailure(TransportFailure::Kind::other, "RemoteHostClosedError"));
             transport->onSend = [&] {
                 if (transport->requests.size() == 2) online = false;
             };
         },
         "OrreryError.transport offline", 2, true},
        {"cancelled during the upload",
         [&] {
             transport->fail(TransportFailure(TransportFailure::Kind::cancelled, "OperationCanceledError"));
             transport->onSend = [&] {
                 if (transport->requests.size() == 2) stop.request_stop();
             };
         },
         "cancelled", 2, false},
    };
    for (const auto& c : cases) {
        // Undoes what the previous case left behind. A leftover onSend would act on this case's
        // upload as well, and `online` may still be false.
        transport->requests.clear();
        transport->steps.clear();
        transport->onSend = nullptr;
        online = true;
        transport->answer(answer(200, ticket));
        c.script();
        TransportLog log;
        EXPECT_EQ(failureOf(submit(archive, "It froze", std::nullopt, std::nullopt, stop.get_token())), c.outcome)
            << c.name;
        EXPECT_EQ(transport->requests.size(), c.requests) << c.name;
        // The line names the report by its reference, not by its id or the path of the archive.
        const bool warned = log.all().find("warning Diagnostic archive R-77 upload failed; trying once more") !=
                            std::string::npos;
        EXPECT_EQ(warned, c.warned) << c.name << "\n" << log.all();
    }
}

}  // namespace
