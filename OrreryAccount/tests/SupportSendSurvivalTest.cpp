// A send survives its process being killed at any moment: the composer runs in a child
// process of this test (the same executable, with its own folders for the drafts and the
// user defaults), killed while a file is copied, after the service applied the ticket's
// creation but before its answer arrived, in the middle of a part, and after the reply was
// applied; each fresh process finds the draft whole and the last send leaves exactly one
// ticket, one reply and each file once, byte for byte. The same holds when the power fails
// at any stored write of a send, and against a service that fails half its requests.
#include "SupportModelFixture.h"

#include "OrreryCore/TestSupport/FaultyFileSystem.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>

namespace {

using namespace SupportModelTesting;

const char* const actionVariable = "SUPPORT_SURVIVAL_ACTION";
const char* const baseVariable = "SUPPORT_SURVIVAL_BASE";
const char* const folderVariable = "SUPPORT_SURVIVAL_FOLDER";
const char* const cutVariable = "SUPPORT_SURVIVAL_CUT";
const char* const smallVariable = "SUPPORT_SURVIVAL_SMALL";

const std::string subject = "The race stops on lap three";
const std::string body = "After the third lap the keypad no longer answers.";

std::string sha256(const std::string& bytes) {
    return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256).toHex().toStdString();
}

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return std::move(out).str();
}

// The files the grown-up chooses: a small note, and a recording large enough that its copy
// takes a moment and its upload two parts of 8 MiB.
constexpr std::size_t recordingBytes = 9u << 20;
void writeChosenFiles(const fs::path& folder) {
    fs::create_directories(folder / "chosen");
    std::ofstream(folder / "chosen" / "note.txt", std::ios::binary) << "The keypad froze at 3 + 4.";
    std::ofstream recording(folder / "chosen" / "recording.mov", std::ios::binary);
    std::string block(1 << 20, '\0');
    for (std::size_t j = 0; j < block.size(); ++j) block[j] = static_cast<char>(j * 7 % 251);
    for (std::size_t i = 0; i < recordingBytes / block.size(); ++i) {
        block[0] = static_cast<char>(i);  // no two mebibytes alike
        recording << block;
    }
}

// The child: one run of the composer over the folders it was given, printing what it found.
TEST(SupportSendSurvivalChild, Run) {
    const char* action = std::getenv(actionVariable);
    if (!action) GTEST_SKIP() << "runs only as the child of the survival test";
    const fs::path folder = std::getenv(folderVariable);
    auto context = std::make_shared<ScriptedContext>(OrreryTransport::OrreryClient(
        configurationFor(std::getenv(baseVariable)), testIdentity(), std::make_shared<OrreryTransport::QtNetworkTransport>(),
        [] { return true; }));
    context->sessionToken = "session-1";
    context->accountID = "acct-1";
    // With a cut, the power fails just before the given rename of a stored file.
    const char* cut = std::getenv(cutVariable);
    auto files = std::make_shared<OrreryCore::FaultyFileSystem>();
    SupportModel::Parameters parameters;
    parameters.context = context;
    parameters.defaults = cut ? std::make_shared<OrreryCore::UserDefaults>(folder / "config" / "UserDefaults.json", files)
                              : std::make_shared<OrreryCore::UserDefaults>(folder / "config" / "UserDefaults.json");
    if (cut) parameters.files = files;
    parameters.guestStore = std::make_shared<MemoryGuestStore>();
    parameters.filesRoot = folder / "SupportDrafts";
    parameters.notificationSettings = std::make_shared<FixedSettings>();
    auto model = SupportModel::create(std::move(parameters));
    await(model->beginDraft(std::nullopt));

    // Every listed file is whole: its copy holds exactly the chosen file's bytes.
    bool whole = true;
    for (const SupportPendingFile& file : model->draft().files) {
        const auto copy = contents(SupportDraftFiles::copyPath(folder / "SupportDrafts", sha256Hex("acct-1"), file));
        whole = whole && copy == contents(folder / "chosen" / file.name) &&
                static_cast<std::int64_t>(copy.size()) == file.bytes;
    }
    std::cout << "listed=" << model->draft().files.size() << " whole=" << whole << std::endl;

    if (std::string_view(action) == "compose") {
        if (model->draft().subject.empty()) {
            model->editSubject(subject);
            model->editBody(body);
        }
        for (const char* name : {"note.txt", std::getenv(smallVariable) ? "short.txt" : "recording.mov"}) {
            const auto& files = model->draft().files;
            if (std::none_of(files.begin(), files.end(), [&](const auto& file) { return file.name == name; })) {
                await(model->addFiles({folder / "chosen" / name}));
            }
        }
        std::cout << "composed subject=" << (model->draft().subject == subject) << " body=" << (model->draft().body == body)
                  << " files=" << model->draft().files.size() << std::endl;
    } else {
        std::cout << "subject=" << (model->draft().subject == subject) << " body=" << (model->draft().body == body)
                  << std::endl;
        if (cut) {
            files->plan().calling(OrreryCore::FaultPlan::Operation::rename, std::atoi(cut), [files] {
                files->powerCut();
                std::_Exit(3);
            });
        }
        const bool sent = await(model->send());
        std::cout << "sent=" << sent << " error=" << model->draftError().value_or("") << std::endl;
    }
}

class SupportSendSurvivalTest : public SupportModelFixture {
protected:
    void SetUp() override {
        // Eight-MiB parts, as the service uses.
        desk = std::make_unique<OrreryStandIn::OrreryStandIn>();
        deskClient = std::make_unique<OrreryTransport::OrreryClient>(
            configurationFor(desk->baseAddress()), testIdentity(), std::make_shared<OrreryTransport::QtNetworkTransport>(),
            [] { return true; });
        await(deskClient->signIn("identity-1", "nonce", "session-1", "dev-1", "Ann", std::nullopt, {}));
        if (!round) writeChosenFiles(folder.path());
    }

    // Runs the child with `action` until it ends, or kills it once `killWhen` holds; returns
    // what it printed.
    std::string runChild(const std::string& action, const std::function<bool()>& killWhen = {},
                         std::map<QString, QString> extra = {}) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(actionVariable, QString::fromStdString(action));
        environment.insert(baseVariable, QString::fromStdString(desk->baseAddress()));
        environment.insert(folderVariable, QString::fromStdString(work().string()));
        for (const auto& [name, value] : extra) environment.insert(name, value);
        for (const char* xdg : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
            environment.insert(xdg, QString::fromStdString((folder.path() / "xdg").string()));
        }
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=SupportSendSurvivalChild.Run"});
        EXPECT_TRUE(child.waitForStarted(10'000));
        QElapsedTimer timer;
        timer.start();
        killed = false;
        while (child.state() != QProcess::NotRunning && timer.elapsed() < 60'000) {
            if (killWhen && killWhen()) {
                child.kill();  // SIGKILL: nothing of the child's runs after this
                killed = true;
                break;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            child.waitForFinished(2);
        }
        child.waitForFinished(10'000);
        const std::string printed = child.readAllStandardOutput().toStdString();
        exitCode = child.exitCode();
        if (!killed && !extra.contains(cutVariable)) {
            EXPECT_EQ(child.exitCode(), 0) << printed << child.readAllStandardError().toStdString();
        }
        return printed;
    }
    bool heldAtDesk() const { return desk->heldCount() > 0; }
    // The child's folders: the fixture's, or those of the current round.
    fs::path work() const { return round ? *round : folder.path(); }
    // A new service and new folders with the files chosen.
    void startOver(const fs::path& folderOfRound) {
        round = folderOfRound;
        fs::create_directories(*round);
        SetUp();
        writeChosenFiles(*round);
        std::ofstream(*round / "chosen" / "short.txt", std::ios::binary) << "0123456789";
    }
    // The recording's copy exists and is still being written.
    bool recordingHalfCopied() const {
        const fs::path owner = folder.path() / "SupportDrafts" / sha256Hex("acct-1");
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator(owner, error)) {
            if (entry.path().filename() == "recording.mov") {
                const auto size = fs::file_size(entry.path(), error);
                return !error && size > 0 && size < recordingBytes;
            }
        }
        return false;
    }

    std::unique_ptr<OrreryStandIn::OrreryStandIn> desk;
    std::unique_ptr<OrreryTransport::OrreryClient> deskClient;
    bool killed = false;
    int exitCode = 0;
    std::optional<fs::path> round;
};

TEST_F(SupportSendSurvivalTest, ASendSurvivesItsProcessBeingKilled) {
    const auto listedWhole = [](const std::string& printed) {
        return printed.find("whole=1") != std::string::npos;
    };
    // During the recording's copy (when the copy is caught under way), then to the end.
    std::string printed = runChild("compose", [&] { return recordingHalfCopied(); });
    EXPECT_TRUE(listedWhole(printed)) << printed;
    printed = runChild("compose");
    EXPECT_NE(printed.find("composed subject=1 body=1 files=2"), std::string::npos) << printed;

    // The creation applied by the service, its answer never read.
    desk->holdRequests("POST", "/support/tickets", 1);
    printed = runChild("send", [&] { return heldAtDesk(); });
    EXPECT_TRUE(killed);
    desk->releaseHeld();
    EXPECT_NE(printed.find("subject=1 body=1"), std::string::npos) << printed;

    // In the middle of the recording's second part.
    desk->holdRequests("PUT", "/parts/2", 1);
    printed = runChild("send", [&] { return heldAtDesk(); });
    EXPECT_TRUE(killed);
    desk->releaseHeld();
    EXPECT_TRUE(listedWhole(printed)) << printed;

    // The reply applied by the service, its answer never read.
    desk->holdRequests("POST", "/messages", 1);
    printed = runChild("send", [&] { return heldAtDesk(); });
    EXPECT_TRUE(killed);
    desk->releaseHeld();

    printed = runChild("send");
    EXPECT_NE(printed.find("listed=2 whole=1"), std::string::npos) << printed;
    EXPECT_NE(printed.find("sent=1"), std::string::npos) << printed;

    // Exactly once, byte for byte.
    const SupportCredential account = SupportCredential::account("session-1");
    const auto page = await(deskClient->supportTickets(std::nullopt, std::nullopt, account, {}));
    ASSERT_EQ(page.rows.size(), 1u);
    const auto detail = await(deskClient->supportTicket(page.rows[0].id, account, {}));
    EXPECT_EQ(detail.ticket.subject, subject);
    ASSERT_EQ(detail.messages.size(), 2u);
    EXPECT_EQ(detail.messages[0].body, body);
    const auto& reply = detail.messages[1];
    EXPECT_EQ(reply.body, "");
    ASSERT_EQ(reply.attachments.size(), 2u);
    std::set<std::string> sent;
    for (const auto& file : reply.attachments) sent.insert(file.name + " " + sha256(await(deskClient->downloadSupportAttachment(file, account, {}))));
    const std::set<std::string> chosen{"note.txt " + sha256(contents(folder.path() / "chosen" / "note.txt")),
                                       "recording.mov " + sha256(contents(folder.path() / "chosen" / "recording.mov"))};
    EXPECT_EQ(sent, chosen);
    const auto stored = desk->supportCounts();
    EXPECT_EQ(stored.tickets, 1u);
    EXPECT_EQ(stored.messages, 2u);
    EXPECT_EQ(stored.attachmentHashes, (std::multiset<std::string>{sha256(contents(folder.path() / "chosen" / "note.txt")),
                                                                    sha256(contents(folder.path() / "chosen" / "recording.mov"))}));
}

TEST_F(SupportSendSurvivalTest, APowerCutAtAnyStoredWriteOfASendLosesNothing) {
    const std::map<QString, QString> small{{smallVariable, "1"}};
    bool cutEveryWhere = false;
    for (int cut = 1; cut <= 40; ++cut) {
        startOver(folder.path() / ("round-" + std::to_string(cut)));
        runChild("compose", {}, small);
        auto withCut = small;
        withCut[cutVariable] = QString::number(cut);
        std::string printed = runChild("send", {}, withCut);
        const bool wasCut = exitCode == 3;
        // Back on: the grown-up finds the draft whole and sends it again, unless the cut came
        // after the draft was done with.
        if (wasCut) {
            printed = runChild("send", {}, small);
            if (printed.find("listed=0 ") == std::string::npos) {
                EXPECT_NE(printed.find("listed=2 whole=1"), std::string::npos) << cut << printed;
                EXPECT_NE(printed.find("subject=1 body=1"), std::string::npos) << cut << printed;
                EXPECT_NE(printed.find("sent=1"), std::string::npos) << cut << printed;
            }
        } else {
            EXPECT_NE(printed.find("sent=1"), std::string::npos) << cut << printed;
        }
        const auto stored = desk->supportCounts();
        EXPECT_EQ(stored.tickets, 1u) << cut;
        EXPECT_EQ(stored.messages, 2u) << cut;
        EXPECT_EQ(stored.attachmentHashes,
                  (std::multiset<std::string>{sha256(contents(work() / "chosen" / "note.txt")), sha256("0123456789")}))
            << cut;
        if (!wasCut) {
            cutEveryWhere = true;
            break;
        }
    }
    EXPECT_TRUE(cutEveryWhere) << "the send stores more often than the rounds cover";
}


TEST(SupportSendFaultsTest, AMisbehavingServiceLosesNothingAndEndsExactlyOnce) {
    // Half the requests of every endpoint fail: dropped, refused with 5xx, answered with
    // bytes that are not HTTP, or answered slowly.
    OrreryStandIn::Options options;
    options.supportPartSize = 4;
    options.trickleInterval = std::chrono::milliseconds(5);
    using OrreryStandIn::Fault;
    options.randomFaults = OrreryStandIn::RandomFaults{
        {Fault::drop, Fault::internalError, Fault::unavailable, Fault::garbage, Fault::trickle}, 0.5, 20261218};
    OrreryStandIn::OrreryStandIn desk(options);
    OrreryTransport::OrreryClient client(configurationFor(desk.baseAddress()), testIdentity(),
                                         std::make_shared<OrreryTransport::QtNetworkTransport>(), [] { return true; });
    // The test's own calls try until they get through.
    const auto eventually = [](auto call) {
        for (int attempt = 1;; ++attempt) {
            try {
                return await(call());
            } catch (...) {
                if (attempt == 30) throw;
            }
        }
    };
    eventually([&] { return client.signIn("identity-1", "nonce", "session-1", "dev-1", "Ann", std::nullopt, {}); });

    OrreryCore::Testing::TestFolder folder;
    auto context = std::make_shared<ScriptedContext>(client);
    context->sessionToken = "session-1";
    context->accountID = "acct-1";
    SupportModel::Parameters parameters;
    parameters.context = context;
    parameters.defaults = std::make_shared<OrreryCore::UserDefaults>();
    parameters.guestStore = std::make_shared<MemoryGuestStore>();
    parameters.filesRoot = folder.path() / "SupportDrafts";
    parameters.notificationSettings = std::make_shared<FixedSettings>();
    auto model = SupportModel::create(std::move(parameters));
    writeChosenFiles(folder.path());
    std::ofstream(folder.path() / "chosen" / "short.txt", std::ios::binary) << "0123456789";
    await(model->beginDraft(std::nullopt));
    model->editSubject(subject);
    model->editBody(body);
    await(model->addFiles({folder.path() / "chosen" / "note.txt", folder.path() / "chosen" / "short.txt"}));
    ASSERT_EQ(model->draft().files.size(), 2u);

    int sends = 0;
    bool sent = false;
    while (!sent && sends < 60) {
        ++sends;
        sent = await(model->send());
        if (sent) break;
        // A clear sentence, and nothing lost.
        EXPECT_FALSE(model->draftError().value_or("").empty()) << sends;
        EXPECT_EQ(model->draft().subject, subject);
        EXPECT_EQ(model->draft().body, body);
        ASSERT_EQ(model->draft().files.size(), 2u);
        for (const SupportPendingFile& file : model->draft().files) {
            EXPECT_EQ(contents(SupportDraftFiles::copyPath(folder.path() / "SupportDrafts", sha256Hex("acct-1"), file)),
                      contents(folder.path() / "chosen" / file.name));
        }
    }
    ASSERT_TRUE(sent) << model->draftError().value_or("");
    const auto stored = desk.supportCounts();
    EXPECT_EQ(stored.tickets, 1u);
    EXPECT_EQ(stored.messages, 2u);
    EXPECT_EQ(stored.attachmentHashes, (std::multiset<std::string>{sha256(contents(folder.path() / "chosen" / "note.txt")),
                                                                    sha256("0123456789")}));
}

}  // namespace
