// A received racer file over real stores and the real sync controller: what the shell's preview
// makes of each kind of file, and the receive sheet adding, updating and playing as the racer
// on another computer, with the refusals a grown-up can meet there.
#include "FilesStoreRig.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "RacerStorage/Profile/StorageError.h"
#include "RacerUI/Files/ReceiveSheetPresenter.h"
#include "RacerUI/Shell/ReceivedFile.h"
#include "RavuzUzov/Base/Json.h"

namespace RacerUI {
namespace {

using FilesTests::StoreRig;
using RacerStorage::RacerImportPreview;
using RacerStorage::RacerProfileTransferError;
using Relation = RacerImportPreview::Relation;
namespace fs = std::filesystem;

// Flattens the preview's variant so one table can compare refusals and acceptances: an accepted
// file gives nullopt, which is why the last case in the table below expects nullopt.
std::optional<RacerProfileTransferError> refusal(const RacerFilePreview& result) {
    if (const auto* error = std::get_if<RacerProfileTransferError>(&result)) return *error;
    return std::nullopt;
}

std::string bytesOf(const std::vector<std::uint8_t>& data) { return std::string(data.begin(), data.end()); }

// One shell call is put over three setups: a working controller, a controller whose store cannot
// open, and no controller. The last two reuse a file the first accepts, so their refusals cannot
// come from the file.
TEST(PreviewRacerFile, EveryRefusalPassesAndAnythingElseIsUnreadable) {
    StoreRig space(RavuzUzov::RacerTheme::space, "Other");
    const std::string spaceFile = space.fileOf(space.addRacer("Mia"));
    StoreRig here;
    const std::string streetFile = here.fileOf(here.addRacer("Ola"));
    // Only the version number is changed and the rest stays a valid racer file, so the refusal can
    // only be about the format.
    RavuzUzov::Json::Value newer = RavuzUzov::Json::parse(streetFile);
    newer["formatVersion"] = 2;

    const struct {
        const char* what;
        std::string bytes;
        std::optional<RacerProfileTransferError> result;
    } cases[] = {
        {"no bytes", "", RacerProfileTransferError::unreadable()},
        {"text", "Dear family, …", RacerProfileTransferError::unreadable()},
        {"JSON that is no racer file", R"({"racer": "Mia"})", RacerProfileTransferError::unreadable()},
        {"a newer format", RavuzUzov::Json::dump(newer), RacerProfileTransferError::needsNewerApp()},
        {"the other edition's racer", spaceFile, RacerProfileTransferError::wrongGame("space")},
        {"this edition's racer", streetFile, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(refusal(here.model.previewRacerFile(c.bytes)), c.result) << c.what;
    // The racer this file was made from is still in the same store and has not played since, hence
    // sameSave. std::get throws if the file was refused.
    EXPECT_EQ(std::get<RacerImportPreview>(here.model.previewRacerFile(streetFile)).relation, Relation::sameSave);
    // The bytes refused above as the wrong game are accepted by their own edition, so it is the
    // edition that decides and not a damaged file.
    EXPECT_EQ(refusal(space.model.previewRacerFile(spaceFile)), std::nullopt);

    // A controller whose store never opened throws its own error: any other failure, unreadable.
    ShellTests::RecordedModel unopened;
    unopened.model->setSync(std::make_shared<RacerStorage::FakeSyncController>(
        RacerStorage::RacerCloudHome{"/nonexistent", "iCloud.test", "LocalProfiles-v1"}));
    // The controller is called directly first, to show that it throws here. The next line then
    // proves that the model turns the exception into a refusal and does not let it through.
    EXPECT_THROW(unopened.model->sync()->previewFile(streetFile, "street"), RacerStorage::StorageError);
    EXPECT_EQ(refusal(unopened.model->previewRacerFile(streetFile)), RacerProfileTransferError::unreadable());
    // No controller at all.
    ShellTests::RecordedModel bare;
    EXPECT_EQ(refusal(bare.model->previewRacerFile(streetFile)), RacerProfileTransferError::unreadable());
}

// Both files end as an incoming file with empty data, which the preview refuses just as it refuses
// the "no bytes" case above.
TEST(PreviewRacerFile, AFileTooLargeOrAPipeIsReadAsNothingAndSoUnreadable) {
    StoreRig here;
    OrreryCore::Testing::TestFolder folder;
    const fs::path large = folder.path() / "large.kerbdash";
    std::ofstream(large) << "";
    // One byte over is the smallest size past the limit. Resizing sets the length without the test
    // having to write that many bytes.
    fs::resize_file(large, RacerStorage::receivedFileLimit + 1);
    const fs::path pipe = folder.path() / "pipe.kerbdash";
    // A plain blocking open of a pipe waits for a writer. None ever comes here, so a reader that
    // waited would hang the test and not fail it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const fs::path& path : {large, pipe}) {
        here.model.receiveFile(path);  // returns at once: nobody writes to the pipe
        // Must hold before the lines below dereference it. The file is still handed on although
        // nothing was read, so there is something to preview and refuse.
        ASSERT_TRUE(here.model.incomingFile());
        EXPECT_TRUE(here.model.incomingFile()->data.empty());
        EXPECT_EQ(refusal(here.model.previewRacerFile(bytesOf(here.model.incomingFile()->data))),
                  RacerProfileTransferError::unreadable());
        // Receiving leaves the original where it was, even when nothing could be read from it.
        EXPECT_TRUE(fs::exists(path));
    }
}

// The sheet over a rig, its grant asked of a grown-up who answers with what `grant` gives, or
// cancels when it gives none.
struct SheetOver {
    // Held by reference, and the presenter is bound to this rig's model, so the rig has to be
    // declared before the sheet and outlive it.
    StoreRig& rig;
    ReceiveSheetPresenter presenter;
    // Called again at each press that needs a grant, so a test can swap the answer between two
    // presses.
    std::function<std::optional<RacerStorage::AdultGrant>()> grant;
    int closed = 0;

    // The callbacks capture `this`, so a sheet must stay where it was built and not be copied or
    // moved.
    SheetOver(StoreRig& over, const std::string& bytes) : rig(over) {
        grant = [this] { return rig.appGrant(); };
        presenter.bind(
            &rig.model.files(), RacerIncomingFile{RavuzUzov::Uuid::v4(OrreryCore::SecureRandomSource::shared()),
                                                  std::vector<std::uint8_t>(bytes.begin(), bytes.end())},
            [this] { ++closed; },
            [this](std::function<void(const RacerStorage::AdultGrant&)> granted) {
                // Cancelling is simply never calling `granted`. When there is a grant the call is
                // made at once, so a press has finished its work by the time `act` returns.
                if (auto given = grant()) granted(*given);
            });
        // Has to follow bind, because an unbound presenter reads nothing when it appears.
        presenter.appeared();
    }
    // Valid in the ready phase only: std::get throws once the sheet has finished or failed.
    Relation relation() const {
        return std::get<ReceiveSheetPresenter::Ready>(presenter.phase()).preview.relation;
    }
};

TEST(ReceiveFlows, AddingTheRacerThenPlayingAsItOnAComputerWhoseIntroWasNeverDone) {
    StoreRig other(RavuzUzov::RacerTheme::street, "Other");
    const RavuzUzov::Uuid mia = other.addRacer("Mia");
    StoreRig here;
    // Without this, the check after "receive.play" that the intro is completed would prove
    // nothing.
    ASSERT_FALSE(here.model.introCompleted());

    SheetOver sheet(here, other.fileOf(mia));
    ASSERT_EQ(sheet.relation(), Relation::newRacer);
    EXPECT_EQ(sheet.presenter.headline(), "Add Mia to this computer?");
    sheet.presenter.act("receive.add");
    EXPECT_EQ(sheet.presenter.headline(), "Mia is on this computer");
    ASSERT_EQ(here.model.profiles().size(), 1u);
    // The racer keeps the id it had on the other computer. Later files of the same racer can be
    // matched by it.
    EXPECT_EQ(here.model.profiles()[0].id, mia);
    EXPECT_TRUE(sheet.presenter.hero().value("racer").toBool());  // the added racer is listed
    EXPECT_EQ(here.recorded.audio->calls.back(), "playCue select");

    sheet.presenter.act("receive.play");
    EXPECT_TRUE(here.model.introCompleted());
    ASSERT_TRUE(here.model.profile());
    EXPECT_EQ(here.model.profile()->id, mia);
    EXPECT_EQ(sheet.closed, 1);
    EXPECT_FALSE(here.model.error());
}

TEST(ReceiveFlows, TwoRefusedAddsLeaveOneNoteAndACancelledQuestionStoresNothing) {
    StoreRig other(RavuzUzov::RacerTheme::street, "Other");
    const RavuzUzov::Uuid mia = other.addRacer("Mia");
    StoreRig here;
    SheetOver sheet(here, other.fileOf(mia));

    // The first press is cancelled, so the sheet is left as it was, without even a note.
    sheet.grant = [] { return std::nullopt; };
    sheet.presenter.act("receive.add");
    EXPECT_TRUE(here.store().profileIDs().empty());
    EXPECT_FALSE(sheet.presenter.note());
    EXPECT_EQ(sheet.presenter.phaseText(), "ready");

    // A grant the store no longer honours: the grown-ups' grants were all revoked.
    sheet.grant = [&] {
        // The grant is taken before the revocation. The presenter therefore gets a real grant that
        // is already void when the store checks it.
        auto given = here.appGrant();
        here.model.access().revokeAll();
        return std::optional(given);
    };
    sheet.presenter.act("receive.add");
    sheet.presenter.act("receive.add");
    EXPECT_TRUE(here.store().profileIDs().empty());
    EXPECT_EQ(sheet.presenter.note(), QString::fromUtf8("Mia couldn’t be saved right now. Nothing changed. Please try again."));
    // A failed add returns to the ready phase, so the same button can be pressed again, as the
    // second press does.
    EXPECT_EQ(sheet.presenter.phaseText(), "ready");
}

TEST(ReceiveFlows, AnUpdateAfterTheRacerChangedHereGivesTheNoteAndAFreshComparison) {
    StoreRig other(RavuzUzov::RacerTheme::street, "Other");
    const RavuzUzov::Uuid mia = other.addRacer("Mia");
    StoreRig here;
    {
        // This sheet only puts Mia into both stores. Its scope ends before the other computer
        // plays on and a new file is made.
        SheetOver first(here, other.fileOf(mia));
        first.presenter.act("receive.add");
        ASSERT_EQ(first.presenter.phaseText(), "finished");
    }
    other.play(mia, "Mia");
    // The file is written after that play, so it is ahead of the copy added above and the sheet
    // offers an update.
    SheetOver sheet(here, other.fileOf(mia));
    ASSERT_EQ(sheet.relation(), Relation::fileIsNewer);
    EXPECT_EQ(sheet.presenter.headline(), "Update Mia?");

    // Played here since the sheet read the file, later than the file.
    here.environment.clock.advance(600);
    // The clock moves first so that this play is later than the file's. The stored save also no
    // longer matches the one the sheet compared, which is what makes the update stale.
    here.play(mia, "Mia");
    sheet.presenter.act("receive.update");
    EXPECT_EQ(sheet.presenter.note(),
              "Mia changed on this device while this was open. Open the file again to see the latest.");
    // The relation has changed without a new sheet: the refused update made the presenter read the
    // same file again.
    EXPECT_EQ(sheet.relation(), Relation::deviceIsNewer);
    EXPECT_EQ(sheet.presenter.headline(), "Mia is newer on this computer");
}

}  // namespace
}  // namespace RacerUI
