// The support desk end to end through the whole game window, as a guest: the game launched as
// main launches it, offscreen, with the game's own account hook over the shipped dictionary and
// a family's service file naming this computer's back end, the back end's stand-in through the
// test-only base address, and the tests' private keyring. Every launch is a game in a process
// of its own over data folders the test keeps, so a launch finds what the one before stored,
// and a launch can be killed (SIGKILL) as a crash or a power cut ends it; the stand-in and the
// keyring live in the test's own process and outlive every game.
//
// - A grown-up writes a new ticket by keys, picks two files through the file chooser (the
//   visit survives the chooser taking the focus) and includes the logs; the game is killed.
//   The copies in the drafts folder are whole; the next launch shows the same draft, and
//   "Create Ticket" sends it: "Ticket created.", one ticket with both files and the logs, and
//   no draft or copy left.
// - A game killed while its ticket's creation, or a file's part, was on its way: the next
//   launch says what is left to send, and one send makes exactly one ticket with each file once.
// - Sends that fail (a dropped connection, a 503, bytes that are no answer, an empty 2xx, and,
//   in a game of its own as it takes the client's 12 s time-out, a body slower than that) each
//   show a sentence in view with the sheet, the draft and its files kept; then one send makes
//   exactly one ticket. A note or an error below a long draft's fold is scrolled into view.
//
// With RACER_GROWNUPS_PICTURES set to a folder, the window is saved there at some stages.

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerUI/Shell/RacerShellModel.h"

#include "OrreryAccount/SupportModel/SupportModel.h"
#include "OrreryCore/UserDefaults.h"
#include "OrreryStandIn.h"
#include "RacerServices/RacerAccount.h"
#include "RacerServices/ServiceFile.h"
#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/Kit/Announcer.h"
#include "RacerUI/Shell/RacerShellStartup.h"
#include "RacerUI/Shell/ServicesAccount.h"
#include "RacerUI/tests/Support/GameWindow.h"
#include "RacerUI/tests/Support/GrownUpQuestion.h"
#include "RacerUI/tests/Support/QtFileDialogChecks.h"

#include "OrreryDevice/tests/PrivateSecretService.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QtQml/qqmlextensionplugin.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
using namespace RacerUI::TestSupport;
using OrreryStandIn::Fault;

[[maybe_unused]] const auto* const kGame =
    addGameWindowApplication({.name = "support-desk-window-tests", .inMemory = true});

// One keyring for every game: the guest identity a game registers is the next launch's too.
class Keyring : public ::testing::Environment {
public:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet(kOwnProcessGame)) service = new OrreryDeviceTests::PrivateSecretService;
    }
    void TearDown() override { delete service; }
    static inline OrreryDeviceTests::PrivateSecretService* service = nullptr;
};
[[maybe_unused]] const auto* const kKeyring = ::testing::AddGlobalTestEnvironment(new Keyring);

const PictureFolder pictures{"RACER_GROWNUPS_PICTURES"};
const char* const kBundleID = "com.tindle.Sumvale.Kerbdash";
// Where the test's files to attach are, and the note a relaunched composer should show.
const char* const kSourcesVariable = "RACER_DESK_SOURCES";
const char* const kNoteVariable = "RACER_DESK_NOTE";
// What a game prints once it is ready to be killed.
const char* const kKillMe = "DESK-GAME-READY-TO-BE-KILLED";

const QString subject = QStringLiteral("The race froze");
const QString message = QStringLiteral("It stopped after the countdown on the bridge track.");
const std::vector<std::string> fileNames = {"bridge-track.png", "notes.txt"};

template <class Done>
::testing::AssertionResult waitUntil(Done done, const char* what, int ms = 30'000) {
    if (QTest::qWaitFor([&] { return done(); }, ms)) {
        settle();
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "still waiting for " << what;
}

std::string sha256(const std::string& bytes) {
    return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256).toHex().toStdString();
}

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// --- The test's side: the family's folders, the stand-in and the games -------------------------

// The data folders the games share, the family's service file in them, the files to attach,
// and the stand-in named by the test-only base address.
struct Family {
    QTemporaryDir root{QDir(QFileInfo::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm") : QDir::tempPath())
                           .filePath(QStringLiteral("support-desk-XXXXXX"))};
    OrreryStandIn::OrreryStandIn standIn;

    Family() {
        qputenv(RacerServices::RacerAccount::baseURLVariable, QByteArray::fromStdString(standIn.baseAddress()));
        const auto file = RacerServices::ServiceFile::path(folder("XDG_CONFIG_HOME"), kBundleID);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << R"({"RacerAPIHost": "127.0.0.1", "OrreryProductionHost": "127.0.0.1"})";
        std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        // A picture's worth of every byte value, and a line of text.
        std::string picture;
        for (int i = 0; i < 300'000; ++i) picture.push_back(static_cast<char>((i * 7919) % 256));
        std::filesystem::create_directories(sources());
        std::ofstream(sources() / fileNames[0], std::ios::binary) << picture;
        std::ofstream(sources() / fileNames[1]) << "Level 4, after the third question.\n";
    }
    ~Family() { qunsetenv(RacerServices::RacerAccount::baseURLVariable); }

    std::filesystem::path folder(const char* name) const { return root.path().toStdString() + "/" + name; }
    std::filesystem::path sources() const { return folder("sources"); }
    // Where the game copies the files of a draft.
    std::filesystem::path draftsFolder() const { return folder("XDG_DATA_HOME") / kBundleID / "Orrery" / "SupportDrafts"; }
    // The copies in the drafts folder, by file name.
    std::map<std::string, std::string> copies() const {
        std::map<std::string, std::string> found;
        if (!std::filesystem::exists(draftsFolder())) return found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(draftsFolder())) {
            if (entry.is_regular_file()) found[entry.path().filename().string()] = contents(entry.path());
        }
        return found;
    }
    // The stored drafts' keys in the game's user defaults.
    QStringList storedDrafts() const {
        const auto text = contents(folder("XDG_CONFIG_HOME") / kBundleID / "UserDefaults.json");
        QStringList keys;
        for (const QString& key : QJsonDocument::fromJson(QByteArray::fromStdString(text)).object().keys()) {
            if (key.startsWith(QString::fromUtf8(OrreryAccount::SupportModel::draftKeyStart))) keys << key;
        }
        return keys;
    }
    // Exactly one ticket, holding both files once and the logs.
    ::testing::AssertionResult holdsOneTicketWithTheFiles() const {
        const auto counts = standIn.supportCounts();
        std::multiset<std::string> expected;
        for (const auto& name : fileNames) expected.insert(sha256(contents(sources() / name)));
        std::size_t logs = 0;
        for (const auto& request : standIn.requests()) {
            logs += request.method == "POST" && request.path.ends_with("/attachments") &&
                    request.body.find("\"diagnostics.zip\"") != std::string::npos;
        }
        std::multiset<std::string> files = counts.attachmentHashes;
        for (const auto& hash : expected) {
            const auto found = files.find(hash);
            if (found == files.end()) return ::testing::AssertionFailure() << "a file is missing";
            files.erase(found);
        }
        if (counts.tickets != 1 || files.size() != 1 || *files.begin() == "uploading" || logs < 1) {
            return ::testing::AssertionFailure() << counts.tickets << " tickets, " << counts.attachmentHashes.size()
                                                 << " attachments, " << logs << " log archives announced";
        }
        return ::testing::AssertionSuccess();
    }

    // The game cases `filter` names, in a process of their own over the family's folders.
    std::unique_ptr<QProcess> start(const QString& filter, const QString& note = {}) const {
        auto game = std::make_unique<QProcess>();
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromUtf8(kOwnProcessGame), QStringLiteral("1"));
        // The named case runs whatever shard of the family's tests started it.
        environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
            environment.insert(QString::fromUtf8(name), QString::fromStdString(folder(name).string()));
        }
        environment.insert(QString::fromUtf8(kSourcesVariable), QString::fromStdString(sources().string()));
        if (!note.isEmpty()) environment.insert(QString::fromUtf8(kNoteVariable), note);
        game->setProcessEnvironment(environment);
        game->setProcessChannelMode(QProcess::MergedChannels);
        game->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SupportDeskGame.") + filter});
        return game;
    }
    // Runs the game to its end: it passes.
    ::testing::AssertionResult play(const QString& filter, const QString& note = {}) const {
        const auto game = start(filter, note);
        if (!game->waitForFinished(300'000)) return ::testing::AssertionFailure() << filter.toStdString() << " did not end";
        const QString output = QString::fromUtf8(game->readAll());
        if (game->exitStatus() != QProcess::NormalExit || game->exitCode() != 0 ||
            !output.contains(QStringLiteral("[  PASSED  ] 1 test"))) {
            return ::testing::AssertionFailure() << output.toStdString();
        }
        return ::testing::AssertionSuccess();
    }
    // Runs the game until `ready`, then kills it as a crash would.
    template <class Ready>
    ::testing::AssertionResult playAndKill(const QString& filter, Ready ready) const {
        const auto game = start(filter);
        QString output;
        const bool reached = QTest::qWaitFor(
            [&] {
                output += QString::fromUtf8(game->readAll());
                return ready(output) || game->state() == QProcess::NotRunning;
            },
            120'000);
        if (!reached || game->state() == QProcess::NotRunning) {
            game->waitForFinished(1'000);
            return ::testing::AssertionFailure() << filter.toStdString() << " ended before it was killed:\n"
                                                 << (output + QString::fromUtf8(game->readAll())).toStdString();
        }
        ::kill(static_cast<pid_t>(game->processId()), SIGKILL);
        game->waitForFinished(10'000);
        return ::testing::AssertionSuccess();
    }
};

bool killMeSaid(const QString& output) { return output.contains(QString::fromUtf8(kKillMe)); }

// --- The game's side ---------------------------------------------------------------------------

// The game launched with its own account hook; the intro passed.
struct Game {
    GameLaunch launch;
    QQuickWindow* window = nullptr;
    RootController* root = nullptr;
    RacerShellModel* model = nullptr;

    Game() {
        RacerShellStartup::of(RacerShellModel::forTheme(RavuzUzov::RacerTheme::street), servicesHook());
        window = launch.launch(RavuzUzov::RacerTheme::street);
        if (!window) return;
        root = launch.root();
        model = &root->model();
        root->setScenePhase(ScenePhase::active);
        settle();
        if (visibleItem(window, "intro.continue")) press(window, "intro.continue");
    }
};

// Help → Support (or Grown-ups, then its Support page), the grown-up question answered, and
// the desk loaded.
enum class Way { helpMenu, grownUpsPage };
void openDesk(Game& game, Way way = Way::helpMenu) {
    if (way == Way::helpMenu) {
        ASSERT_TRUE(chooseFromHelp(game.window, "menu.support"));
    } else {
        ASSERT_TRUE(click(game.window, "shell.adult"));
    }
    ASSERT_TRUE(answerQuestion(game.window, *game.root));
    if (way == Way::grownUpsPage) {
        ASSERT_TRUE(click(game.window, "settings.open.support"));
    }
    ASSERT_EQ(game.root->grownUpsPageText(), "support");
    ASSERT_TRUE(waitUntil([&] { return visibleItem(game.window, "support.desk") != nullptr; }, "the desk"));
    ASSERT_TRUE(waitUntil([&] { return !visibleItem(game.window, "support.loading"); }, "the list"));
}

bool composerOpen(QQuickWindow* window) { return visibleItem(window, "support.send") != nullptr; }

bool sendEnabled(QQuickWindow* window) {
    QQuickItem* send = visibleItem(window, "support.send");
    return send && send->isEnabled();
}

// The composer, with its stored draft read (once the keyring has named the owner).
void openComposer(Game& game) {
    auto* support = qobject_cast<OrreryAccount::SupportModel*>(game.model->account()->supportModel());
    ASSERT_NE(support, nullptr);
    ASSERT_TRUE(click(game.window, "support.newTicket"));
    ASSERT_TRUE(waitUntil([&] { return composerOpen(game.window) && !support->isLoadingDraft(); }, "the composer"));
}

QString fieldText(QQuickWindow* window, const char* name) {
    QQuickItem* item = visibleItem(window, name);
    if (!item) return QStringLiteral("<%1 not on screen>").arg(QString::fromUtf8(name));
    // The message is a paragraph editor around its text area.
    const QVariant editor = item->property("editor");
    if (editor.isValid() && editor.value<QObject*>()) return editor.value<QObject*>()->property("text").toString();
    return item->property("text").toString();
}

// Whether the named line stands whole inside the composer's scrolling form, where a grown-up
// sees it without scrolling.
::testing::AssertionResult inView(QQuickWindow* window, const char* name) {
    QQuickItem* item = visibleItem(window, name);
    QQuickItem* form = visibleItem(window, "support.composer.scroll");
    if (!item || !form) return ::testing::AssertionFailure() << name << " is not on screen";
    const QRectF line = sceneRect(item);
    const QRectF shown = sceneRect(form);
    if (line.top() < shown.top() - 0.5 || line.bottom() > shown.bottom() + 0.5) {
        return ::testing::AssertionFailure() << name << " spans " << line.top() << " to " << line.bottom()
                                             << " where the form shows " << shown.top() << " to " << shown.bottom();
    }
    return ::testing::AssertionSuccess();
}

// The named line in view once the window has drawn (a form scrolls as its layout settles).
::testing::AssertionResult shownInView(QQuickWindow* window, const char* name) {
    const bool seen = QTest::qWaitFor(
        [&] {
            (void)window->grabWindow();
            return bool(inView(window, name));
        },
        2'000);
    return seen ? ::testing::AssertionSuccess() : inView(window, name);
}

QStringList fileRows(QQuickWindow* window) {
    QStringList names;
    for (const auto& name : fileNames) {
        if (visibleItem(window, ("support.remove." + name).c_str())) names << QString::fromStdString(name);
    }
    return names;
}

// The file chooser: "Attach Files", the folder shown, the file clicked, then "Open". While it
// is open the grown-up's visit survives the window losing the focus.
void pickFile(Game& game, const std::filesystem::path& folder, const std::string& name) {
    QQuickWindow* window = game.window;
    ASSERT_TRUE(click(window, "support.attach"));
    // The host's desk, its composer sheet, and the sheet's chooser.
    QQuickItem* host = visibleItem(window, "support.host");
    ASSERT_NE(host, nullptr);
    QObject* desk = host->property("screen").value<QObject*>();
    ASSERT_NE(desk, nullptr);
    QObject* sheet = desk->property("sheet").value<QObject*>();
    ASSERT_NE(sheet, nullptr);
    QObject* chooser = sheet->property("fileChooser").value<QObject*>();
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(waitUntil([&] { return chooser->property("visible").toBool(); }, "the chooser"));
    EXPECT_TRUE(readableQtDialog(window));
    game.root->setScenePhase(ScenePhase::inactive);
    settle();
    ASSERT_TRUE(game.root->grownUpsPresent()) << "the chooser's focus ended the visit";
    game.root->setScenePhase(ScenePhase::active);
    ASSERT_TRUE(goToQtDialogFolder(window, QString::fromStdString(folder.string())));
    QQuickItem* row = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            QList<QQuickItem*> rows;
            for (int i = 0; i < 8; ++i) {
                if (QQuickItem* each = visibleItem(window, ("fileDialogDelegate" + std::to_string(i)).c_str());
                    each && each->property("fileName").toString() == QString::fromStdString(name)) {
                    row = each;
                }
            }
            return row != nullptr;
        },
        "the file in the chooser"));
    QTest::mouseClick(window, Qt::LeftButton, {}, row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
    settle();
    QQuickItem* open = visibleTextItem(window, QStringLiteral("Open"));
    ASSERT_NE(open, nullptr);
    QTest::mouseClick(window, Qt::LeftButton, {}, open->mapToScene(QPointF(open->width() / 2, open->height() / 2)).toPoint());
    ASSERT_TRUE(waitUntil([&] { return !chooser->property("visible").toBool(); }, "the chooser to close"));
    ASSERT_TRUE(waitUntil([&] { return visibleItem(window, ("support.remove." + name).c_str()) != nullptr; }, "the file's row"));
}

// A new ticket written by keys, two files picked through the chooser, and the logs included.
void writeTicket(Game& game) {
    QQuickWindow* window = game.window;
    ASSERT_NO_FATAL_FAILURE(openComposer(game));
    ASSERT_TRUE(waitUntil([&] { return window->activeFocusItem() && window->activeFocusItem()->objectName() == "support.subject"; },
                          "the subject's focus"));
    typeKeys(window, subject);
    key(window, Qt::Key_Return);
    typeKeys(window, message);
    // Opened by the keys and closed by Escape, the chooser gives the keys back to its button.
    ASSERT_TRUE(tabTo(window, "support.attach"));
    key(window, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !openQtDialogFolder(window).isEmpty(); }, "the chooser"));
    key(window, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return openQtDialogFolder(window).isEmpty(); }, "the chooser to close"));
    EXPECT_TRUE(keysOn(window, "support.attach"));
    const std::filesystem::path sources = qEnvironmentVariable(kSourcesVariable).toStdString();
    for (const auto& name : fileNames) ASSERT_NO_FATAL_FAILURE(pickFile(game, sources, name));
    // Closed, the chooser keeps the visit no more; the next visit finds the draft.
    game.root->setScenePhase(ScenePhase::inactive);
    game.root->setScenePhase(ScenePhase::active);
    ASSERT_FALSE(game.root->grownUpsPresent()) << "a closed chooser still kept the visit";
    ASSERT_NO_FATAL_FAILURE(openDesk(game));
    ASSERT_NO_FATAL_FAILURE(openComposer(game));
    EXPECT_EQ(fieldText(window, "support.message"), message);
    QQuickItem* logs = visibleItem(window, "support.includeLogs");
    ASSERT_NE(logs, nullptr);
    if (!logs->property("checked").toBool()) {
        ASSERT_TRUE(click(window, "support.includeLogs"));
    }
    EXPECT_TRUE(logs->property("checked").toBool());
    ASSERT_TRUE(waitUntil([&] { return !visibleItem(window, "support.progress"); }, "the copies"));
    EXPECT_EQ(fieldText(window, "support.subject"), subject);
    EXPECT_EQ(fieldText(window, "support.message"), message);
    EXPECT_EQ(fileRows(window).size(), 2);
    pictures(window, "support-desk-composer-files");
}

// The composer of the next launch shows the same draft.
void expectKeptDraft(QQuickWindow* window) {
    EXPECT_EQ(fieldText(window, "support.subject"), subject);
    EXPECT_EQ(fieldText(window, "support.message"), message);
    EXPECT_EQ(fileRows(window).size(), 2);
    QQuickItem* logs = visibleItem(window, "support.includeLogs");
    ASSERT_NE(logs, nullptr);
    EXPECT_TRUE(logs->property("checked").toBool());
}

// Send, and the sheet closes with the announcement.
void sendAndSeeItGo(QQuickWindow* window) {
    Announcer::shared().clear();
    ASSERT_TRUE(waitUntil([&] { return sendEnabled(window); }, "Send"));
    ASSERT_TRUE(click(window, "support.send"));
    ASSERT_TRUE(waitUntil([&] { return !composerOpen(window); }, "the sheet to close"));
    EXPECT_TRUE(Announcer::shared().recentTexts().contains(QStringLiteral("Ticket created.")))
        << Announcer::shared().recentTexts().join(" | ").toStdString();
}

void waitToBeKilled() {
    std::printf("%s\n", kKillMe);
    std::fflush(stdout);
    QTest::qWait(120'000);
    ADD_FAILURE() << "never killed";
}

// A game case runs only in a process of its own, started by one of the family's tests.
#define OWN_PROCESS_GAME()                                         \
    if (!qEnvironmentVariableIsSet(kOwnProcessGame)) {             \
        GTEST_SKIP() << "a game of its own process";               \
    }                                                              \
    Game game;                                                     \
    ASSERT_NE(game.window, nullptr)

TEST(SupportDeskGame, WriteATicketAndWaitToBeKilled) {
    OWN_PROCESS_GAME();
    // The shipped dictionary with the family's file: the desk, and no stand-alone diagnostics.
    ASSERT_NE(game.model->account(), nullptr);
    EXPECT_TRUE(game.model->account()->hasSupportModel());
    EXPECT_FALSE(game.model->account()->hasDiagnosticsModel());
    ASSERT_NO_FATAL_FAILURE(openDesk(game));
    ASSERT_NO_FATAL_FAILURE(writeTicket(game));
    waitToBeKilled();
}

TEST(SupportDeskGame, SendTheKeptDraft) {
    OWN_PROCESS_GAME();
    ASSERT_NO_FATAL_FAILURE(openDesk(game, Way::grownUpsPage));
    ASSERT_NO_FATAL_FAILURE(openComposer(game));
    expectKeptDraft(game.window);
    sendAndSeeItGo(game.window);
    pictures(game.window, "support-desk-sent");
    game.model->shutdown();
}

TEST(SupportDeskGame, SendAndWaitToBeKilled) {
    OWN_PROCESS_GAME();
    ASSERT_NO_FATAL_FAILURE(openDesk(game));
    ASSERT_NO_FATAL_FAILURE(openComposer(game));
    expectKeptDraft(game.window);
    ASSERT_TRUE(waitUntil([&] { return sendEnabled(game.window); }, "Send"));
    ASSERT_TRUE(click(game.window, "support.send"));
    waitToBeKilled();
}

TEST(SupportDeskGame, FinishTheEarlierSend) {
    OWN_PROCESS_GAME();
    ASSERT_NO_FATAL_FAILURE(openDesk(game));
    ASSERT_NO_FATAL_FAILURE(openComposer(game));
    // The note follows the earlier send's resumption, which may finish after the sheet opens.
    const QString note = qEnvironmentVariable(kNoteVariable);
    EXPECT_TRUE(waitUntil([&] { return textOf(game.window, "support.note") == note; }, "the earlier send's note"))
        << textOf(game.window, "support.note").toStdString();
    EXPECT_TRUE(shownInView(game.window, "support.note"));
    EXPECT_EQ(fieldText(game.window, "support.message"), message);
    EXPECT_EQ(fileRows(game.window).size(), 2);
    pictures(game.window, "support-desk-earlier-message");
    sendAndSeeItGo(game.window);
    game.model->shutdown();
}

// The failing service: each fault scripted for the send's next requests (Qt Network itself
// sends a request again after some of them), then forgotten. With RACER_DESK_SLOW_BODY set,
// only a body slower than the client's time-out, which takes that time-out to fail.
const char* const kSlowBodyVariable = "RACER_DESK_SLOW_BODY";

TEST(SupportDeskGame, FailedSendsKeepTheDraft) {
    if (!qEnvironmentVariableIsSet(kOwnProcessGame)) {
        GTEST_SKIP() << "a game of its own process";
    }
    const bool slowBody = qEnvironmentVariableIsSet(kSlowBodyVariable);
    OrreryStandIn::Options options;
    // The client gives up after 12 s with nothing moving.
    if (slowBody) options.trickleInterval = std::chrono::milliseconds(13'000);
    OrreryStandIn::OrreryStandIn standIn(options);
    qputenv(RacerServices::RacerAccount::baseURLVariable, QByteArray::fromStdString(standIn.baseAddress()));
    Game game;
    ASSERT_NE(game.window, nullptr);
    QQuickWindow* window = game.window;
    ASSERT_NO_FATAL_FAILURE(openDesk(game));
    ASSERT_NO_FATAL_FAILURE(writeTicket(game));
    struct Row {
        Fault fault;
        const char* name;
    };
    const std::vector<Row> rows = slowBody ? std::vector<Row>{{Fault::trickle, "slow"}}
                                           : std::vector<Row>{{Fault::drop, "drop"},
                                                              {Fault::unavailable, "unavailable"},
                                                              {Fault::garbage, "garbage"},
                                                              {Fault::emptySuccess, "empty"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (int request = 0; request < 8; ++request) standIn.scriptFault(row.fault);
        ASSERT_TRUE(waitUntil([&] { return sendEnabled(window); }, "Send"));
        ASSERT_TRUE(click(window, "support.send"));
        ASSERT_TRUE(waitUntil([&] { return visibleItem(window, "support.error") != nullptr; }, "the failure's sentence"));
        EXPECT_FALSE(textOf(window, "support.error").trimmed().isEmpty());
        EXPECT_TRUE(shownInView(window, "support.error"));
        EXPECT_TRUE(composerOpen(window));
        EXPECT_EQ(fieldText(window, "support.subject"), subject);
        EXPECT_EQ(fieldText(window, "support.message"), message);
        EXPECT_EQ(fileRows(window).size(), 2);
        pictures(window, QStringLiteral("support-desk-send-%1").arg(QString::fromUtf8(row.name)));
        standIn.clearScripted();
        ASSERT_TRUE(waitUntil([&] { return visibleItem(window, "support.send") && visibleItem(window, "support.send")->isEnabled(); },
                              "Send again"));
    }
    sendAndSeeItGo(window);
    const auto counts = standIn.supportCounts();
    EXPECT_EQ(counts.tickets, 1u);
    EXPECT_EQ(counts.attachmentHashes.size(), 3u);
    EXPECT_EQ(counts.attachmentHashes.count("uploading"), 0u);
    game.model->shutdown();
    qunsetenv(RacerServices::RacerAccount::baseURLVariable);
}

// --- The family's tests ------------------------------------------------------------------------

TEST(SupportDeskWindow, AKilledGameKeepsItsDraftAndTheNextLaunchSendsItOnce) {
    Family family;
    ASSERT_TRUE(family.playAndKill(QStringLiteral("WriteATicketAndWaitToBeKilled"), killMeSaid));
    // The copies are whole, and the draft is stored.
    const auto copies = family.copies();
    for (const auto& name : fileNames) {
        ASSERT_TRUE(copies.contains(name)) << name;
        EXPECT_EQ(copies.at(name), contents(family.sources() / name)) << name;
    }
    EXPECT_EQ(family.storedDrafts().size(), 1);
    EXPECT_EQ(family.standIn.supportCounts().tickets, 0u) << "nothing is sent before Create Ticket";

    ASSERT_TRUE(family.play(QStringLiteral("SendTheKeptDraft")));
    EXPECT_TRUE(family.holdsOneTicketWithTheFiles());
    EXPECT_TRUE(family.storedDrafts().isEmpty());
    EXPECT_TRUE(family.copies().empty());
}

TEST(SupportDeskWindow, AGameKilledMidSendFinishesItOnceOnTheNextLaunch) {
    const struct {
        const char* method;
        const char* path;
        const char* note;
    } cases[] = {
        {"POST", "/support/tickets", "Sending your earlier message first."},
        {"PUT", "/parts/1", "Ticket created. Retry to finish sending attachments."},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.path);
        Family family;
        ASSERT_TRUE(family.playAndKill(QStringLiteral("WriteATicketAndWaitToBeKilled"), killMeSaid));
        family.standIn.holdRequests(each.method, each.path, 1);
        ASSERT_TRUE(family.playAndKill(QStringLiteral("SendAndWaitToBeKilled"),
                                       [&](const QString&) { return family.standIn.heldCount() == 1; }));
        // The held request is answered (its connection is gone): the service did its part.
        family.standIn.releaseHeld();
        ASSERT_TRUE(family.play(QStringLiteral("FinishTheEarlierSend"), QString::fromUtf8(each.note)));
        EXPECT_TRUE(family.holdsOneTicketWithTheFiles());
        EXPECT_TRUE(family.storedDrafts().isEmpty());
    }
}

TEST(SupportDeskWindow, FailedSendsKeepTheSheetTheDraftAndItsFiles) {
    Family family;
    EXPECT_TRUE(family.play(QStringLiteral("FailedSendsKeepTheDraft")));
}

TEST(SupportDeskWindow, ABodySlowerThanItsTimeOutKeepsTheSheetTheDraftAndItsFiles) {
    Family family;
    qputenv(kSlowBodyVariable, "1");
    EXPECT_TRUE(family.play(QStringLiteral("FailedSendsKeepTheDraft")));
    qunsetenv(kSlowBodyVariable);
}

}  // namespace
