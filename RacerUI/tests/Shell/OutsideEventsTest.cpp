// Support requests and opened racer files reaching the running game: the support check on
// its three triggers, the waiting file shown once the saves are ready, and how an opened
// file is read.
#include "RacerUI/Shell/RacerShellModel.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "OrreryCore/OrreryLogger.h"
#include "OrreryCore/tests/TestFolder.h"
#include "RacerStorage/Store/RacerCloudHome.h"
#include "RacerStorage/TestSupport/FakeSyncController.h"
#include "RacerUI/AppServices/QtStoreEnvironment.h"
#include "RacerUI/Shell/RacerOpensFiles.h"
#include "RacerUI/Shell/RacerTakesSupportRequests.h"
#include "RacerUI/Shell/ReceivedFile.h"
#include "ShellTestSupport.h"

namespace RacerUI {
namespace {

namespace fs = std::filesystem;
using LoadState = RacerShellModel::LoadState;

// The hooks look at the model's changes from the event loop, once the change is made.
void settle() { QCoreApplication::sendPostedEvents(); }

// --- Support requests -------------------------------------------------------------------

enum class Event { request, ready, failed, opening, active, inactive, background };

// The root view's side: each asked page is cleared at once and counted, as the root view
// clears the request and opens the Grown-ups area.
struct SupportRig {
    // Declared before model, which refers into it; members are built in declaration order and
    // destroyed in reverse, so takes goes before the model it watches.
    ShellTests::RecordedModel recorded;
    RacerShellModel& model = *recorded.model;
    int pagesOpened = 0;
    // Stays null until the test builds the window's hooks, so a case can record events before
    // there is a window. The three scene phase events use it and therefore cannot stand in a
    // case's before list.
    std::unique_ptr<RacerTakesSupportRequests> takes;

    SupportRig() {
        QObject::connect(&model, &RacerShellModel::grownUpsRequestChanged, [this] {
            // Clearing the request below can raise this signal again. An empty request is not
            // equal to support, so that second round leaves here and the page is counted once.
            if (model.grownUpsRequest() != RacerAdultPage::support) return;
            ++pagesOpened;
            model.setGrownUpsRequest(std::nullopt);
        });
    }
    void apply(Event event) {
        switch (event) {
            case Event::request:
                model.supportRequests().request(std::nullopt);
                break;
            case Event::ready:
                model.setLoadState(LoadState::ready());
                break;
            case Event::failed:
                model.setLoadState(LoadState::failed("Your saved profiles could not be opened."));
                break;
            case Event::opening:
                model.setLoadState(LoadState::opening());
                break;
            case Event::active:
                takes->setScenePhase(ScenePhase::active);
                break;
            case Event::inactive:
                takes->setScenePhase(ScenePhase::inactive);
                break;
            case Event::background:
                takes->setScenePhase(ScenePhase::background);
                break;
        }
        // Events are delivered after every step, so the hooks have reacted before the test counts
        // pages or applies the next step.
        settle();
    }
};

TEST(SupportRequests, EachRequestOpensTheSupportPageOnceWhenActiveAndReady) {
    struct Step {
        Event event;
        int pagesAfter;
    };
    // Page counts are running totals, not per step. In the background case the request waits
    // through inactive, opens one page on active, and the second return to active adds nothing
    // because the request was used up. Two requests made before a check merge into one page, while
    // two with a check between them give two.
    const struct {
        const char* name;
        std::vector<Event> before;  // before the window's hooks exist
        ScenePhase phase;
        int pagesAtStart;
        std::vector<Step> steps;
    } cases[] = {
        {"recorded before launch finished", {Event::request}, ScenePhase::active, 0,
         {{Event::ready, 1}, {Event::failed, 1}, {Event::ready, 1}}},
        {"recorded before the window opened, saves ready", {Event::ready, Event::request}, ScenePhase::active, 1, {}},
        {"recorded in the background", {Event::ready}, ScenePhase::background, 0,
         {{Event::request, 0}, {Event::inactive, 0}, {Event::active, 1}, {Event::background, 1}, {Event::active, 1}}},
        {"two in a row before the check", {}, ScenePhase::active, 0,
         {{Event::request, 0}, {Event::request, 0}, {Event::ready, 1}}},
        {"recorded while the opening failed", {Event::failed}, ScenePhase::active, 0,
         {{Event::request, 0}, {Event::opening, 0}, {Event::failed, 0}, {Event::ready, 1}}},
        {"a second request later", {Event::ready}, ScenePhase::active, 0,
         {{Event::request, 1}, {Event::request, 2}}},
    };
    for (const auto& c : cases) {
        SupportRig rig;
        // These events reach the model with no hooks attached, so a request made here can only be
        // noticed by the check below or by a later change.
        for (Event event : c.before) rig.apply(event);
        rig.takes = std::make_unique<RacerTakesSupportRequests>(rig.model, c.phase);
        rig.takes->check();  // the window is first shown
        settle();
        EXPECT_EQ(rig.pagesOpened, c.pagesAtStart) << c.name;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            rig.apply(c.steps[i].event);
            EXPECT_EQ(rig.pagesOpened, c.steps[i].pagesAfter) << c.name << ", step " << i;
        }
        // All the cases end with at least one page opened, so no request may be left over; one
        // still recorded would open the page again at the next trigger.
        EXPECT_EQ(rig.model.supportRequests().isRequested(), rig.pagesOpened == 0) << c.name;
    }
}

// --- Opened racer files -----------------------------------------------------------------

enum class Step { openA, openB, ready, failed, raceOnScreen, otherSheet };

// The root view's side: its sheet and every file handed to the receive sheet.
struct FilesRig {
    OrreryCore::Testing::TestFolder folder;
    QtStoreEnvironment environment;
    ShellTests::RecordedModel recorded;
    RacerShellModel& model = *recorded.model;
    // Stands for the single sheet slot of the root view: a new value replaces what was showing.
    std::optional<std::string> sheet;
    std::vector<std::string> received;  // the bytes of each file shown, in order
    std::unique_ptr<RacerOpensFiles> opens;

    FilesRig() {
        // The temporary stream is destroyed at the end of the statement, which writes and closes
        // the file before a step opens it. The content equals the file's letter, so the received
        // bytes tell which file arrived.
        std::ofstream(folder / "A.kerbdash") << "A";
        std::ofstream(folder / "B.kerbdash") << "B";
        // The hook decides when to try and presentIncomingFile decides whether the file can be
        // handed over. Both lambdas capture this, so the rig must stay where it was built.
        opens = std::make_unique<RacerOpensFiles>(model, [this] {
            presentIncomingFile(model, [this](RacerIncomingFile file) {
                std::string bytes(file.data.begin(), file.data.end());
                received.push_back(bytes);
                sheet = "receive " + bytes;
            });
        });
    }
    // The saves open as start-up opens them: the sync controller first, then ready.
    void openSaves() {
        // Created once, so a repeated ready step keeps the same controller. It must be set before
        // the ready state: becoming ready is the trigger, and a file tried without a controller
        // keeps waiting.
        if (!model.sync()) {
            RacerStorage::RacerCloudHome home{folder.path(), "iCloud.com.tindle.Sumvale.Kerbdash", "RacerProfiles-v1"};
            model.setSync(std::make_shared<RacerStorage::FakeSyncController>(home, "test|Linux"));
        }
        model.setLoadState(LoadState::ready());
    }
    void apply(Step step) {
        switch (step) {
            case Step::openA:
                opens->open(folder / "A.kerbdash");
                break;
            case Step::openB:
                opens->open(folder / "B.kerbdash");
                break;
            case Step::ready:
                openSaves();
                break;
            case Step::failed:
                model.setLoadState(LoadState::failed("Your saved profiles could not be opened."));
                break;
            case Step::raceOnScreen:
                // Set directly, with no race running behind it. Showing a received file is
                // expected to bring the route back to home.
                model.setRoute(RacerRoute::race);
                break;
            case Step::otherSheet:
                sheet = "items-extras";
                break;
        }
        settle();
    }
};

TEST(OpenedFiles, TheLatestFileReachesTheReceiveSheetOnceTheSavesAreReady) {
    // One waiting file is kept, so opening A and then B before the saves are ready delivers just
    // B, whereas with ready saves both arrive in turn. A failed opening holds the file until a
    // later ready. The route leaves the race only when a file is really shown, as the last case
    // stays on it.
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> received;
        std::optional<std::string> sheet;
        RacerRoute route;
    } cases[] = {
        {"opened while the saves open", {Step::openA}, {}, std::nullopt, RacerRoute::home},
        {"… then the saves are ready", {Step::openA, Step::ready}, {"A"}, "receive A", RacerRoute::home},
        {"during a race", {Step::ready, Step::raceOnScreen, Step::openA}, {"A"}, "receive A", RacerRoute::home},
        {"over another sheet", {Step::ready, Step::otherSheet, Step::openA}, {"A"}, "receive A", RacerRoute::home},
        {"two while the saves open", {Step::openA, Step::openB, Step::ready}, {"B"}, "receive B", RacerRoute::home},
        {"one after another when ready", {Step::ready, Step::openA, Step::openB}, {"A", "B"}, "receive B",
         RacerRoute::home},
        {"opened while the opening failed", {Step::failed, Step::openA}, {}, std::nullopt, RacerRoute::home},
        {"… then recovered", {Step::failed, Step::openA, Step::ready}, {"A"}, "receive A", RacerRoute::home},
        {"a race waiting for the saves", {Step::raceOnScreen, Step::openA}, {}, std::nullopt, RacerRoute::race},
    };
    for (const auto& c : cases) {
        FilesRig rig;
        for (Step step : c.steps) rig.apply(step);
        EXPECT_EQ(rig.received, c.received) << c.name;
        EXPECT_EQ(rig.sheet, c.sheet) << c.name;
        EXPECT_EQ(rig.model.route(), c.route) << c.name;
        // Every case opens a file, so it has either been handed over and cleared from the model or
        // is still waiting there. Finding both or neither would mean a file shown twice or lost.
        EXPECT_EQ(rig.model.incomingFile().has_value(), c.received.empty()) << c.name;
    }
}

TEST(OpenedFiles, AFileWaitsWhileTheSavesHaveNoSyncController) {
    FilesRig rig;
    // Ready is set here without openSaves, which leaves the model with no sync controller.
    rig.model.setLoadState(LoadState::ready());
    settle();
    rig.apply(Step::openA);
    EXPECT_TRUE(rig.received.empty());
    ASSERT_TRUE(rig.model.incomingFile());
    // The state is already ready, so setting it again changes nothing, and A keeps waiting
    // although it could now be shown.
    rig.openSaves();  // a sync controller alone is no trigger
    settle();
    EXPECT_TRUE(rig.received.empty());
    // The new file is the trigger. It has replaced A in the single waiting place, so B alone is
    // received.
    rig.apply(Step::openB);
    EXPECT_EQ(rig.received, std::vector<std::string>{"B"});
}

// --- Reading an opened file ---------------------------------------------------------------

TEST(ReceivedFiles, OnlyARegularFileWithinTheLimitIsRead) {
    OrreryCore::Testing::TestFolder folder;
    // Makes a file of an exact size without writing its content, which keeps the two files around
    // the limit cheap to create.
    const auto sized = [&](const std::string& name, std::uint64_t size) {
        const fs::path path = folder / name;
        std::ofstream(path) << "";
        fs::resize_file(path, size);  // sparse: nothing written
        return path;
    };
    std::ofstream(folder / "Mia.kerbdash") << "racer bytes";
    // Opening a pipe for reading normally blocks until a writer appears, so a reader that opened
    // it the plain way would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    fs::create_symlink(folder / "pipe", folder / "link to pipe");
    fs::create_directories(folder / "folder");

    // Size zero is the answer for an empty file and for everything refused, so the two look alike
    // to the caller. The limit itself is still allowed; one byte more yields nothing rather than a
    // shortened file. The link shows that the target's kind counts, and /dev/zero would never
    // reach an end.
    const struct {
        const char* name;
        fs::path path;
        std::uint64_t size;
    } cases[] = {
        {"a small file", folder / "Mia.kerbdash", 11},
        {"an empty file", sized("empty", 0), 0},
        {"a file at the limit", sized("at-limit", receivedFileLimit), receivedFileLimit},
        {"a file past the limit", sized("past-limit", receivedFileLimit + 1), 0},
        {"a pipe nobody writes to", folder / "pipe", 0},
        {"a link to a pipe", folder / "link to pipe", 0},
        {"a device", "/dev/zero", 0},
        {"a folder", folder / "folder", 0},
        {"a missing file", folder / "missing", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readReceivedFile(c.path).size(), c.size) << c.name;
    }
    // The size alone would not show wrong content, so the small file's bytes are compared as well.
    const auto bytes = readReceivedFile(folder / "Mia.kerbdash");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "racer bytes");
}

TEST(ReceivedFiles, AReceivedFileIsLeftInPlaceAndEachGetsItsOwnIdentifier) {
    OrreryCore::Testing::TestFolder folder;
    // Wherever it lies, even in a folder named like an application inbox.
    const fs::path inbox = folder / "Documents" / "Inbox" / "Mia.kerbdash";
    // An output stream creates the file but not its folders, so they have to exist first.
    fs::create_directories(inbox.parent_path());
    std::ofstream(inbox) << "racer";
    std::vector<std::string> notices;
    // The sink is shared by the whole process and holds a reference to notices, so it has to be
    // removed before this test ends.
    OrreryCore::OrreryLogger::setSink([&](OrreryCore::LogLevel level, const std::string& category, const std::string& text) {
        if (level == OrreryCore::LogLevel::notice) notices.push_back(category + ": " + text);
    });

    ShellTests::RecordedModel recorded;
    RacerShellModel& model = *recorded.model;
    // No hooks are attached to this model, so nothing takes the file away and it can be examined
    // while it waits.
    model.receiveFile(inbox);
    ASSERT_TRUE(model.incomingFile());
    // A copy, because the next receiveFile replaces the waiting file.
    const auto first = *model.incomingFile();
    EXPECT_EQ(std::string(first.data.begin(), first.data.end()), "racer");
    EXPECT_TRUE(fs::exists(inbox));

    model.receiveFile(inbox);
    // The same path and the same bytes still count as a new arrival, so an identifier cannot be
    // derived from either.
    EXPECT_NE(model.incomingFile()->id, first.id);
    EXPECT_EQ(model.incomingFile()->data, first.data);

    // An unreadable file replaces the readable one before it, with empty data, instead of being
    // dropped.
    model.receiveFile(folder / "missing");  // waits all the same, unreadable
    EXPECT_TRUE(model.incomingFile()->data.empty());
    OrreryCore::OrreryLogger::setSink(std::nullopt);

    // One notice for each of the three calls, the unreadable file included. The test stops here on
    // a different count because the next lines index the list.
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_NE(notices[0].find("orrery.racer.transfer: "), std::string::npos) << notices[0];
    EXPECT_NE(notices[0].find("A racer file was opened in the app."), std::string::npos) << notices[0];
    EXPECT_EQ(notices[0].find(inbox.string()), std::string::npos) << "no path is logged";
}

}  // namespace
}  // namespace RacerUI
