// A support ticket's conversation through the whole game window, end to end: the game launched
// as main launches it, offscreen, over a store in a temporary folder, with the game's own
// account hook over a family's service file, the back end's stand-in on loopback (through the
// test-only base address) and the tests' private keyring. Support's replies are added on the
// stand-in's side.
//
// A grown-up writes a ticket from the Support page, reads support's reply (marked read, the
// row's dot gone), sees the next reply arrive with the refresh, answers it, closes and reopens
// the ticket, and downloads its attachments: a picture opens itself, a desktop entry its
// folder, and no download folder outlives the game. A service that fails shows its sentence
// under the thread, never in its place.
//
// With RACER_GROWNUPS_PICTURES set to a folder, the window is saved there at some stages.

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerUI/Shell/RacerShellModel.h"

#include "OrreryAccount/SupportModel/SupportModel.h"
#include "OrreryCore/TemporaryFiles.h"
#include "OrreryStandIn.h"
#include "OrreryUI/Kit/SupportAnnouncer.h"
#include "OrreryUI/Support/SupportDownloads.h"
#include "RacerServices/RacerAccount.h"
#include "RacerServices/ServiceFile.h"
#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/Shell/RacerShellStartup.h"
#include "RacerUI/Shell/ServicesAccount.h"
#include "RacerUI/tests/Support/GameWindow.h"
#include "RacerUI/tests/Support/GrownUpQuestion.h"

#include "OrreryDevice/tests/PrivateSecretService.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QImage>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
using namespace RacerUI::TestSupport;

[[maybe_unused]] const auto* const kGame = addGameWindowApplication({.name = "support-conversation-tests"});

class Keyring : public ::testing::Environment {
public:
    void SetUp() override { service = new OrreryDeviceTests::PrivateSecretService; }
    void TearDown() override { delete service; }
    static inline OrreryDeviceTests::PrivateSecretService* service = nullptr;
};
[[maybe_unused]] const auto* const kKeyring = ::testing::AddGlobalTestEnvironment(new Keyring);

const PictureFolder pictures{"RACER_GROWNUPS_PICTURES"};

}  // namespace

// What the desktop is asked to open: the file handler of QDesktopServices, recorded.
class FileHandler : public QObject {
    Q_OBJECT
public:
    FileHandler() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~FileHandler() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    std::vector<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl& url) { opened.push_back(url); }
};

namespace {

template <class Done>
::testing::AssertionResult waitUntil(Done done, const char* what) {
    if (QTest::qWaitFor([&] { return done(); }, 30'000)) {
        settle();
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "still waiting for " << what;
}

QList<QQuickItem*> shownItems(QQuickWindow* window, const char* name) {
    QList<QQuickItem*> found;
    collect(window->contentItem(), QString::fromUtf8(name), found);
    QList<QQuickItem*> shown;
    for (QQuickItem* item : found) {
        if (item->isVisible()) shown.append(item);
    }
    return shown;
}

QStringList authors(QQuickWindow* window) {
    QStringList texts;
    for (QQuickItem* item : shownItems(window, "support.author")) texts.append(item->property("text").toString());
    return texts;
}

std::string pngBytes() {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes.toStdString();
}

std::vector<std::filesystem::path> downloadFolders() {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(OrreryCore::TemporaryFiles::root(), error)) {
        if (entry.path().filename().string().starts_with(OrreryUI::SupportDownloads::folderPrefix)) found.push_back(entry.path());
    }
    return found;
}

bool sendEnabled(QQuickWindow* window) {
    QQuickItem* send = visibleItem(window, "support.send");
    return send && send->isEnabled();
}

// The Support page by the grown-ups button, the question and the page's card.
void openSupportPage(QQuickWindow* window, RootController& root) {
    ASSERT_TRUE(press(window, "shell.adult"));
    ASSERT_TRUE(answerQuestion(window, root));
    ASSERT_TRUE(press(window, "settings.open.support"));
    ASSERT_TRUE(waitUntil([&] { return visibleItem(window, "support.newTicket") != nullptr; }, "the support desk"));
}

TEST(SupportConversationWindow, AGrownUpReadsAnswersClosesAndDownloadsThroughTheGameWindow) {
    // The downloads' temporary root, this test's own.
    QTemporaryDir temporary;
    qputenv("TMPDIR", temporary.path().toLocal8Bit());
    OrreryStandIn::OrreryStandIn standIn;
    qputenv(RacerServices::RacerAccount::baseURLVariable, QByteArray::fromStdString(standIn.baseAddress()));
    {
        const auto file = RacerServices::ServiceFile::path(OrreryCore::UserDefaults::configFolder(), "com.tindle.Sumvale.Kerbdash");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << R"({"RacerAPIHost": "127.0.0.1", "OrreryProductionHost": "127.0.0.1"})";
        std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    RacerShellStartup::of(RacerShellModel::forTheme(RavuzUzov::RacerTheme::street), servicesHook());
    GameLaunch launch;
    QQuickWindow* window = launch.launch(RavuzUzov::RacerTheme::street);
    ASSERT_NE(window, nullptr);
    RootController& root = *launch.root();
    root.setScenePhase(ScenePhase::active);
    settle();
    if (visibleItem(window, "intro.continue")) press(window, "intro.continue");
    window->requestActivate();
    ASSERT_TRUE(waitUntil([&] { return window->isActive(); }, "the game window's focus"));
    FileHandler desktop;

    // --- A ticket written on the Support page. --------------------------------------------------
    openSupportPage(window, root);
    auto* model = qobject_cast<OrreryAccount::SupportModel*>(root.model().account()->supportModel());
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(press(window, "support.newTicket"));
    ASSERT_TRUE(waitUntil([&] { return visibleItem(window, "support.subject") != nullptr; }, "the composer"));
    ASSERT_TRUE(click(window, "support.subject"));
    typeKeys(window, QStringLiteral("The race froze"));
    key(window, Qt::Key_Return);
    typeKeys(window, QStringLiteral("Right after the countdown"));
    // Send waits for the stored draft, read once the keyring has named the owner.
    ASSERT_TRUE(waitUntil([&] { return sendEnabled(window); }, "Send"));
    ASSERT_TRUE(press(window, "support.send"));
    ASSERT_TRUE(waitUntil([&] { return standIn.supportCounts().tickets == 1 && !visibleItem(window, "support.send"); },
                          "the ticket sent"))
        << standIn.supportCounts().tickets << " tickets; the composer's error: "
        << textOf(window, "support.error").toStdString() << "; the draft's subject: " << model->draft().subject;
    ASSERT_TRUE(waitUntil([&] { return model->tickets().size() == 1; }, "the ticket listed"));
    const std::string ticket = model->tickets().front().id;
    const QString row = QStringLiteral("support.ticket.") + QString::fromStdString(ticket);

    // --- Support answers with files; the row shows the dot after the page is opened again. -------
    ASSERT_TRUE(standIn.addSupportReply(ticket, "Could you send a picture of the track?",
                                        {{"track.png", pngBytes(), "ready", "image/png"},
                                         {"launch.desktop", "[Desktop Entry]\nType=Application\nExec=sh\nName=Launch\n"},
                                         {"old-log.txt", "gone", "deleted"},
                                         {"trace.zip", std::string(2'000, 'z'), "scanning"}}));
    ASSERT_TRUE(press(window, "settings.back"));
    ASSERT_TRUE(press(window, "settings.open.support"));
    ASSERT_TRUE(waitUntil([&] { return visibleItem(window, "support.unread") != nullptr; }, "the unread dot"));
    standIn.clearRequests();
    ASSERT_TRUE(click(window, row.toUtf8().constData()));
    ASSERT_TRUE(waitUntil([&] { return visibleItem(window, "support.thread") != nullptr; }, "the thread"));
    // The ticket as the send left it shows at once, and the reload brings support's reply on top
    // (the new ticket's diagnostics went in a message of their own).
    ASSERT_TRUE(waitUntil([&] { return authors(window) == QStringList({"Tindle Support", "You", "You"}); },
                          "support's reply on top"));
    EXPECT_EQ(textOf(window, "support.status"), "Waiting for You");
    const auto marks = [&] {
        std::vector<std::string> bodies;
        for (const auto& request : standIn.requests()) {
            if (request.method == "POST" && request.path.ends_with("/support/tickets/" + ticket + "/read")) {
                bodies.push_back(request.body);
            }
        }
        return bodies;
    };
    // The thread marks what it shows: the send's copy (sequence 2) and then the reload (3). The
    // two marks may be on their way at once, over connections of their own, and reach the
    // service in either order.
    const auto marked = [&](std::size_t from, const char* sequence) {
        const std::vector<std::string> bodies = marks();
        for (std::size_t index = from; index < bodies.size(); ++index) {
            if (bodies[index].find(sequence) != std::string::npos) return true;
        }
        return false;
    };
    ASSERT_TRUE(waitUntil([&] { return !standIn.supportTicket(ticket)->unread; }, "the read mark"));
    EXPECT_TRUE(marked(0, "\"sequence\":3"));
    ASSERT_TRUE(waitUntil([&] { return shownItems(window, "support.unread").isEmpty(); }, "the dot gone"));
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        window->resize(size);
        settle();
        EXPECT_TRUE(withinWidth(window, "support.conversation.frame")) << size.width();
        pictures(window, QStringLiteral("support-conversation-%1x%2").arg(size.width()).arg(size.height()));
    }
    window->resize(900, 650);
    settle();

    // --- The next reply arrives with the refresh, and is marked read too. ------------------------
    ASSERT_TRUE(standIn.addSupportReply(ticket, "Thanks, we are looking at it."));
    const std::size_t marksBefore = marks().size();
    QTimer* refresh = nullptr;
    for (QObject* up = visibleItem(window, "support.conversation.frame"); up && !refresh; up = up->parent()) {
        refresh = up->findChild<QTimer*>(QStringLiteral("support.refreshTimer"));
    }
    ASSERT_NE(refresh, nullptr);
    ASSERT_TRUE(waitUntil([&] { return refresh->isActive(); }, "the refresh's wait"));
    refresh->start(0);  // fifteen seconds pass
    ASSERT_TRUE(waitUntil([&] { return authors(window).size() == 4; }, "the new reply"));
    EXPECT_EQ(authors(window).front(), "Tindle Support");
    ASSERT_TRUE(waitUntil([&] { return marked(marksBefore, "\"sequence\":4"); }, "a read mark of the new reply"));

    // --- By keys: the close question, which Escape leaves unanswered. -------------------------------
    ASSERT_TRUE(tabTo(window, "support.closeTicket"));
    key(window, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return visibleItem(window, "support.closeQuestion.close") != nullptr; }, "the question"));
    key(window, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return visibleItem(window, "support.closeQuestion.close") == nullptr; }, "no question"));
    EXPECT_NE(visibleItem(window, "support.thread"), nullptr) << "Escape closed only the question";
    QTest::qWait(100);
    EXPECT_EQ(standIn.supportTicket(ticket)->status, "waiting_customer");

    // --- A reply in the composer over the conversation, opened by keys. -----------------------------
    ASSERT_TRUE(tabTo(window, "support.reply"));
    key(window, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return visibleItem(window, "support.messageField") != nullptr; }, "the reply composer"));
    QTest::qWait(100);
    typeKeys(window, QStringLiteral("Here it is"));
    pictures(window, "support-conversation-reply");
    ASSERT_TRUE(waitUntil([&] { return sendEnabled(window); }, "Send"));
    ASSERT_TRUE(click(window, "support.send"));
    ASSERT_TRUE(waitUntil([&] { return visibleItem(window, "support.messageField") == nullptr; }, "the reply sent"));
    EXPECT_EQ(OrreryUI::SupportAnnouncer::shared().recent().back(), "Reply sent.");
    EXPECT_EQ(standIn.supportTicket(ticket)->bodies.back(), "Here it is");

    // --- Closing asks first; reopening does not. ----------------------------------------------------
    ASSERT_TRUE(waitUntil([&] { return visibleItem(window, "support.closeTicket")->isEnabled(); }, "the close button"));
    ASSERT_TRUE(click(window, "support.closeTicket"));
    ASSERT_TRUE(waitUntil([&] { return visibleItem(window, "support.closeQuestion.close") != nullptr; }, "the question"));
    pictures(window, "support-conversation-close-question");
    ASSERT_TRUE(click(window, "support.closeQuestion.close"));
    ASSERT_TRUE(waitUntil([&] { return textOf(window, "support.closeTicket") == "Reopen Ticket"; }, "closed"));
    EXPECT_EQ(standIn.supportTicket(ticket)->status, "closed");
    ASSERT_TRUE(waitUntil([&] { return visibleItem(window, "support.closeTicket")->isEnabled(); }, "the reopen button"));
    ASSERT_TRUE(click(window, "support.closeTicket"));
    EXPECT_EQ(visibleItem(window, "support.closeQuestion.close"), nullptr);
    ASSERT_TRUE(waitUntil([&] { return standIn.supportTicket(ticket)->status == "open"; }, "reopened"));
    ASSERT_TRUE(waitUntil([&] { return textOf(window, "support.closeTicket") == "Close Ticket"; }, "the close title"));

    // --- A service that fails: the thread stays, the sentence below it. -------------------------------
    ASSERT_TRUE(waitUntil([&] { return visibleItem(window, "support.closeTicket")->isEnabled(); }, "the close button"));
    const auto refuseNext = [&] { standIn.scriptAnswer({400, {{"Content-Type", "application/json"}}, "{}"}); };
    refuseNext();
    ASSERT_TRUE(click(window, "support.closeTicket"));
    ASSERT_TRUE(waitUntil([&] { return visibleItem(window, "support.closeQuestion.close") != nullptr; }, "the question"));
    ASSERT_TRUE(click(window, "support.closeQuestion.close"));
    ASSERT_TRUE(waitUntil([&] { return visibleItem(window, "support.ticketError") != nullptr; }, "the failure"));
    EXPECT_NE(visibleItem(window, "support.thread"), nullptr);
    EXPECT_NE(visibleItem(window, "support.ticketTryAgain"), nullptr);
    standIn.clearScripted();
    EXPECT_EQ(standIn.supportTicket(ticket)->status, "open");

    // --- Downloads: a picture opens itself, owner-only; a desktop entry opens its folder. ---------
    const auto files = [&] {
        for (const OrreryCore::SupportMessage& message : model->detail()->messages) {
            if (message.author == "support" && !message.attachments.empty()) return message.attachments;
        }
        return std::vector<OrreryCore::SupportFile>{};
    }();
    ASSERT_EQ(files.size(), 4u);
    refuseNext();
    const std::string picture = "support.download." + files[0].id;
    ASSERT_TRUE(click(window, picture.c_str()));
    ASSERT_TRUE(waitUntil([&] { return visibleItem(window, "support.downloadError") != nullptr; }, "the download's failure"));
    standIn.clearScripted();
    ASSERT_TRUE(click(window, picture.c_str()));
    ASSERT_TRUE(waitUntil([&] { return desktop.opened.size() == 1; }, "the picture opened"));
    const std::string shown = desktop.opened[0].toLocalFile().toStdString();
    EXPECT_TRUE(shown.ends_with("/track.png")) << shown;
    struct stat info {};
    ASSERT_EQ(::stat(shown.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_NE(visibleItem(window, "support.downloadError"), nullptr) << "the failure's line outlives a success";
    const std::string entry = "support.download." + files[1].id;
    ASSERT_TRUE(click(window, entry.c_str()));
    ASSERT_TRUE(waitUntil([&] { return desktop.opened.size() == 2; }, "the entry's folder"));
    const std::filesystem::path folder = desktop.opened[1].toLocalFile().toStdString();
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
    EXPECT_TRUE(std::filesystem::exists(folder / "launch.desktop"));
    EXPECT_FALSE(visibleItem(window, ("support.download." + files[2].id).c_str())) << "a deleted file has no button";
    EXPECT_FALSE(visibleItem(window, ("support.download." + files[3].id).c_str())->isEnabled());
    pictures(window, "support-conversation-errors");
    EXPECT_EQ(downloadFolders().size(), 2u);

    // --- Done, and the game quits: no download folder is left. ----------------------------------------
    ASSERT_TRUE(click(window, "support.done"));
    ASSERT_TRUE(waitUntil([&] { return !model->presented(); }, "the sheet closed"));
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    EXPECT_TRUE(downloadFolders().empty());
    qunsetenv(RacerServices::RacerAccount::baseURLVariable);
    qunsetenv("TMPDIR");
}

}  // namespace

#include "SupportConversationWindowTest.moc"
