// The support desk's stored records: their JSON forms as later versions must read them,
// and the rule that a stored draft never names a file outside its own copy folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "OrreryAccount/SupportModel/SupportRecords.h"
#include "OrreryCore/tests/TestFolder.h"
#include "RavuzUzov/Base/Json.h"

namespace {

using namespace OrreryAccount;
using RavuzUzov::Json::DecodeError;

// Both owners are 64 hex letters, the shape of the SHA-256 hex keys that the send tests use as
// owners. They differ, so a path under one can be checked against the other.
const std::string ownerA(64, 'a');
const std::string ownerB(64, 'b');
const std::string fileID = "0F0E0D0C-0B0A-4908-8706-050403020100";

// The path is built from ownerA with the same id and name as the record, so the result agrees with
// itself and is kept when decoded for ownerA. Tests that need a bad path overwrite localPath
// afterwards.
SupportPendingFile copiedFile(const std::string& id = fileID, const std::string& name = "photo.png") {
    SupportPendingFile file;
    file.id = id;
    file.name = name;
    file.bytes = 12;
    file.contentType = "image/png";
    file.localPath = SupportDraftFiles::localPath(ownerA, id, name);
    file.operationID = "2b1d7c9a-7b1e-4c53-9d7e-1d1e9f00aa01";
    return file;
}

TEST(SupportRecordsTest, ADraftWritesNoAbsentMemberAndReadsBackEqual) {
    SupportDraft draft;
    draft.subject = "Wheels";
    draft.body = "They squeak.";
    draft.files.push_back(copiedFile());
    const std::string text = SupportDraftText::encode(draft);
    // The search finds the bare word anywhere in the text, so the sample subject, body and file
    // name must not contain one of these words.
    for (const char* key : {"createdTicketID", "submission", "upload", "ready", "failure"}) {
        EXPECT_EQ(text.find(key), std::string::npos) << key;
    }
    // The draft never set this flag, so the line also fixes its default, true, which older stored
    // drafts without the member rely on.
    EXPECT_NE(text.find("\"includeDiagnostics\":true"), std::string::npos);
    EXPECT_EQ(SupportDraftText::decode(text, ownerA), draft);

    draft.createdTicketID = "T-1";
    // Set away from its default, so a flag lost on the way would come back as true and break the
    // equality below.
    draft.includeDiagnostics = false;
    draft.files[0].failure = "Upload failed.";
    draft.files[0].ready = OrreryCore::SupportFile{"F-1", "photo.png", 12, "image/png", "ready", "2026-01-01T00:00:00Z", {}};
    draft.submission = SupportSubmission{SupportSubmission::Reply{"They squeak.", {"F-1"}, true}, "op-1"};
    EXPECT_EQ(SupportDraftText::decode(SupportDraftText::encode(draft), ownerA), draft);
}

TEST(SupportRecordsTest, StoredDraftsOfEarlierFormsRead) {
    struct Row {
        const char* text;
        bool readable;
        // Compared only for rows that read; in the unreadable rows it is a filler.
        bool includeDiagnostics;
    };
    // An absent flag reads as true and a null createdTicketID as an absent one. A missing body or
    // a member of the wrong type makes the whole draft unreadable: decode returns an empty
    // optional and does not throw.
    const std::vector<Row> rows{
        {R"({"subject":"","body":"x","files":[]})", true, true},
        {R"({"subject":"","body":"x","files":[],"includeDiagnostics":false})", true, false},
        {R"({"subject":"","body":"x","files":[],"createdTicketID":null})", true, true},
        {R"({"subject":"","files":[]})", false, true},
        {R"({"subject":"","body":"x","files":{}})", false, true},
        {R"({"subject":"","body":"x","files":[],"includeDiagnostics":"no"})", false, true},
        {"not json", false, true},
    };
    for (const Row& row : rows) {
        const auto draft = SupportDraftText::decode(row.text, ownerA);
        EXPECT_EQ(draft.has_value(), row.readable) << row.text;
        // A failed EXPECT does not end the test, so without this check an unexpectedly unreadable
        // row would dereference an empty optional.
        if (draft) {
            EXPECT_EQ(draft->includeDiagnostics, row.includeDiagnostics) << row.text;
        }
    }
}

TEST(SupportRecordsTest, ARequestNamesExactlyOneCase) {
    using RavuzUzov::Json::decodeText;
    // No case, then two cases. In the second text both cases are complete, so it is their number
    // that is refused and not their contents.
    for (const char* request : {R"({})", R"({"ticket":{"subject":"a","body":"b"},"reply":{"body":"","attachmentIDs":[],"reopen":false}})"}) {
        const std::string text = std::string(R"({"request":)") + request + R"(,"operationID":"op"})";
        try {
            decodeText<SupportSubmission>(text);
            ADD_FAILURE() << request;
        } catch (const DecodeError& error) {
            EXPECT_EQ(error.kind, DecodeError::Kind::wrongType);
            EXPECT_NE(std::string(error.what()).find("Invalid number of keys found, expected one."), std::string::npos);
        }
    }
    // An empty body with no attachments decodes: the decoder checks the form of a reply, not
    // whether it says anything.
    const auto reply = decodeText<SupportSubmission>(
        R"({"request":{"reply":{"body":"","attachmentIDs":[],"reopen":false}},"operationID":"op"})");
    EXPECT_EQ(reply.request, SupportSubmission::Request(SupportSubmission::Reply{"", {}, false}));
    const auto ticket =
        decodeText<SupportSubmission>(R"({"request":{"ticket":{"subject":"S","body":"B"}},"operationID":"op"})");
    EXPECT_EQ(ticket.request, SupportSubmission::Request(SupportSubmission::Ticket{"S", "B"}));
    // The number of cases is right here, but the ticket lacks its body, and that is refused too.
    EXPECT_THROW(decodeText<SupportSubmission>(R"({"request":{"ticket":{"subject":"S"}},"operationID":"op"})"),
                 DecodeError);
}

TEST(SupportRecordsTest, ThePresentationOfANewTicketIsNotATicketNamedLikeIt) {
    EXPECT_EQ(SupportPresentation::newTicket().id(), "new-ticket");
    EXPECT_EQ(SupportPresentation::ticket("new-ticket").id(), "new-ticket");
    // The two share an id, so code that must tell them apart has to compare the values and not
    // id().
    EXPECT_FALSE(SupportPresentation::ticket("new-ticket") == SupportPresentation::newTicket());
    EXPECT_EQ(SupportPresentation::ticket("T-1"), SupportPresentation::ticket("T-1"));
}

TEST(SupportRecordsTest, AStoredDraftKeepsOnlyFilesInTheirOwnFolder) {
    struct Row {
        const char* name;
        SupportPendingFile file;
        bool kept;
    };
    // Replaces just the path. The id and name are passed on to the record, so a row can have a
    // path that matches its own id and name and must still be dropped, as with the name "..".
    const auto withPath = [](std::string path, std::string id = fileID, std::string name = "photo.png") {
        SupportPendingFile file = copiedFile(id, name);
        file.localPath = std::move(path);
        return file;
    };
    const std::vector<Row> rows{
        {"its own folder", copiedFile(), true},
        {"a lower-case id", copiedFile("0f0e0d0c-0b0a-4908-8706-050403020100"), true},
        {"a parent step", withPath("../x"), false},
        {"a parent step in the name", withPath(ownerA + "/" + fileID + "/..", fileID, ".."), false},
        {"an absolute path", withPath("/etc/passwd"), false},
        {"four components", withPath(ownerA + "/" + fileID + "/sub/photo.png"), false},
        {"another owner's key", withPath(ownerB + "/" + fileID + "/photo.png"), false},
        {"another file's folder", withPath(ownerA + "/11111111-2222-4333-8444-555555555555/photo.png"), false},
        {"an id that is no UUID", withPath(ownerA + "/..", "..", "photo.png"), false},
        {"an empty name", withPath(ownerA + "/" + fileID + "/", fileID, ""), false},
    };
    SupportDraft stored;
    stored.body = "kept";
    // Encoding takes the bad paths as they are; they are sorted out on reading, where the owner is
    // given.
    for (const Row& row : rows) stored.files.push_back(row.file);
    std::vector<std::string> dropped;
    // A bad file costs the draft that file and nothing else, and the callback hears of it. Of the
    // ten rows two are kept, so it must run eight times.
    const auto draft = SupportDraftText::decode(SupportDraftText::encode(stored), ownerA,
                                                [&](const SupportPendingFile& file) { dropped.push_back(file.localPath); });
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->body, "kept");
    std::vector<SupportPendingFile> expected;
    for (const Row& row : rows) {
        if (row.kept) expected.push_back(row.file);
    }
    // Vector equality also checks that the kept files stay in their stored order.
    EXPECT_EQ(draft->files, expected);
    EXPECT_EQ(dropped.size(), rows.size() - expected.size());
}

TEST(SupportRecordsTest, RemovingACopyNeverReachesBehindALink) {
    OrreryCore::Testing::TestFolder folder;
    const std::filesystem::path root = folder.path() / "SupportDrafts";
    const std::filesystem::path outside = folder.path() / "outside";
    std::filesystem::create_directories(outside / "keep");
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything is removed.
    std::ofstream(outside / "keep" / "precious.txt") << "mine";
    std::filesystem::create_directories(root / ownerA);
    // A copy folder that is a link to a folder outside: the link goes, the folder stays.
    std::filesystem::create_directory_symlink(outside / "keep", root / ownerA / fileID);
    SupportDraftFiles::removeCopyFolder(root, ownerA, fileID);
    // symlink_status looks at the link itself. A plain exists would follow it, and would also
    // report false for a link left dangling after its target was deleted.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(root / ownerA / fileID)));
    EXPECT_TRUE(std::filesystem::exists(outside / "keep" / "precious.txt"));
    // An owner folder that is a link: nothing behind it is touched.
    std::filesystem::create_directory_symlink(outside, root / ownerB);
    // "keep" is a real folder behind the link, so following the owner link would lead to
    // outside/keep and delete the file checked next.
    SupportDraftFiles::removeCopyFolder(root, ownerB, "keep");
    EXPECT_TRUE(std::filesystem::exists(outside / "keep" / "precious.txt"));
    // A real copy folder goes with everything in it.
    std::filesystem::create_directories(root / ownerA / "A" / "inner");
    // The link lies inside a folder that is removed with its contents, so the removal must delete
    // the link without descending into it.
    std::filesystem::create_directory_symlink(outside, root / ownerA / "A" / "link");
    SupportDraftFiles::removeCopyFolder(root, ownerA, "A");
    EXPECT_FALSE(std::filesystem::exists(root / ownerA / "A"));
    EXPECT_TRUE(std::filesystem::exists(outside / "keep" / "precious.txt"));
}

}  // namespace
