// Sending racers as files: the exported file's name, the copy written for email in the user's
// private temporary folder, the document a save dialog writes and reads, and the send page's
// rows, steps and failures over a scripted shell.
#include "FakeFilesHost.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <QSignalSpy>
#include <gtest/gtest.h>

#include "OrreryCore/FileError.h"
#include "OrreryCore/OrreryLogger.h"
#include "OrreryCore/tests/TestFolder.h"
#include "RacerUI/Files/RacerPlayerTransfer.h"
#include "RacerUI/Files/RacerProfileDocument.h"
#include "RacerUI/Files/SendPagePresenter.h"

namespace RacerUI {
namespace {

namespace fs = std::filesystem;
using FilesTests::FakeFilesHost;
using RacerStorage::RacerProfileFile;
using RacerStorage::RacerProfileTransferError;
using RavuzUzov::RacerTheme;
using TestBuilders::racer;
using TestBuilders::uuid;

// A racer's file under any name, also one a racer could not be made with.
RacerProfileFile fileOf(const std::string& name, int id = 1) {
    // The name is replaced only after makeProfileFile has run, so that call always sees a plain
    // "Mia" and the tests can then try names such as "" or "!!!". The id is what sets two such
    // files apart when their names do not.
    RacerProfileFile file = RacerStorage::makeProfileFile("street", racer(id, "Mia"));
    file.profile.settings.name = name;
    return file;
}

// Permission bits of the entry itself: lstat does not follow a link, so a link would report its
// own mode and not its target's. The mask drops the file type, so a regular file with st_mode
// 0100600 gives 0600. When the call fails the test is marked failed and the zeroed struct yields
// 0.
unsigned modeOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// Read in binary so the comparison is byte for byte. A file that cannot be opened gives an empty
// string, with no failure of its own.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A folder nobody may write into: one without write permission, or, for the superuser who
// writes anywhere, the kernel's own read-only /proc.
fs::path readOnlyFolder(const fs::path& inside) {
    // The effective user decides, because permission bits do not hold the superuser back and a
    // folder made below would be writable after all.
    if (::geteuid() == 0) return "/proc";
    const fs::path locked = inside / "locked";
    fs::create_directories(locked);
    // Mode 0500: write is gone, but the execute bit stays so that a path inside the folder can
    // still be looked up, which the fs::exists check after the failed save needs.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    return locked;
}

// A missing folder counts as empty instead of throwing. The order of a directory listing is
// unspecified, so the callers compare lists of one entry or just the size.
std::vector<fs::path> entries(const fs::path& folder) {
    std::vector<fs::path> found;
    if (!fs::exists(folder)) return found;
    for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path());
    return found;
}

// Characters outside the kept set are dropped, not replaced: "Sam_O'Neil." loses the underscore,
// the apostrophe and the dot and becomes "SamONeil". Spaces go at the ends only, so " Max-2 x "
// becomes "Max-2 x". When nothing is left the stem is "Racer", so a file never ends up as a bare
// suffix.
TEST(RacerFileName, TheNameKeepsLettersNumbersHyphensAndInnerSpaces) {
    const struct {
        std::string name;
        RacerTheme theme;
        std::string fileName;
    } cases[] = {
        {"Mia", RacerTheme::street, "Mia.kerbdash"},
        {"Mia", RacerTheme::space, "Mia.orbitdash"},
        {"", RacerTheme::street, "Racer.kerbdash"},
        {"!!!", RacerTheme::street, "Racer.kerbdash"},
        {"\xF0\x9F\x9A\x80\xF0\x9F\x8F\x81", RacerTheme::street, "Racer.kerbdash"},  // only emoji
        {" Max-2 x ", RacerTheme::street, "Max-2 x.kerbdash"},
        {"Sam_O'Neil.", RacerTheme::space, "SamONeil.orbitdash"},
        {"Zoë 7", RacerTheme::street, "Zoë 7.kerbdash"},
    };
    for (const auto& c : cases) {
        const RacerPlayerTransfer transfer{fileOf(c.name), c.theme};
        EXPECT_EQ(transfer.fileName(), c.fileName) << c.name;
        // ASSERT and not EXPECT, because the next line indexes the list and must not run on an
        // empty one.
        ASSERT_EQ(transfer.transferRepresentation().size(), 1u);
        EXPECT_EQ(transfer.transferRepresentation()[0].suffix, RavuzUzov::editionWord(c.theme));
    }
}

TEST(RacerFileExport, EachExportIsAPrivateFolderOfItsOwnAndTheEarlierOneGoes) {
    OrreryCore::Testing::TestFolder temporary;
    // The test does not create this folder: writeTemporaryFile has to make the root as well as
    // what lies under it.
    const fs::path root = temporary.path() / "private";
    const RacerPlayerTransfer transfer{fileOf("Mia"), RacerTheme::street};

    const fs::path first = transfer.writeTemporaryFile(root);
    EXPECT_EQ(first.filename(), "Mia.kerbdash");
    // The layout is root, then RacerFiles, then a folder named by a fresh UUID, then the file. Two
    // steps up from the file is therefore the shared folder, and one step up is the export's own.
    EXPECT_EQ(first.parent_path().parent_path(), root / "RacerFiles");
    const std::string uuid = first.parent_path().filename().string();
    ASSERT_TRUE(RavuzUzov::Uuid::parse(uuid)) << uuid;
    // Parsing alone could accept other spellings. Comparing with the parsed value's own text pins
    // the folder name to the canonical form.
    EXPECT_EQ(uuid, RavuzUzov::Uuid::parse(uuid)->text());
    EXPECT_EQ(uuid.find_first_of("abcdef"), std::string::npos) << "upper case: " << uuid;
    // Both folder levels and the file are checked, since the copy is private only if no level is
    // open to other users: 0700 for the folders, 0600 for the file.
    EXPECT_EQ(modeOf(root / "RacerFiles"), 0700u);
    EXPECT_EQ(modeOf(first.parent_path()), 0700u);
    EXPECT_EQ(modeOf(first), 0600u);
    EXPECT_EQ(contents(first), RacerStorage::encodeProfileFile(transfer.file));

    // Another racer's export, so the clean-up cannot depend on the same name or id. Afterwards the
    // shared folder holds exactly one entry, the second export's folder, and that holds exactly
    // one file.
    const fs::path second = RacerPlayerTransfer{fileOf("Ola", 2), RacerTheme::street}.writeTemporaryFile(root);
    EXPECT_FALSE(fs::exists(first.parent_path()));
    EXPECT_EQ(entries(root / "RacerFiles"), std::vector<fs::path>{second.parent_path()});
    EXPECT_EQ(entries(second.parent_path()), std::vector<fs::path>{second});
}

// Following the link would go wrong in two ways: clearing out old exports would delete the files
// in the other folder, and the new file would be written there. The link itself has to be removed
// and a real folder made in its place.
TEST(RacerFileExport, ALinkPlantedInTheFoldersPlaceGoesAndItsTargetStays) {
    OrreryCore::Testing::TestFolder temporary;
    const fs::path root = temporary.path() / "private";
    const fs::path elsewhere = temporary.path() / "elsewhere";
    fs::create_directories(root);
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere / "keep.txt") << "kept";
    fs::create_directory_symlink(elsewhere, root / "RacerFiles");

    const fs::path written = RacerPlayerTransfer{fileOf("Mia"), RacerTheme::street}.writeTemporaryFile(root);
    // is_symlink looks at the entry without following it, whereas exists or is_directory would be
    // satisfied by the link's target.
    EXPECT_FALSE(fs::is_symlink(root / "RacerFiles"));
    EXPECT_EQ(modeOf(root / "RacerFiles"), 0700u);
    EXPECT_TRUE(fs::exists(written));
    EXPECT_EQ(contents(elsewhere / "keep.txt"), "kept");
    // Still one entry, keep.txt: an export written through the link would have added a second.
    EXPECT_EQ(entries(elsewhere).size(), 1u);
}

TEST(RacerFileExport, AFileThatCannotBeEncodedIsNeverWritten) {
    OrreryCore::Testing::TestFolder temporary;
    const fs::path root = temporary.path() / "private";
    // A racer too large for any game to open.
    RacerProfileFile huge = fileOf("Mia");
    // The avatar alone is one byte over the limit, so the encoded file exceeds it whatever the
    // other fields add.
    huge.profile.settings.avatar = std::string(RacerStorage::receivedFileLimit + 1, 'a');
    EXPECT_THROW(RacerPlayerTransfer({huge, RacerTheme::street}).writeTemporaryFile(root), std::exception);
    // Empty folders may stay behind, but no file, not even a partial one. The iterator throws on a
    // missing root, so this also relies on the root having been made before the encoding failed.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        EXPECT_TRUE(entry.is_directory()) << entry.path();
    }
}

TEST(RacerFileDocument, ReadsOnlyARacerFileAndWritesItsExactBytes) {
    OrreryCore::Testing::TestFolder folder;
    const RacerProfileDocument document{fileOf("Mia")};
    const fs::path target = folder.path() / "Mia.kerbdash";
    document.write(target);
    EXPECT_EQ(contents(target), RacerStorage::encodeProfileFile(document.file));
    const RacerProfileDocument back = RacerProfileDocument::read(target);
    // Two checks of the round trip: the decoded value equals the original, and encoding it again
    // gives the same bytes as on disk, so opening and saving a file changes nothing in it.
    EXPECT_EQ(back.file, document.file);
    EXPECT_EQ(back.bytes(), contents(target));
    // Saved to be opened elsewhere, perhaps by another login: readable as the umask allows,
    // also when it replaces an owner-only file.
    {
        // The umask belongs to the whole process, so it is fixed here to make the result
        // predictable and put back before the checks. With 022 a file created as 0666 ends up as
        // 0644.
        const mode_t earlier = ::umask(022);
        const fs::path shared = folder.path() / "Mia for Sam.kerbdash";
        document.write(shared);
        std::ofstream(folder.path() / "Max.kerbdash") << "old";
        // The old file is narrowed to 0600 first. Finding 0644 afterwards shows that the
        // replacement takes its mode from the umask and not from the file it replaces.
        fs::permissions(folder.path() / "Max.kerbdash", fs::perms::owner_read | fs::perms::owner_write);
        document.write(folder.path() / "Max.kerbdash");
        ::umask(earlier);
        EXPECT_EQ(modeOf(shared), 0644u);
        EXPECT_EQ(modeOf(folder.path() / "Max.kerbdash"), 0644u);
        EXPECT_EQ(contents(folder.path() / "Max.kerbdash"), contents(shared));
    }

    try {
        // The path exists but is a folder, which must be reported as a corrupt file. Without the
        // ADD_FAILURE a read that returned normally would pass unnoticed, as the checks sit in the
        // catch block.
        RacerProfileDocument::read(folder.path());
        ADD_FAILURE() << "a folder was read";
    } catch (const OrreryCore::FileError& error) {
        EXPECT_EQ(error, OrreryCore::FileError::readCorruptFile());
        // Domain and code are spelled out as well, since comparing with the factory's own result
        // would not notice if the factory's values changed.
        EXPECT_EQ(error.domain, "NSCocoaErrorDomain");
        EXPECT_EQ(error.code, 259);
    }
    // Well-formed JSON without a racer file's shape. It fails with the transfer error, while a
    // folder or a missing path fails with FileError, so the two kinds of failure stay
    // distinguishable.
    std::ofstream(folder.path() / "notes.json") << R"({"racer": "Mia"})";
    try {
        RacerProfileDocument::read(folder.path() / "notes.json");
        ADD_FAILURE() << "JSON that is no racer file was read";
    } catch (const RacerProfileTransferError& error) {
        EXPECT_EQ(error, RacerProfileTransferError::unreadable());
    }
    EXPECT_THROW(RacerProfileDocument::read(folder.path() / "missing"), OrreryCore::FileError);

    // The document reads JSON too, and writes only the editions' racer files.
    const auto readable = RacerProfileDocument::readableContentTypes();
    const auto writable = RacerProfileDocument::writableContentTypes();
    ASSERT_EQ(readable.size(), 3u);
    EXPECT_EQ(readable[0].suffix, "orbitdash");
    EXPECT_EQ(readable[1].suffix, "kerbdash");
    EXPECT_EQ(readable[2].mimeName, "application/json");
    ASSERT_EQ(writable.size(), 2u);
    EXPECT_EQ(writable[0].suffix, "orbitdash");
    EXPECT_EQ(writable[1].suffix, "kerbdash");
}

// --- The send page ---------------------------------------------------------------------------

struct SendPage {
    // The order of the first three members matters: the model is built on the host and the
    // presenter is bound to the model, so they are constructed in this order and destroyed in
    // reverse. The callbacks capture this, so a page must stay where it was made; the tests hold
    // it as a local or behind a unique_ptr.
    FakeFilesHost host;
    FilesModel model{host};
    SendPagePresenter presenter;
    int choosersBegun = 0;
    int choosersEnded = 0;
    // One switch for both sides of a revoked grant: holdsGrant answers from it, and exportFile
    // throws while it is false.
    bool grantHeld = true;
    // Counts attempts, not successes, because it is raised before anything can throw.
    int exports = 0;

    // The host is filled before bind, since binding already makes the rows and exports a file for
    // each racer.
    explicit SendPage(std::vector<RacerStorage::ProfileState> racers, RacerTheme edition = RacerTheme::street) {
        host.edition = edition;
        host.racers = std::move(racers);
        host.holdsGrant = [this] { return grantHeld; };
        // Stands in for the real export: the grant is checked first, then the racer is looked up
        // by id in the host's present list, so changes a test makes to host.racers show in the
        // next export. An id no longer listed throws deletedProfile.
        host.exportFile = [this](const RavuzUzov::Uuid& id, const RacerStorage::AdultGrant&) {
            ++exports;
            if (!grantHeld) throw RacerStorage::AdultAccessError::authorizationRequired();
            for (const auto& racer : host.racers) {
                if (racer.id == id) return RacerStorage::makeProfileFile("street", racer);
            }
            throw RacerStorage::StorageError::deletedProfile();
        };
        // A bus that is not there: no email.
        presenter.bind(&model, RacerStorage::AdultGrant{uuid(70)},
                       {[this] { ++choosersBegun; }, [this] { ++choosersEnded; }},
                       QDBusConnection(QStringLiteral("no bus")));
    }
    // One column of the page, in row order. Every value is turned into text, so a bool reads
    // "true" or "false", and a key the row lacks gives an empty string.
    QStringList rowTexts(const char* key) const {
        QStringList texts;
        for (const QVariant& row : presenter.rowMaps()) texts << row.toMap().value(key).toString();
        return texts;
    }
};

TEST(SendPage, WithoutRacersTheIntroTheEmptyLineTheStepsAndTheOpenPart) {
    SendPage page({});
    EXPECT_TRUE(page.presenter.rowMaps().isEmpty());
    EXPECT_TRUE(page.presenter.showsEmpty());
    EXPECT_EQ(page.presenter.emptyText(), "There are no racers on this computer yet.");
    EXPECT_EQ(page.presenter.intro(),
              QString::fromUtf8("Send a racer as a file, by email, a chat app, or a USB stick. On the other device, "
                                "open the file and Kerb Dash adds the racer, or updates it if it’s already there."));
    const QVariantList steps = page.presenter.steps();
    ASSERT_EQ(steps.size(), 3);
    // Numbers and identifiers count from 1, so the first step is "send.step.1".
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(steps[i].toMap().value("number").toString(), QString::number(i + 1));
        EXPECT_EQ(steps[i].toMap().value("identifier").toString(), QStringLiteral("send.step.%1").arg(i + 1));
    }
    EXPECT_EQ(steps[1].toMap().value("text").toString(), "On the other device, open the file. It opens in Kerb Dash.");
    EXPECT_EQ(page.presenter.openFileHint(), "Open a racer file from your files to add it to this computer.");
    EXPECT_FALSE(page.presenter.canShare());
    // Saving offers the edition's own suffix only, while opening also offers JSON, in line with
    // what the document can write and read.
    EXPECT_EQ(page.presenter.saveFilters(), QStringList{"Kerb Dash racer files (*.kerbdash)"});
    EXPECT_EQ(page.presenter.openFilters(), (QStringList{"Kerb Dash racer files (*.kerbdash)", "JSON files (*.json)"}));
    EXPECT_EQ(page.presenter.defaultSuffix(), "kerbdash");
    EXPECT_EQ(SendPage({}, RacerTheme::space).presenter.saveFilters(), QStringList{"Orbit Dash racer files (*.orbitdash)"});
}

TEST(SendPage, RowsFollowTheRacersOrderWithTheirNamesAsIdentifiers) {
    RacerStorage::ProfileState alex = racer(2, "Alex Two"), mia = racer(1, "Mia");
    // 16 units show as one coin, which brings out the singular "1 coin" beside Alex's "0 coins".
    mia.economy.availablePointsUnits = 16;
    SendPage page({alex, mia});
    EXPECT_FALSE(page.presenter.showsEmpty());
    EXPECT_EQ(page.rowTexts("name"), (QStringList{"Alex Two", "Mia"}));
    EXPECT_EQ(page.rowTexts("nameIdentifier"), (QStringList{"send.name.Alex Two", "send.name.Mia"}));
    EXPECT_EQ(page.rowTexts("shareIdentifier"), (QStringList{"send.share.Alex Two", "send.share.Mia"}));
    EXPECT_EQ(page.rowTexts("saveIdentifier"), (QStringList{"send.save.Alex Two", "send.save.Mia"}));
    EXPECT_EQ(page.rowTexts("shareTitle"), (QStringList{"Send Alex Two", "Send Mia"}));
    EXPECT_EQ(page.rowTexts("fileName"), (QStringList{"Alex Two.kerbdash", "Mia.kerbdash"}));
    EXPECT_EQ(page.rowTexts("line"), (QStringList{"0 trophies · 0 coins", QString::fromUtf8("0 trophies · 1 coin")}));
    EXPECT_EQ(page.presenter.defaultName(1), "Mia");

    // The racers changed: the rows follow.
    page.host.racers = {mia};
    // No rebuild is called here: the model's signal alone has to make the presenter renew its
    // rows.
    emit page.model.surroundingsChanged();
    EXPECT_EQ(page.rowTexts("name"), QStringList{"Mia"});

    // A copy added beside its racer keeps the name: the keys tell the two rows apart by id,
    // so a dialog closed from the second gives them back to the second.
    const RacerStorage::ProfileState copy = racer(3, "Mia");
    page.host.racers = {alex, mia, copy};
    emit page.model.surroundingsChanged();
    const QString first = QString::fromStdString(mia.id.text()), second = QString::fromStdString(copy.id.text());
    // Once a name occurs twice, every row of that name gets "@" and its id, the first as well as
    // the copy. So Mia's own key changes from "send.save.Mia" when the copy appears, while Alex,
    // whose name is unique, keeps the plain key.
    EXPECT_EQ(page.rowTexts("saveIdentifier"),
              (QStringList{"send.save.Alex Two", "send.save.Mia@" + first, "send.save.Mia@" + second}));
    EXPECT_EQ(page.rowTexts("shareIdentifier").last(), "send.share.Mia@" + second);
    EXPECT_EQ(page.rowTexts("nameIdentifier").last(), "send.name.Mia@" + second);
}

TEST(SendPage, ARevokedGrantLeavesEveryRowItsFailure) {
    SendPage page({racer(1, "Alex"), racer(2, "Mia")});
    page.grantHeld = false;
    // Changing the fake's fields sends no signal, so the rows have to be rebuilt by hand to see
    // the revoked grant.
    page.presenter.rebuild();
    EXPECT_EQ(page.rowTexts("failed"), (QStringList{"true", "true"}));
    EXPECT_EQ(page.rowTexts("failure"), (QStringList{QString::fromUtf8("Alex couldn’t be sent right now. Nothing changed."),
                                                     QString::fromUtf8("Mia couldn’t be sent right now. Nothing changed.")}));
    // A row without a file has nothing to save or to name: save answers false and the default name
    // is empty.
    EXPECT_FALSE(page.presenter.save(0, QUrl::fromLocalFile("/tmp/never.kerbdash")));
    EXPECT_EQ(page.presenter.defaultName(0), "");
}

TEST(SendPage, ARebuildRemakesTheFilesOfRacersThatChangedOnly) {
    SendPage page({racer(1, "Alex"), racer(2, "Mia")});
    // These two exports come from binding, one for each racer. The rebuild that follows adds none,
    // because neither racer has changed.
    EXPECT_EQ(page.exports, 2);
    page.presenter.rebuild();
    EXPECT_EQ(page.exports, 2);
    // Only the second racer changes, so the count goes from 2 to 3 and not to 4, and the new file
    // must hold the changed profile.
    page.host.racers[1].economy.availablePointsUnits += 16;
    page.presenter.rebuild();
    EXPECT_EQ(page.exports, 3);
    ASSERT_TRUE(page.presenter.rows()[1].file);
    EXPECT_EQ(page.presenter.rows()[1].file->profile, page.host.racers[1]);
    // Without the sync controller no file is kept.
    page.host.sync = false;
    page.presenter.rebuild();
    EXPECT_EQ(page.rowTexts("failed"), (QStringList{"true", "true"}));
}

TEST(SendPage, ARowStandsInARowOnlyWhenItAllFits) {
    // For 200 and 100 the limit lies at 336, which is 36 more than their sum. The limit itself
    // still fits and 335.9 does not.
    EXPECT_TRUE(sendRowFits(336, 200, 100));
    EXPECT_FALSE(sendRowFits(335.9, 200, 100));
    // A width of zero never fits, even with nothing to place.
    EXPECT_FALSE(sendRowFits(0, 0, 0));
}

TEST(SendPage, SavingWritesTheFileAndAFailedSaveSaysSo) {
    OrreryCore::Testing::TestFolder folder;
    SendPage page({racer(1, "Mia")});
    const fs::path target = folder.path() / "Mia.kerbdash";
    EXPECT_TRUE(page.presenter.save(0, QUrl::fromLocalFile(QString::fromStdString(target.string()))));
    EXPECT_EQ(contents(target), RacerStorage::encodeProfileFile(RacerStorage::makeProfileFile("street", racer(1, "Mia"))));
    EXPECT_FALSE(page.host.error);
    // A name chosen without the suffix gets the edition's, as the save dialog's default suffix.
    EXPECT_TRUE(page.presenter.save(0, QUrl::fromLocalFile(QString::fromStdString((folder.path() / "Mia 2").string()))));
    EXPECT_TRUE(fs::exists(folder.path() / "Mia 2.kerbdash"));
    EXPECT_FALSE(fs::exists(folder.path() / "Mia 2"));
    // Qt's own dialog answers a name typed into its name field as a bare path, without a scheme.
    EXPECT_TRUE(page.presenter.save(0, QUrl(QString::fromStdString((folder.path() / "Mia 3").string()))));
    EXPECT_TRUE(fs::exists(folder.path() / "Mia 3.kerbdash"));
    EXPECT_FALSE(page.host.error);

    std::vector<std::string> errors;
    // The sink refers to the local vector, so it has to be taken out again before the test ends.
    // The save's result is kept in a variable and checked only after that, which leaves no early
    // return in between.
    OrreryCore::OrreryLogger::setSink([&](OrreryCore::LogLevel level, const std::string& category, const std::string& text) {
        if (level == OrreryCore::LogLevel::error) errors.push_back(category + ": " + text);
    });
    const fs::path locked = readOnlyFolder(folder.path());
    const bool saved = page.presenter.save(0, QUrl::fromLocalFile(QString::fromStdString((locked / "Mia.kerbdash").string())));
    OrreryCore::OrreryLogger::setSink(std::nullopt);
    EXPECT_FALSE(saved);
    EXPECT_EQ(page.host.error, "The racer file could not be saved there. Nothing changed.");
    // Exactly one error is logged for one failed save, and the size is asserted because the next
    // checks index the entry.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("racer.transfer: "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("A racer file could not be saved."), std::string::npos) << errors[0];
    EXPECT_FALSE(fs::exists(locked / "Mia.kerbdash"));

    // A place that is no local file is a failed save too, never a silent one.
    page.host.error.reset();
    EXPECT_FALSE(page.presenter.save(0, QUrl("https://example.com/Mia.kerbdash")));
    EXPECT_EQ(page.host.error, "The racer file could not be saved there. Nothing changed.");
}

TEST(SendPage, ASaveOverAFileAsksFirstWhicheverDialogChoseIt) {
    OrreryCore::Testing::TestFolder folder;
    SendPage page({racer(1, "Mia"), racer(2, "Max")});
    // The expected bytes are made apart from the page, so a save that wrote Max's file in place of
    // Mia's would be noticed.
    const std::string mia = RacerStorage::encodeProfileFile(RacerStorage::makeProfileFile("street", racer(1, "Mia")));
    const fs::path target = folder.path() / "Mia.kerbdash";
    const auto url = [&](const fs::path& path) { return QUrl::fromLocalFile(QString::fromStdString(path.string())); };
    // Puts known content at the target, which shows later whether the file was written over or
    // left alone.
    const auto older = [&] { OrreryCore::Testing::writeFile(target, "an older file"); };

    // No file there: written at once.
    page.presenter.saveChosen(page.presenter.racerOf(0), url(target));
    EXPECT_FALSE(page.presenter.replacing());
    EXPECT_EQ(contents(target), mia);

    // Over a file: the question first, and Cancel leaves the file as it was. A bare name (as a
    // desktop dialog answers when it asked about the name as typed) asks about the file it
    // would be saved as, suffix and all.
    for (const fs::path& chosen : {target, folder.path() / "Mia"}) {
        // Both choices lead to the same file: "Mia" gains the suffix and becomes "Mia.kerbdash".
        // The old content is put back in each round so that the rounds do not lean on each other.
        older();
        page.presenter.saveChosen(page.presenter.racerOf(0), url(chosen));
        ASSERT_TRUE(page.presenter.replacing()) << chosen;
        EXPECT_EQ(page.presenter.replaceTitle(), "Replace “Mia.kerbdash”?");
        EXPECT_EQ(page.presenter.replaceMessage(),
                  "A file of that name is already in “" + QString::fromStdString(folder.path().filename().string()) +
                      "”. Replacing it writes over what it holds.");
        EXPECT_EQ(contents(target), "an older file");
        page.presenter.cancelReplace();
        EXPECT_FALSE(page.presenter.replacing());
        EXPECT_EQ(contents(target), "an older file");
    }

    // Replace writes the racer asked about, even when the rows were made again meanwhile.
    page.presenter.saveChosen(page.presenter.racerOf(0), url(target));
    // The racers swap places while the question is open, so row 0 is now Max. Finding Mia's bytes
    // afterwards shows that the pending save remembers the racer and not the row.
    page.host.racers = {racer(2, "Max"), racer(1, "Mia")};
    page.presenter.rebuild();
    page.presenter.confirmReplace();
    EXPECT_FALSE(page.presenter.replacing());
    EXPECT_EQ(contents(target), mia);
    EXPECT_FALSE(page.host.error);

    // Its file no longer made (the grant revoked), or its racer gone by then: nothing
    // written, and the failure said.
    const std::vector<std::function<void()>> losses{[&] { page.grantHeld = false; },
                                                    [&] { page.host.racers = {racer(2, "Max")}; }};
    for (const auto& lose : losses) {
        // Everything a loss changes is restored at the start of each round; otherwise the grant
        // revoked in the first would also decide the second.
        page.grantHeld = true;
        page.host.racers = {racer(2, "Max"), racer(1, "Mia")};
        page.presenter.rebuild();
        page.host.error.reset();
        older();
        // Mia is in row 1 here. The question is asked while her file can still be made, and the
        // loss comes between the question and the answer.
        page.presenter.saveChosen(page.presenter.racerOf(1), url(target));
        lose();
        page.presenter.rebuild();
        page.presenter.confirmReplace();
        EXPECT_EQ(contents(target), "an older file");
        EXPECT_EQ(page.host.error, "The racer file could not be saved there. Nothing changed.");
    }

    // The rows made again while the dialog was open: the racer it was opened for is saved, and
    // one gone by then is a save that failed.
    page.host.error.reset();
    // With no file at the target saveChosen writes at once, so this part is about which racer is
    // saved and not about the question.
    fs::remove(target);
    page.host.racers = {racer(1, "Mia"), racer(2, "Max")};
    page.presenter.rebuild();
    // The racer is noted when the dialog opens and handed back when it closes. By then row 0
    // belongs to Ben and Mia has moved to row 2, so a remembered row number would save the wrong
    // racer.
    const QString opened = page.presenter.racerOf(0);
    page.host.racers = {racer(3, "Ben"), racer(2, "Max"), racer(1, "Mia")};
    page.presenter.rebuild();
    page.presenter.saveChosen(opened, url(target));
    EXPECT_EQ(contents(target), mia);
    EXPECT_FALSE(page.host.error);
    page.host.racers = {racer(2, "Max")};
    page.presenter.rebuild();
    // Removed again, so that the check for a missing file proves the failed save wrote nothing.
    fs::remove(target);
    page.presenter.saveChosen(opened, url(target));
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(page.host.error, "The racer file could not be saved there. Nothing changed.");

    // A folder of the name is no file to replace: no question, and the failed save says so.
    page.host.error.reset();
    fs::create_directories(folder.path() / "Max.kerbdash");
    // Only Max is left at this point, so row 0 is Max and the folder just made has the name his
    // file would get.
    page.presenter.saveChosen(page.presenter.racerOf(0), url(folder.path() / "Max.kerbdash"));
    EXPECT_FALSE(page.presenter.replacing());
    EXPECT_EQ(page.host.error, "The racer file could not be saved there. Nothing changed.");
}

TEST(SendPage, AChosenFileGoesToTheReceivingAndChoosersAreCounted) {
    auto page = std::make_unique<SendPage>(std::vector<RacerStorage::ProfileState>{});
    page->presenter.open(QUrl::fromLocalFile("/home/family/Mia.kerbdash"));
    // Not a local file, so it is not passed on: the host records two receive calls for the three
    // opens, in the order they were made.
    page->presenter.open(QUrl("https://example.com/Mia.kerbdash"));
    page->presenter.open(QUrl("/home/family/Max.kerbdash"));  // as Qt's own dialog may answer
    EXPECT_EQ(page->host.calls,
              (std::vector<std::string>{"receive /home/family/Mia.kerbdash", "receive /home/family/Max.kerbdash"}));

    // Each opening and closing is reported singly, not just the first and the last, so two
    // openings and one closing give 2 and 1.
    page->presenter.chooserOpened();
    page->presenter.chooserOpened();
    page->presenter.chooserClosed();
    EXPECT_EQ(page->choosersBegun, 2);
    EXPECT_EQ(page->choosersEnded, 1);

    // A page that goes with a chooser still open closes it with the window.
    int ended = 0;
    // A second presenter on the same model, with a counter of its own that outlives it. Destroying
    // it without chooserClosed must still report the end, so that each beginning is matched.
    auto going = std::make_unique<SendPagePresenter>();
    going->bind(&page->model, RacerStorage::AdultGrant{uuid(71)}, {[] {}, [&] { ++ended; }},
                QDBusConnection(QStringLiteral("no bus")));
    going->chooserOpened();
    going.reset();
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace RacerUI
