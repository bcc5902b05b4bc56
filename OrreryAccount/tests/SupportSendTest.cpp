// Sending the composer's draft, its files' uploads in parts, its pending request and the
// diagnostics archive, on the real client against the local stand-in (four-byte parts).
#include <cstdlib>
#include <optional>
#include <string>

#include "SupportModelFixture.h"

#include "OrreryCore/SupportServiceError.h"
#include "OrreryCore/TemporaryFiles.h"
#include "RavuzUzov/Base/Text.h"

namespace {

using namespace SupportModelTesting;
using OrreryCore::SupportUpload;
using OrreryStandIn::CannedAnswer;

// The text expected in draftError when the owner of the draft changes while a send is running; the
// sign-out test below compares against it word for word.
const std::string accountChanged = "The account changed. Open Support again to continue with the current account.";

// The device report and extra files of a diagnostics report; the archive's logs come from the
// model's own store.
class FakeDiagnostics final : public DiagnosticSupportContext {
public:
    // This and the next two answers keep the fake fully usable, so a send in these tests fails for
    // lack of diagnostics only once the context's pointer is reset.
    bool diagnosticsAvailable() const override { return true; }
    bool diagnosticsOnline() const override { return true; }
    bool diagnosticsSignedIn() const override { return true; }
    std::string diagnosticReplyEmail() const override { return {}; }
    std::string diagnosticReport() const override {
        // Counts how often a report was asked for. The archive test expects 1 after two sends,
        // which shows that the second send reused the first archive.
        ++reports;
        return "Device: test computer";
    }
    // The hook runs before the result is returned, so a test can change the account at a point
    // where the model is still waiting for its archive.
    QCoro::Task<std::vector<OrreryDiagnostics::SupportAttachment>> diagnosticAttachments() override {
        if (whileBuilding) whileBuilding();
        co_return std::vector<OrreryDiagnostics::SupportAttachment>{};
    }
    // Has to exist because the interface asks for it. The tests here drive the model's own send
    // and look at its uploads instead.
    QCoro::Task<std::string> sendDiagnosticArchive(std::filesystem::path, std::string, std::string) override {
        co_return std::string();
    }

    // Mutable because diagnosticReport() is const and still has to count its calls.
    mutable int reports = 0;
    // Empty unless a test sets it, hence the check before the call: invoking an empty
    // std::function throws.
    std::function<void()> whileBuilding;
};

class SupportSendTest : public SupportModelFixture {
protected:
    const SupportCredential account = SupportCredential::account("session-1");

    // The operation ID is built from the subject, so tickets made within one test need different
    // subjects to count as separate operations.
    std::string makeTicket(const std::string& subject) {
        return await(client.createSupportTicket(subject, "Body", "op-" + subject, "dev-1", account, {})).ticket.id;
    }
    // Reads the draft as it was saved, not as the model holds it, which is how tests show that a
    // state would survive a quit. The owner is fixed to the hash of "acct-1"; a guest's draft has
    // to be decoded with the hash of the guest token instead.
    std::optional<SupportDraft> storedDraft(const std::string& key) const {
        const auto text = defaults->stringValue(key);
        if (!text) return std::nullopt;
        return SupportDraftText::decode(*text, sha256Hex("acct-1"));
    }
    std::string operationOf(const OrreryStandIn::RecordedRequest& request) const {
        return RavuzUzov::Json::parse(request.body)["operationID"].get<std::string>();
    }
    // Answers are used up in the order they are scripted, so a test must queue them in the order
    // in which the model will make its requests.
    void scriptJSON(const std::string& body, int status = 200) {
        standIn.scriptAnswer(CannedAnswer{status, {{"Content-Type", "application/json"}}, body});
    }
    // Describes a started upload of a ten-byte file, matching the "0123456789" that the upload
    // tests send. An absent received list and an empty one are different inputs: the first leaves
    // out what the service holds, the second says it holds nothing.
    static SupportUpload layout(std::int64_t partSize, std::int64_t partCount,
                                std::optional<std::vector<std::int64_t>> received) {
        SupportUpload upload;
        upload.attachment = OrreryCore::SupportFile{"file-scripted", "report.pdf", 10, "application/pdf", "uploading",
                                                    "2026-12-01T10:00:00Z", std::nullopt};
        upload.partSize = partSize;
        upload.partCount = partCount;
        upload.received = std::move(received);
        return upload;
    }
    // One empty 204 answer for each part expected to go out. Too many or too few would shift the
    // completion answer to the wrong request.
    void scriptParts(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) standIn.scriptAnswer(CannedAnswer{204, {}, {}});
    }
    // Only the attachment of the layout is used, so the part size and count given here have no
    // effect. The state "ready" is what turns the draft's file into one that can be attached.
    void scriptCompletion() {
        auto file = layout(4, 3, std::nullopt).attachment;
        file.state = "ready";
        scriptJSON(RavuzUzov::Json::encodeText(file));
    }
    // The part numbers and bodies sent, in order.
    std::vector<std::pair<std::string, std::string>> partsSent() const {
        // Keeps the PUT requests alone and takes the text after the last slash as the part number,
        // so a path ending in "/parts/2" gives "2" beside the bytes of that part.
        std::vector<std::pair<std::string, std::string>> sent;
        for (const auto& request : standIn.requests()) {
            if (request.method != "PUT") continue;
            sent.emplace_back(request.path.substr(request.path.rfind('/') + 1), request.body);
        }
        return sent;
    }
    // The ticket's messages at the stand-in, oldest first.
    std::vector<OrreryCore::SupportMessage> messagesAt(const std::string& ticketID) {
        // Asks the service directly, so the result shows what arrived there even when the model's
        // own thread is out of date or shows another ticket.
        return await(client.supportTicket(ticketID, account, {})).messages;
    }
    std::string downloaded(const OrreryCore::SupportFile& file) {
        return await(client.downloadSupportAttachment(file, account, {}));
    }
    // Counts the working folders of archives still lying in the temporary folder. Zero after a
    // send means that the archive's folder was removed, whether the send went through or failed.
    std::size_t archiveFolders() const {
        std::size_t count = 0;
        for (const auto& entry : fs::directory_iterator(OrreryCore::TemporaryFiles::root())) {
            if (entry.path().filename().string().starts_with("Orrery-Support-")) ++count;
        }
        return count;
    }
    // The fixture keeps a pointer of the concrete type beside the one in the context, so a test
    // can set the hook and read the report count after the model has taken the interface.
    void withDiagnostics() {
        diagnostics = std::make_shared<FakeDiagnostics>();
        context->diagnostics = diagnostics;
    }

    // Null until withDiagnostics() runs, so only tests that call it may use this.
    std::shared_ptr<FakeDiagnostics> diagnostics;
};

// MARK: - Validation

TEST(SupportSendValidationTest, LengthsAreCountedInScalarsAndControlsAreRefused) {
    const std::string length = "Use at most 160 characters for the subject and 10,000 for the message.";
    const std::string subjectControl = "Remove control characters from the subject.";
    const std::string bodyControl = "Remove control characters from the message.";
    // Four bytes for one scalar: 160 of them are 640 bytes and must still pass, which rules out a
    // count of bytes.
    const std::string emoji = "\xF0\x9F\x98\x80";        // one scalar
    // Two scalars that show as one symbol: 80 flags make 160 scalars and pass, 81 make 162 and
    // fail. A count of visible characters would let the 81 through.
    const std::string flag = "\xF0\x9F\x87\xB8\xF0\x9F\x87\xAA";  // two scalars, one character
    const auto times = [](const std::string& text, int count) {
        std::string out;
        for (int i = 0; i < count; ++i) out += text;
        return out;
    };
    // An absent failure means that the draft may be sent.
    struct Row {
        const char* name;
        std::string subject;
        std::string body;
        std::optional<std::string> failure;
    };
    // The order of the tests shows in two rows. A subject of 160 letters and a bell has 161
    // scalars and a control, and the length is reported; with NUL in both fields the subject is
    // named first. The NUL strings are given an explicit length, since a plain literal would end
    // at the NUL and the control would be lost.
    const std::vector<Row> rows{
        {"160 and 10,000", std::string(160, 's'), std::string(10'000, 'b'), std::nullopt},
        {"161 subject scalars", std::string(161, 's'), "b", length},
        {"10,001 body scalars", "s", std::string(10'001, 'b'), length},
        {"160 emoji", times(emoji, 160), "b", std::nullopt},
        {"80 flags", times(flag, 80), "b", std::nullopt},
        {"81 flags", times(flag, 81), "b", length},
        {"tab, line feed, carriage return", "a\tb", "a\nb\r\nc\t", std::nullopt},
        {"a bell in the body", "s", "ring\x07", bodyControl},
        {"NUL in both", std::string("s\0", 2), std::string("b\0", 2), subjectControl},
        {"DEL and C1 are no controls here", "s\x7F", "b\xC2\x85", std::nullopt},
        {"the length test first", std::string(160, 's') + "\x07", "b", length},
    };
    for (const Row& row : rows) {
        SupportDraft draft;
        draft.subject = row.subject;
        draft.body = row.body;
        // Called on the class, without a model or a sign-in: the outcome depends on the draft
        // alone.
        EXPECT_EQ(SupportModel::validationFailure(draft), row.failure) << row.name;
    }
    // Ties the flag rows to the counting function itself: 80 times two scalars is 160.
    EXPECT_EQ(RavuzUzov::Text::scalarCount(times(flag, 80)), 160u);
}

// Validation has to come before the first request, as a ticket created from a bad draft could not
// be taken back by the error shown afterwards.
TEST_F(SupportSendTest, ARefusedDraftSendsNothing) {
    signIn();
    auto model = makeModel();
    await(model->beginDraft(std::nullopt));
    model->editSubject("Stuck");
    model->editBody("ring\x07");
    EXPECT_FALSE(await(model->send()));
    EXPECT_EQ(model->draftError(), "Remove control characters from the message.");
    EXPECT_FALSE(model->isSending());
    EXPECT_TRUE(requestsTo("POST", "/support/tickets").empty());
}

// MARK: - Sequences

TEST_F(SupportSendTest, ANewTicketWithoutFilesIsOneRequest) {
    signIn();
    auto model = makeModel();
    await(model->beginDraft(std::nullopt));
    model->editSubject("Stuck on lap three");
    model->editBody("The race stops.");
    // Taken before the send, while the draft is still open, so that the later check looks at the
    // very place where this draft was saved.
    const std::string key = model->draftKey();
    EXPECT_TRUE(await(model->send()));
    const auto creations = requestsTo("POST", "/support/tickets");
    ASSERT_EQ(creations.size(), 1u);
    const auto body = RavuzUzov::Json::parse(creations[0].body);
    EXPECT_EQ(body["subject"], "Stuck on lap three");
    EXPECT_EQ(body["deviceID"], "device-1");
    // Without files the text has already travelled in the creation, and an extra reply would put
    // an empty message into the thread.
    EXPECT_TRUE(requestsTo("POST", "/messages").empty());
    ASSERT_TRUE(model->detail());
    EXPECT_EQ(model->detail()->ticket.subject, "Stuck on lap three");
    EXPECT_EQ(model->tickets().size(), 1u);  // the list was loaded again
    // The saved copy must go along with the draft in memory, or the next new ticket would open
    // with text that was already sent.
    EXPECT_FALSE(defaults->contains(key));
    EXPECT_EQ(model->draft(), SupportDraft());
    EXPECT_FALSE(model->isSending());
    EXPECT_EQ(model->uploadProgress(), std::nullopt);
    EXPECT_EQ(model->draftError(), std::nullopt);
    EXPECT_EQ(permissionAsks, 1);  // the prompt after a first send
}

// The state left when a creation succeeded and the app ended before the draft was cleared. The
// ticket ID in the draft is the sign that the creation must not be repeated.
TEST_F(SupportSendTest, ACreatedTicketWithNothingLeftFinishesWithoutARequest) {
    signIn();
    auto model = makeModel();
    SupportDraft draft;
    draft.subject = "Stuck";
    draft.body = "Body";
    draft.createdTicketID = "ticket-earlier";
    // Written before beginDraft(), which loads what is stored under this key. A draft that belongs
    // to no ticket yet uses "new" where a reply would name its ticket.
    defaults->setString(model->draftKeyPrefix(sha256Hex("acct-1")) + "new", SupportDraftText::encode(draft));
    await(model->beginDraft(std::nullopt));
    ASSERT_EQ(model->draft().createdTicketID, "ticket-earlier");
    // Drops what opening the draft requested, so the loop below sees the send alone.
    standIn.clearRequests();
    EXPECT_TRUE(await(model->send()));
    for (const auto& request : standIn.requests()) {
        EXPECT_EQ(request.method, "GET") << request.path;  // the list's reload only
    }
    EXPECT_EQ(model->draft(), SupportDraft());
}

// An attachment is uploaded to a ticket, so the ticket must exist first. The send therefore has
// three stages: creation with the text, the uploads file by file, then one reply that names the
// finished attachments.
TEST_F(SupportSendTest, ANewTicketsFilesFollowAsAReplyWithoutText) {
    signIn();
    auto model = makeModel();
    await(model->beginDraft(std::nullopt));
    model->editSubject("Two files");
    model->editBody("See the files.");
    // In four-byte parts the ten bytes go as 4, 4 and 2, and the six bytes as 4 and 2, which gives
    // the three and two steps expected in the progress texts.
    await(model->addFiles({sourceFile("first.txt", "0123456789"), sourceFile("second.txt", "abcdef")}));
    ASSERT_EQ(model->draft().files.size(), 2u);
    std::vector<std::string> progress;
    // An absent progress is noted as an empty string, so the last entry expected below proves that
    // the text was cleared when the uploads ended.
    QObject::connect(model.get(), &SupportModel::uploadProgressChanged, model.get(),
                     [&] { progress.push_back(model->uploadProgress().value_or("")); });

    EXPECT_TRUE(await(model->send()));
    std::vector<std::string> order;
    for (const auto& request : standIn.requests()) {
        if ((request.method == "POST" || request.method == "PUT") && request.path.find("/support/") != std::string::npos) {
            order.push_back(request.method + " " + request.path.substr(request.path.find("/support/")));
        }
    }
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order.front(), "POST /support/tickets");
    EXPECT_TRUE(order.back().ends_with("/messages")) << order.back();
    EXPECT_EQ(progress, (std::vector<std::string>{"Uploading first.txt: part 1 of 3", "Uploading first.txt: part 2 of 3",
                                                  "Uploading first.txt: part 3 of 3", "Uploading second.txt: part 1 of 2",
                                                  "Uploading second.txt: part 2 of 2", ""}));

    const auto replies = requestsTo("POST", "/messages");
    ASSERT_EQ(replies.size(), 1u);
    const auto reply = RavuzUzov::Json::parse(replies[0].body);
    // The text was sent with the creation; repeating it here would show it twice in the thread.
    EXPECT_EQ(reply["body"], "");
    EXPECT_EQ(reply["reopen"], false);
    const std::string ticketID = model->detail()->ticket.id;
    const auto messages = messagesAt(ticketID);
    ASSERT_EQ(messages.size(), 2u);
    ASSERT_EQ(messages[1].attachments.size(), 2u);
    // The reply must name the attachments in the order in which they were added to the draft.
    EXPECT_EQ(reply["attachmentIDs"], (RavuzUzov::Json::Value{messages[1].attachments[0].id, messages[1].attachments[1].id}));
    EXPECT_EQ(messages[1].attachments[0].name, "first.txt");
    EXPECT_EQ(downloaded(messages[1].attachments[0]), "0123456789");
    EXPECT_EQ(downloaded(messages[1].attachments[1]), "abcdef");
    // The private copies of the chosen files are needed only until the reply is accepted, and none
    // may remain after it.
    EXPECT_EQ(copyFolders(sha256Hex("acct-1")), 0u);
}

TEST_F(SupportSendTest, AReplyToAClosedTicketReopensIt) {
    signIn();
    const std::string id = makeTicket("closed");
    auto model = makeModel();
    await(model->openTicket(id));
    // Closing through the model also updates the detail it holds, the status that the assertion
    // below checks before the reply is written.
    await(model->setClosed(true));
    ASSERT_EQ(model->detail()->ticket.status, OrreryCore::SupportStatus::closed);
    await(model->beginDraft(id));
    model->editBody("It happened again.");
    EXPECT_TRUE(await(model->send()));
    const auto replies = requestsTo("POST", "/messages");
    ASSERT_EQ(replies.size(), 1u);
    // The counterpart of the reply to a new, open ticket, which sends false. The user is not
    // asked; the flag follows from the ticket being closed.
    EXPECT_EQ(RavuzUzov::Json::parse(replies[0].body)["reopen"], true);
    EXPECT_EQ(model->detail()->ticket.status, OrreryCore::SupportStatus::open);
}

// MARK: - Uploads

class SupportUploadTest : public SupportSendTest {
protected:
    // A reply draft of a ticket of its own holding report.pdf, ten bytes.
    std::shared_ptr<SupportModel> draftWithReport() {
        signIn();
        auto model = makeModel();
        // A new number for each call gives each draft its own key. With a fixed ticket, a later
        // row of a table would load the file and upload saved by the row before.
        await(model->beginDraft("T-" + std::to_string(++drafts)));
        await(model->addFiles({sourceFile("report.pdf", "0123456789")}));
        standIn.clearRequests();
        return model;
    }
    // Starts one file's upload without the rest of send(), so a failure reaches the test as an
    // exception. The draft must belong to a ticket, since its ID is read without a check, and must
    // hold a file.
    QCoro::Task<> upload(SupportModel& model) {
        return model.uploadFile(model.draft().files.at(0).id, *model.draftTicketID(), account, "acct-1");
    }

    // Counts the drafts made in this test; the next ticket name is built from it.
    int drafts = 0;
};

// Each row starts with a fresh draft and the layout the service answers with, and states which
// parts may still go out.
TEST_F(SupportUploadTest, TheLayoutDecidesWhichPartsGo) {
    struct Row {
        const char* name;
        SupportUpload layout;
        std::vector<std::pair<std::string, std::string>> sent;
    };
    // A part starts at its number less one, times the part size: part 3 of four bytes starts at 8
    // and holds "89". With 1 and 3 received, part 2 alone goes. When all are received, completion
    // follows at once. A count of zero is taken as one part, so "0123" is sent. A part size above
    // the file's length gives one part of ten bytes.
    const std::vector<Row> rows{
        {"received absent", layout(4, 3, std::nullopt), {{"1", "0123"}, {"2", "4567"}, {"3", "89"}}},
        {"some received", layout(4, 3, std::vector<std::int64_t>{1, 3}), {{"2", "4567"}}},
        {"every part received", layout(4, 3, std::vector<std::int64_t>{1, 2, 3}), {}},
        {"no parts counted", layout(4, 0, std::nullopt), {{"1", "0123"}}},
        {"one part for all", layout(64, 1, std::vector<std::int64_t>{}), {{"1", "0123456789"}}},
    };
    for (const Row& row : rows) {
        auto model = draftWithReport();
        scriptJSON(RavuzUzov::Json::encodeText(row.layout));
        // As many answers as parts expected, so that the answer after them meets the completion
        // request.
        scriptParts(row.sent.size());
        scriptCompletion();
        await(upload(*model));
        EXPECT_EQ(partsSent(), row.sent) << row.name;
        EXPECT_EQ(requestsTo("POST", "/complete").size(), 1u) << row.name;
        const SupportPendingFile& file = model->draft().files.at(0);
        EXPECT_TRUE(file.ready) << row.name;
        // The layout is kept as the service gave it; the received list is not filled up with the
        // parts sent since.
        EXPECT_EQ(file.upload, row.layout) << row.name;
        // Removes answers a failed row did not use, which would otherwise be given to the first
        // requests of the next row.
        standIn.clearScripted();
    }
}

TEST_F(SupportUploadTest, ALayoutThatCannotAddressTheFileSendsNothing) {
    // With a part size of zero or less no offset in the file can be worked out, so the upload has
    // to stop before reading any bytes.
    for (const std::int64_t partSize : {0, -1}) {
        auto model = draftWithReport();
        scriptJSON(RavuzUzov::Json::encodeText(layout(partSize, 3, std::nullopt)));
        EXPECT_THROW(await(upload(*model)), OrreryCore::OrreryError) << partSize;
        EXPECT_TRUE(partsSent().empty()) << partSize;
        // The layout is saved before it is judged, so the file keeps both the upload and the
        // reason for its failure.
        EXPECT_TRUE(model->draft().files.at(0).upload) << partSize;
        EXPECT_EQ(model->draft().files.at(0).failure, "The service gave an answer this version does not understand.");
    }
}

TEST_F(SupportUploadTest, AnAttachmentTheServiceForgotIsMadeAgain) {
    auto model = draftWithReport();
    const std::string key = model->draftKey();
    // Kept for the comparison at the end, since the draft's own operation ID is replaced when the
    // attachment is made again.
    const std::string firstOperation = model->draft().files.at(0).operationID;
    scriptJSON(RavuzUzov::Json::encodeText(layout(4, 3, std::nullopt)));
    standIn.scriptFault(OrreryStandIn::Fault::unavailable);  // part 1
    EXPECT_THROW(await(upload(*model)), OrreryCore::SupportServiceError);
    EXPECT_TRUE(storedDraft(key)->files.at(0).upload);
    EXPECT_TRUE(storedDraft(key)->files.at(0).failure);

    // As after a restart: the stored upload is asked after, and the service has forgotten it.
    const std::string ticket = *model->draftTicketID();
    // A new model has nothing in memory, so beginDraft() must bring back the file, its upload and
    // its failure from the saved text.
    model = makeModel();
    await(model->beginDraft(ticket));
    standIn.clearRequests();
    // The answers in order: the question about the old upload gets a 404, the new creation gets a
    // fresh layout, and the completion succeeds. The fresh layout lists all three parts as
    // received, so no part answers are needed in between.
    scriptJSON(R"({"reason":"not_found"})", 404);
    SupportUpload fresh = layout(4, 3, std::vector<std::int64_t>{1, 2, 3});
    fresh.attachment.id = "file-fresh";
    scriptJSON(RavuzUzov::Json::encodeText(fresh));
    scriptCompletion();
    await(upload(*model));
    const auto creations = requestsTo("POST", "/attachments");
    ASSERT_EQ(creations.size(), 1u);
    const std::string newOperation = operationOf(creations[0]);
    // Repeating the first operation ID would ask for the forgotten attachment again, so the second
    // creation needs one of its own, saved in the draft like the first.
    EXPECT_NE(newOperation, firstOperation);
    EXPECT_TRUE(RavuzUzov::Uuid::parse(newOperation));
    for (const char c : newOperation) EXPECT_FALSE(c >= 'A' && c <= 'Z');
    const auto stored = storedDraft(key);
    EXPECT_EQ(stored->files.at(0).operationID, newOperation);
    EXPECT_EQ(stored->files.at(0).upload, fresh);
    EXPECT_TRUE(stored->files.at(0).ready);
    // The failure noted in the first attempt must disappear once the file is ready.
    EXPECT_EQ(stored->files.at(0).failure, std::nullopt);
}

TEST_F(SupportUploadTest, AMissingOrShortCopyIsRecordedOnTheFile) {
    auto model = draftWithReport();
    // The model uploads from its own copy, not from the file the user chose, so the test has to
    // damage that copy.
    const fs::path copy = SupportDraftFiles::copyPath(root, sha256Hex("acct-1"), model->draft().files.at(0));
    // Cut short: the third part finds nothing left to read.
    fs::resize_file(copy, 5);
    scriptJSON(RavuzUzov::Json::encodeText(layout(4, 3, std::nullopt)));
    // Five bytes fill part 1 and leave "4" for part 2. A part shorter than planned is still sent,
    // while part 3 reads nothing and ends the upload, so two answers are enough.
    scriptParts(2);
    try {
        await(upload(*model));
        ADD_FAILURE() << "a short copy was sent";
    } catch (const SupportFailure& failure) {
        EXPECT_EQ(failure.kind, SupportFailure::Case::invalidFile);
    }
    EXPECT_EQ(partsSent(), (std::vector<std::pair<std::string, std::string>>{{"1", "0123"}, {"2", "4"}}));
    EXPECT_EQ(model->draft().files.at(0).failure, "Select a nonempty regular file that the app can read.");

    // Gone: the next attempt records the open failure and keeps the started upload.
    fs::remove(copy);
    // The upload is already known, so this attempt asks for its state instead of creating it.
    // Parts 1 and 2 are received, and reading part 3 meets the missing copy.
    scriptJSON(RavuzUzov::Json::encodeText(layout(4, 3, std::vector<std::int64_t>{1, 2})));
    EXPECT_THROW(await(upload(*model)), OrreryCore::FileError);
    EXPECT_TRUE(model->draft().files.at(0).upload);
    EXPECT_TRUE(model->draft().files.at(0).failure);
    // One question in two attempts: the first began with a creation and had nothing to ask after.
    EXPECT_EQ(requestsTo("GET", "/upload").size(), 1u);
}

TEST_F(SupportUploadTest, SigningInMidUploadStopsBeforeTheNextPart) {
    // Gives the model a guest identity before it asks for a credential, so the ticket, the draft
    // and the upload all belong to the guest.
    guests->token = validToken;
    auto model = makeModel();
    const SupportCredential guest = await(model->credential());
    const std::string ticket =
        await(client.createSupportTicket("Guest's", "Body", "op-guest", "dev-1", guest, {})).ticket.id;
    await(model->beginDraft(ticket));
    await(model->addFiles({sourceFile("report.pdf", "0123456789")}));
    const std::string key = model->draftKey();
    // Part 1 stays in flight while the account changes. The owner must therefore be checked again
    // after each wait, not just at the start.
    standIn.holdRequests("PUT", "/parts/1");
    auto uploading = model->uploadFile(model->draft().files.at(0).id, ticket, guest, "guest");
    waitForHeld(1);
    signIn();
    standIn.releaseHeld();
    try {
        // The task was started earlier and can only be moved, so it is handed over here.
        await(std::move(uploading));
        ADD_FAILURE() << "the upload went on for another owner";
    } catch (const SupportFailure& failure) {
        EXPECT_EQ(failure.kind, SupportFailure::Case::accountChanged);
    }
    EXPECT_EQ(requestsTo("PUT", "/parts/2").size(), 0u);
    // A guest's draft is owned by the hash of the guest token, so storedDraft() with its account
    // hash does not fit.
    const auto stored = SupportDraftText::decode(*defaults->stringValue(key), sha256Hex(validToken));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->files.at(0).upload);
    // A change of account says nothing about the file, so no failure is written on it and the
    // guest can go on with the upload later.
    EXPECT_EQ(stored->files.at(0).failure, std::nullopt);
}

// MARK: - Submissions

TEST_F(SupportSendTest, TheRequestIsStoredBeforeItLeavesAndRepeatedUnchanged) {
    signIn();
    auto model = makeModel();
    await(model->beginDraft(std::nullopt));
    model->editSubject("Stuck");
    model->editBody("Body");
    const std::string key = model->draftKey();
    standIn.holdRequests("POST", "/support/tickets", 1);
    auto sending = model->send();
    waitForHeld(1);
    // Read while the request is held and unanswered: the submission found here must have been
    // saved before the answer. If the app quit now, the next start could repeat the same
    // operation.
    const auto stored = storedDraft(key);
    ASSERT_TRUE(stored && stored->submission);
    const std::string operation = stored->submission->operationID;
    EXPECT_EQ(operationOf(requestsTo("POST", "/support/tickets").at(0)), operation);
    // The text form of a UUID: 32 digits and four hyphens. The loop below also asks for lower
    // case.
    EXPECT_EQ(operation.size(), 36u);
    for (const char c : operation) EXPECT_FALSE(c >= 'A' && c <= 'Z');
    standIn.releaseHeld();
    EXPECT_TRUE(await(std::move(sending)));

    // Once more, the service applies the creation and the answer is lost on every attempt.
    model->editSubject("Again");
    model->editBody("Body");
    // One lost answer for each attempt the client makes by itself; with fewer, a later attempt
    // would succeed and the send would not fail.
    for (int i = 0; i < 3; ++i) standIn.scriptFault(OrreryStandIn::Fault::drop);
    EXPECT_FALSE(await(model->send()));
    standIn.clearScripted();
    EXPECT_EQ(model->draftError(), "The service cannot be reached. You can continue offline.");
    ASSERT_TRUE(model->draft().submission);
    // From here on the request must keep this ID, as it is how the service tells a repeat from a
    // second ticket.
    const std::string again = model->draft().submission->operationID;
    EXPECT_TRUE(await(model->send()));
    const auto creations = requestsTo("POST", "/support/tickets");
    // Starts at 1 because entry 0 is the creation of the first ticket, which has an operation ID
    // of its own.
    for (std::size_t i = 1; i < creations.size(); ++i) EXPECT_EQ(operationOf(creations[i]), again) << i;
    EXPECT_EQ(model->tickets().size(), 2u);  // each ticket once
}

// A stored request may be dropped only when the service has surely not applied it and repeating it
// would be refused again. When the outcome may still change, as after signing in again or when the
// service is back, it stays.
TEST_F(SupportSendTest, OnlyARefusalForGoodDropsTheStoredRequest) {
    signIn();
    struct Row {
        int status;
        const char* reason;
        bool kept;
    };
    // The conflict and the empty message are final answers and free the draft for editing; 401 and
    // 503 can pass, so the same request waits for another try.
    const std::vector<Row> rows{{409, "operation_conflict", false}, {400, "empty_message", false},
                                {401, "unauthorized", true},        {503, "unavailable", true}};
    for (const Row& row : rows) {
        auto model = makeModel();
        await(model->beginDraft(std::nullopt));
        model->editSubject("Stuck");
        model->editBody("Body");
        scriptJSON(std::string(R"({"reason":")") + row.reason + "\"}", row.status);
        EXPECT_FALSE(await(model->send())) << row.status;
        EXPECT_EQ(model->draftError(), OrreryCore::SupportServiceError(row.status, row.reason, false).description());
        EXPECT_EQ(model->draft().submission.has_value(), row.kept) << row.status;
        // The saved draft must agree with the one in memory, or a restart would bring back a
        // request that was already given up.
        EXPECT_EQ(storedDraft(model->draftKey())->submission.has_value(), row.kept) << row.status;
        // Changing the text under a pending operation ID would make the repeat differ from the
        // request the service may have seen.
        model->editSubject("next");  // refused while a request is pending
        EXPECT_EQ(model->draft().subject, row.kept ? "Stuck" : "next") << row.status;
        // All rows use the draft of a new ticket, so it is emptied here before the next row opens
        // it.
        await(model->discardDraft());
    }
}

// MARK: - Diagnostics

class SupportDiagnosticsSendTest : public SupportSendTest {
protected:
    void SetUp() override {
        // The archive folders counted below are this test's alone: other test programs running
        // beside it make folders of the same name in the shared temporary folder.
        if (const char* before = std::getenv("TMPDIR")) previousTemporary = before;
        // The folder has to exist before TMPDIR points to it, as the archive is built below it and
        // archiveFolders() lists it.
        fs::create_directories(folder.path() / "tmp", ignored);
        ::setenv("TMPDIR", (folder.path() / "tmp").c_str(), 1);
        withDiagnostics();
        // A store in the test's own folder, so the archive holds no logs from outside the test.
        logStore = OrreryCore::DiagnosticLogStore::make({folder.path() / "Logs", defaults, nullptr, 3600, nullptr, nullptr});
    }
    void TearDown() override {
        logStore->stop();
        // The environment belongs to the whole process, so it is put back for the tests that
        // follow. A variable that was not set is removed rather than set to an empty text.
        if (previousTemporary) {
            ::setenv("TMPDIR", previousTemporary->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }

    // Absent when TMPDIR was not set, which is different from a value that is empty.
    std::optional<std::string> previousTemporary;
    std::error_code ignored;
};

TEST_F(SupportDiagnosticsSendTest, AFreshTicketCarriesTheArchiveInAReplyWithoutText) {
    signIn();
    auto model = makeModel();
    await(model->beginDraft(std::nullopt));
    // A precondition: the switch is on in a new draft without the test touching it, so the send
    // below has an archive to build.
    ASSERT_TRUE(model->includeDiagnostics());
    model->editSubject("Logs");
    model->editBody("With logs.");
    // Every draft set is saved at once: none may list the archive with the switch still on, or a
    // quit at that moment would attach a second archive on the next send.
    int archiveWithSwitchOn = 0;
    // Looks at the draft at each change signal, since a state that lasted for a single save would
    // be gone by the time the held request is reached.
    QObject::connect(model.get(), &SupportModel::draftChanged, [&] {
        for (const auto& file : model->draft().files) {
            if (file.name == "diagnostics.zip" && model->draft().includeDiagnostics) ++archiveWithSwitchOn;
        }
    });
    // The first upload fails; the next send goes on with the archive already made.
    standIn.holdRequests("POST", "/attachments", 1);
    auto sending = model->send();
    // By now the archive is built and listed in the draft, and its attachment has been requested
    // but not answered.
    waitForHeld(1);
    ASSERT_EQ(model->draft().files.size(), 1u);
    EXPECT_EQ(model->draft().files[0].name, "diagnostics.zip");
    EXPECT_EQ(model->draft().files[0].contentType, "application/zip");
    EXPECT_FALSE(model->draft().includeDiagnostics);
    EXPECT_EQ(storedDraft(model->draftKey())->includeDiagnostics, false);
    EXPECT_EQ(archiveWithSwitchOn, 0);
    // The draft has its own copy of the archive, so the folder it was built in is removed before
    // the upload begins.
    EXPECT_EQ(archiveFolders(), 0u);
    model->cancelSend();
    EXPECT_FALSE(await(std::move(sending)));
    // Cancelling is the user's own choice, so it ends the send without a message.
    EXPECT_EQ(model->draftError(), std::nullopt);
    standIn.releaseHeld();
    const std::string archiveID = model->draft().files[0].id;

    EXPECT_TRUE(await(model->send()));
    // The second send found the switch off and the archive among the files, and so asked for no
    // second report.
    EXPECT_EQ(diagnostics->reports, 1);
    const auto replies = requestsTo("POST", "/messages");
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(RavuzUzov::Json::parse(replies[0].body)["body"], "");
    const auto messages = messagesAt(model->detail()->ticket.id);
    ASSERT_EQ(messages.size(), 2u);
    ASSERT_EQ(messages[1].attachments.size(), 1u);
    EXPECT_EQ(messages[1].attachments[0].name, "diagnostics.zip");
    // A zip file begins with these two letters, so the bytes that arrived are an archive and not
    // just a file of that name.
    EXPECT_EQ(downloaded(messages[1].attachments[0]).substr(0, 2), "PK");
    EXPECT_FALSE(archiveID.empty());
}

TEST_F(SupportDiagnosticsSendTest, AnArchiveThatCannotGoLeavesTheSwitchOn) {
    signIn();
    auto model = makeModel();
    await(model->beginDraft("T-1"));
    model->editBody("With logs.");
    await(model->addFiles({sourceFile("big.txt", std::string(19, 'x'))}));
    // The reply limit minus one byte: no archive fits beside the file.
    model->setCapabilities(SupportCapabilities{true, 100, 20, 10, 4});
    EXPECT_FALSE(await(model->send()));
    EXPECT_EQ(model->draftError(),
              "The diagnostic logs and the selected files exceed the reply size limit. Remove some files, or choose a "
              "shorter timeframe.");
    // The switch and the files stay as they were, so the user can follow the message and send
    // again.
    EXPECT_TRUE(model->draft().includeDiagnostics);
    EXPECT_EQ(model->draft().files.size(), 1u);
    // The archive was too large to keep, but its folder must be removed on this path as well.
    EXPECT_EQ(archiveFolders(), 0u);

    // No diagnostics offered any more.
    context->diagnostics.reset();
    // With the switch still on, a missing source stops the send. Sending without the logs is left
    // to the user, who would otherwise believe they were attached.
    EXPECT_FALSE(await(model->send()));
    EXPECT_EQ(model->draftError(),
              "Diagnostic logs are unavailable. Turn off Include Diagnostic Logs to send without them.");
    EXPECT_TRUE(model->draft().includeDiagnostics);
    EXPECT_TRUE(requestsTo("POST", "/attachments").empty());
}

TEST_F(SupportDiagnosticsSendTest, SigningOutWhileTheArchiveIsBuiltAddsNothing) {
    signIn();
    const std::string id = makeTicket("logs");
    auto model = makeModel();
    await(model->beginDraft(id));
    model->editBody("With logs.");
    // Taken while signed in, because the key depends on the owner and the model's own would be
    // another after the sign-out.
    const std::string key = model->draftKey();
    diagnostics->whileBuilding = [this] { signOut(); };
    EXPECT_FALSE(await(model->send()));
    EXPECT_EQ(model->draftError(), accountChanged);
    const auto stored = storedDraft(key);
    ASSERT_TRUE(stored);
    // The finished archive must not be added after the owner has changed. The account's saved
    // draft still has the switch on, so a later send builds a new one.
    EXPECT_TRUE(stored->files.empty());
    EXPECT_TRUE(stored->includeDiagnostics);
    EXPECT_EQ(archiveFolders(), 0u);
    EXPECT_TRUE(requestsTo("POST", "/attachments").empty());
}

// MARK: - Interruptions

TEST_F(SupportSendTest, AnotherConversationOpenedMidSendLeavesBothDraftsWhole) {
    signIn();
    const std::string first = makeTicket("first");
    const std::string second = makeTicket("second");
    auto model = makeModel();
    await(model->beginDraft(first));
    model->editBody("About the first.");
    await(model->addFiles({sourceFile("report.pdf", "0123456789")}));
    // Needed after the switch to the second ticket, when draftKey() no longer names this draft.
    const std::string firstKey = model->draftKey();
    standIn.holdRequests("PUT", "/parts/2");
    auto sending = model->send();
    waitForHeld(1);
    // The send is waiting for part 2 of the first draft. When it wakes, the model holds another
    // draft, and nothing of the first may be written into it.
    await(model->beginDraft(second));
    model->editBody("About the second.");
    standIn.releaseHeld();
    EXPECT_FALSE(await(std::move(sending)));
    EXPECT_EQ(model->draftError(), std::nullopt);
    EXPECT_FALSE(model->isSending());
    EXPECT_EQ(model->draft().body, "About the second.");
    EXPECT_TRUE(model->draft().files.empty());
    EXPECT_EQ(model->draft().submission, std::nullopt);
    // Part 2 was already on its way, but the send must notice the change before it starts another
    // part.
    EXPECT_EQ(requestsTo("PUT", "/parts/3").size(), 0u);
    const auto stored = storedDraft(firstKey);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->body, "About the first.");
    ASSERT_EQ(stored->files.size(), 1u);
    EXPECT_TRUE(stored->files[0].upload);
    // An interruption is no fault of the file, so the saved draft keeps the upload without a
    // failure.
    EXPECT_EQ(stored->files[0].failure, std::nullopt);

    // The first resumes where it stopped.
    await(model->beginDraft(first));
    standIn.clearRequests();
    EXPECT_TRUE(await(model->send()));
    // Part 1 was answered before the switch and is not sent again; part 3 was not yet sent and
    // goes once. Part 2 is left open, as it was in flight when the send stopped.
    EXPECT_EQ(requestsTo("PUT", "/parts/1").size(), 0u);
    EXPECT_EQ(requestsTo("PUT", "/parts/3").size(), 1u);
    const auto messages = messagesAt(first);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].body, "About the first.");
    ASSERT_EQ(messages[1].attachments.size(), 1u);
    EXPECT_EQ(downloaded(messages[1].attachments[0]), "0123456789");
    // The message the ticket was made with, and nothing else: the second draft was written but not
    // sent.
    EXPECT_EQ(messagesAt(second).size(), 1u);
}

TEST_F(SupportSendTest, ATicketOpenedMidSendKeepsItsConversation) {
    signIn();
    const std::string opened = makeTicket("opened");
    auto model = makeModel();
    await(model->beginDraft(std::nullopt));
    model->setPresented(SupportPresentation::newTicket());
    model->editSubject("With a file");
    model->editBody("See the file.");
    await(model->addFiles({sourceFile("report.pdf", "0123456789")}));
    standIn.holdRequests("POST", "/support/tickets", 1);
    auto sending = model->send();
    waitForHeld(1);
    // A reply notification opens another ticket while the new one is being made.
    ASSERT_TRUE(await(model->presentTicket(opened)));
    standIn.releaseHeld();
    // Unlike opening another draft, showing another ticket does not stop the send. It goes on to
    // the upload and the reply, and leaves what is on screen alone.
    EXPECT_TRUE(await(std::move(sending)));
    EXPECT_EQ(requestsTo("POST", "/messages").size(), 1u) << "the file followed the new ticket";
    EXPECT_EQ(model->presented(), SupportPresentation::ticket(opened));
    ASSERT_TRUE(model->detail());
    EXPECT_EQ(model->detail()->ticket.id, opened) << "the open conversation keeps its thread";
}

TEST_F(SupportSendTest, CancellingMidUploadKeepsWhatWasSent) {
    signIn();
    const std::string id = makeTicket("cancelled");
    auto model = makeModel();
    await(model->beginDraft(id));
    model->editBody("Files.");
    // Four bytes are a single part, so the hold on part 2 catches b.txt, after a.txt has been
    // completed.
    await(model->addFiles({sourceFile("a.txt", "aaaa"), sourceFile("b.txt", "0123456789")}));
    standIn.holdRequests("PUT", "/parts/2");
    auto sending = model->send();
    waitForHeld(1);
    model->cancelSend();
    // The held request has not been released yet, so the cancelled send must end without waiting
    // for its answer.
    EXPECT_FALSE(await(std::move(sending)));
    EXPECT_EQ(model->draftError(), std::nullopt);
    EXPECT_FALSE(model->isSending());
    EXPECT_EQ(model->uploadProgress(), std::nullopt);
    EXPECT_TRUE(model->draft().files[0].ready);
    EXPECT_TRUE(model->draft().files[1].upload);
    EXPECT_EQ(model->draft().files[1].failure, std::nullopt);
    standIn.releaseHeld();

    standIn.clearRequests();
    EXPECT_TRUE(await(model->send()));
    // Covers both files: a.txt is ready and needs no upload, and b.txt goes on after its first
    // part.
    EXPECT_EQ(requestsTo("PUT", "/parts/1").size(), 0u);
    const auto messages = messagesAt(id);
    ASSERT_EQ(messages.size(), 2u);
    ASSERT_EQ(messages[1].attachments.size(), 2u);
    // The whole content comes back although its parts were sent in two separate sends.
    EXPECT_EQ(downloaded(messages[1].attachments[1]), "0123456789");
}

}  // namespace
