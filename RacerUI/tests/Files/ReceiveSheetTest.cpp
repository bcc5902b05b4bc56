// The receive sheet over a scripted shell: what each relation and phase shows, the failure
// words of both editions, the finished racer's picture, the grant asked at each press, the note
// of a failed change, and the save cards' layout, tiles and newer marks.
#include "FakeFilesHost.h"

#include <gtest/gtest.h>

#include "OrreryCore/OrreryLogger.h"
#include "RacerUI/Files/ReceiveSheetPresenter.h"

namespace RacerUI {
namespace {

using FilesTests::FakeFilesHost;
using RacerStorage::RacerImportPreview;
using RacerStorage::RacerProfileTransferError;
using RacerStorage::RacerSaveSummary;
using RavuzUzov::RacerTheme;
using Relation = RacerImportPreview::Relation;
using TestBuilders::racer;
using TestBuilders::uuid;

// Locale and time zone are fixed and handed to the presenter, so number grouping, dates and times
// come out the same on any machine.
const QLocale english(QLocale::English, QLocale::UnitedStates);
const QTimeZone utc = QTimeZone::utc();

QString u8(const char* text) { return QString::fromUtf8(text); }

// Every save gets the same time of last play, so a "newer" mark in these tests can come only from
// the relation and never from comparing dates.
RacerSaveSummary summary(std::int64_t coins, std::int64_t trophies, std::size_t vehicles, std::int64_t wins) {
    RacerSaveSummary save;
    save.name = "Mia";
    save.coinsUnits = coins;
    save.trophies = trophies;
    save.vehicles.resize(vehicles);
    save.completedWins = wins;
    save.lastPlayed = RavuzUzov::Timestamp::fromUnixSeconds(1797484740);  // Dec 17, 2026, 5:19 AM UTC
    return save;
}

// The two saves differ in each count (16 units, 1, 1, 1 in the file against 0, 3, 3, 12 here), so
// mixed-up cards would show.
RacerImportPreview preview(Relation relation) {
    RacerImportPreview value;
    value.file.format = "racer-profile";
    value.file.formatVersion = 1;
    value.file.game = "street";
    value.file.profile = racer(1, "Mia");
    value.incoming = summary(16, 1, 1, 1);
    if (relation != Relation::newRacer) value.existing = summary(0, 3, 3, 12);
    value.relation = relation;
    // Only a file that is newer may replace the save here, and only then is there a replacement to
    // store. The other relations leave it empty.
    value.canUpdate = relation == Relation::fileIsNewer;
    if (value.canUpdate) value.replacement = value.file.profile;
    return value;
}

// A presenter over the fake host, with a grant request the test answers or cancels.
struct Sheet {
    // The order of these members matters: the model refers to the host and the presenter is bound
    // to the model. Members are destroyed in reverse, so each goes before what it uses.
    FakeFilesHost host;
    FilesModel model{host};
    ReceiveSheetPresenter presenter;
    int closed = 0;
    int grantRequests = 0;
    bool answer = true;  // false: the grown-up cancels the question

    // Binds but does not call `appeared`, so a test can look at the loading phase or change the
    // host before the file is read. Further previews may be added to the host for later reads.
    explicit Sheet(RacerFilePreview first, RacerTheme edition = RacerTheme::street) {
        host.edition = edition;
        host.previews = {std::move(first)};
        // The bytes are only a placeholder, since the host answers from its scripted previews. The
        // callbacks capture `this`, so the sheet must not be copied or moved.
        presenter.bind(
            &model, RacerIncomingFile{uuid(9), {'{', '}'}}, [this] { ++closed; },
            [this](std::function<void(const RacerStorage::AdultGrant&)> granted) {
                // Counted before the answer, so a cancelled question counts too.
                ++grantRequests;
                // Either answered within the press or never; a cancelled question has no callback
                // of its own.
                if (answer) granted(RacerStorage::AdultGrant{uuid(77)});
            },
            english, utc);
    }
    // Read through the same variant maps the presenter hands out, so a renamed key shows as an
    // empty string in the comparison.
    QStringList actionIDs() const {
        QStringList ids;
        for (const QVariant& action : presenter.actions()) ids << action.toMap().value("identifier").toString();
        return ids;
    }
    QStringList actionTitles() const {
        QStringList titles;
        for (const QVariant& action : presenter.actions()) titles << action.toMap().value("title").toString();
        return titles;
    }
    // Joins the mark to the identifier, so that one comparison checks which cards there are, their
    // order and which is newer, as in "receive.file newer".
    QStringList cardIDs() const {
        QStringList ids;
        for (const auto& card : presenter.saveCards()) ids << card.identifier + (card.newer ? " newer" : "");
        return ids;
    }
};

TEST(ReceiveSheet, EachRelationHasItsBadgeWordsCardsAndButtons) {
    struct Case {
        Relation relation;
        const char* badge;
        QString headline;
        QString sentence;
        QStringList actions;
        QStringList titles;
        bool separate;
        QStringList cards;
        bool backupNote;
    };
    const QString updated = u8("Mia is already on this computer. The file was played more recently, so it can replace "
                               "the save here.");
    const Case cases[] = {
        {Relation::newRacer, "plus", "Add Mia to this computer?",
         "Mia comes with every coin, vehicle, upgrade, race, and trophy in the file.", {"receive.add"}, {"Add Mia"}, false,
         {"receive.file"}, false},
        {Relation::sameSave, "checkmark", "Mia is up to date",
         "This computer already has this save of Mia. Nothing needs to change.", {"receive.done"}, {"Done"}, true, {},
         false},
        {Relation::fileIsNewer, "arrow.triangle.2.circlepath", "Update Mia?", updated, {"receive.update"}, {"Update Mia"},
         true, {"receive.file newer", "receive.here"}, true},
        {Relation::deviceIsNewer, "checkmark", "Mia is newer on this computer",
         "Mia was played on this computer after this file was made, so the file would go back in time. Nothing needs to "
         "change.",
         {"receive.done"}, {"Done"}, true, {"receive.file", "receive.here newer"}, false},
        {Relation::waiting, "pause.fill", u8("Mia can’t be updated now"),
         u8("Mia is waiting for a grown-up’s choice, an app update, or your sync server. Open Grown-ups, Sync and saved "
            "data, then open the file again."),
         {"receive.done"}, {"Done"}, true, {}, false},
    };
    // Each case follows one sheet from loading to ready. Before `appeared` there are no buttons,
    // as there is no preview to act on yet.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.relation));
        Sheet sheet(preview(c.relation));
        EXPECT_EQ(sheet.presenter.phaseText(), "loading");
        EXPECT_EQ(sheet.presenter.closeTitle(), "Cancel");
        EXPECT_TRUE(sheet.presenter.actions().isEmpty());
        sheet.presenter.appeared();
        EXPECT_EQ(sheet.presenter.phaseText(), "ready");
        // The title is still "Cancel" in the ready phase because nothing has been changed. It
        // becomes "Done" once the sheet has finished or failed.
        EXPECT_EQ(sheet.presenter.closeTitle(), "Cancel");
        const QVariantMap hero = sheet.presenter.hero();
        EXPECT_TRUE(hero.value("racer").toBool());
        EXPECT_EQ(hero.value("avatarID").toString(), "avatar-1");
        EXPECT_EQ(hero.value("badgeSymbol").toString(), QString::fromUtf8(c.badge));
        // The corner is kept for the finished phase, where the racer's picture gets a seal. Before
        // that, the badge alone tells the relation.
        EXPECT_EQ(hero.value("cornerSymbol").toString(), "");
        EXPECT_EQ(sheet.presenter.headline(), c.headline);
        EXPECT_EQ(sheet.presenter.sentence(), c.sentence);
        EXPECT_EQ(sheet.actionIDs(), c.actions);
        EXPECT_EQ(sheet.actionTitles(), c.titles);
        EXPECT_EQ(sheet.presenter.showsSeparate(), c.separate);
        EXPECT_EQ(sheet.cardIDs(), c.cards);
        EXPECT_EQ(sheet.presenter.showsBackupNote(), c.backupNote);
        // The note belongs to a change that failed, and none has been tried.
        EXPECT_FALSE(sheet.presenter.showsNote());
    }
    // This text does not depend on the preview, so a sheet that never appeared can give it.
    EXPECT_EQ(Sheet(preview(Relation::fileIsNewer)).presenter.backupNote(),
              "The save on this computer is kept as a backup. A grown-up can bring it back in Grown-ups, Sync and saved "
              "data.");
}

TEST(ReceiveSheet, AFileThatCannotBeUsedSaysWhyInEitherEdition) {
    struct Case {
        RacerTheme edition;
        RacerProfileTransferError error;
        QString sentence;
    };
    // An error for the wrong game carries the game's identifier. The two editions' identifiers are
    // turned into their names; an unknown one such as "chess" becomes "another game" and is not
    // shown raw.
    const Case cases[] = {
        {RacerTheme::street, RacerProfileTransferError::unreadable(),
         u8("This file isn’t a racer file, or it’s damaged. Nothing changed.")},
        {RacerTheme::street, RacerProfileTransferError::needsNewerApp(),
         "A newer version of Kerb Dash made this file. Update Kerb Dash on this computer, then open the file again. "
         "Nothing changed."},
        {RacerTheme::space, RacerProfileTransferError::needsNewerApp(),
         "A newer version of Orbit Dash made this file. Update Orbit Dash on this computer, then open the file again. "
         "Nothing changed."},
        {RacerTheme::street, RacerProfileTransferError::wrongGame("space"),
         "This racer is from Orbit Dash. Open the file there. Nothing changed."},
        {RacerTheme::space, RacerProfileTransferError::wrongGame("street"),
         "This racer is from Kerb Dash. Open the file there. Nothing changed."},
        {RacerTheme::street, RacerProfileTransferError::wrongGame("chess"),
         "This racer is from another game. Open the file there. Nothing changed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence.toStdString());
        Sheet sheet(c.error, c.edition);
        sheet.presenter.appeared();
        EXPECT_EQ(sheet.presenter.phaseText(), "failed");
        EXPECT_EQ(sheet.presenter.headline(), u8("This file can’t be opened"));
        EXPECT_EQ(sheet.presenter.sentence(), c.sentence);
        EXPECT_EQ(sheet.presenter.closeTitle(), "Done");
        // A failed sheet has nothing to change, so its only button closes it, and no grant is
        // needed for that.
        EXPECT_EQ(sheet.actionIDs(), QStringList{"receive.ok"});
        EXPECT_EQ(sheet.actionTitles(), QStringList{"OK"});
        EXPECT_FALSE(sheet.presenter.showsSeparate());
        // Without a readable preview there are no saves to put on cards.
        EXPECT_TRUE(sheet.presenter.cards().isEmpty());
        const QVariantMap hero = sheet.presenter.hero();
        EXPECT_FALSE(hero.value("racer").toBool());
        EXPECT_EQ(hero.value("symbol").toString(), "exclamationmark.triangle.fill");
        EXPECT_EQ(hero.value("badgeSymbol").toString(), "");
        sheet.presenter.act("receive.ok");
        EXPECT_EQ(sheet.closed, 1);
    }
}

// Reading is tied to the first appearance, not to binding: a sheet closed before that has not
// touched the host at all.
TEST(ReceiveSheet, TheFileIsReadOnTheFirstAppearanceOnlyAndClosingWhileLoadingOnlyCloses) {
    Sheet sheet(preview(Relation::newRacer));
    sheet.presenter.act("receive.close");
    EXPECT_EQ(sheet.closed, 1);
    EXPECT_EQ(sheet.host.previewReads, 0);
    EXPECT_TRUE(sheet.host.calls.empty());
    sheet.presenter.appeared();
    // A second appearance must not read again, or it could replace the comparison while somebody
    // is deciding on it.
    sheet.presenter.appeared();
    EXPECT_EQ(sheet.host.previewReads, 1);

    // Unbound, nothing is read and nothing happens.
    ReceiveSheetPresenter unbound;
    // With no model bound both calls return without effect, and the phase stays at loading.
    unbound.appeared();
    unbound.act("receive.add");
    EXPECT_EQ(unbound.phaseText(), "loading");
}

TEST(ReceiveSheet, FinishedOffersToPlayAsTheRacerAndShowsItWhileItIsThere) {
    struct Case {
        const char* what;
        Relation relation;
        bool racerListed;
        QString headline;
        QString sentence;
    };
    const Case cases[] = {
        {"added", Relation::newRacer, true, "Mia is on this computer",
         "Choose Mia in the profile list, or start playing now."},
        {"updated", Relation::fileIsNewer, true, "Mia is up to date",
         "The earlier save on this computer is kept as a backup in Grown-ups, Sync and saved data."},
        {"added, then gone from the list", Relation::newRacer, false, "Mia is on this computer",
         "Choose Mia in the profile list, or start playing now."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sheet sheet(preview(c.relation));
        // Mia is second in the list, so her picture must be found by id; taking the first racer
        // would show Ola.
        if (c.racerListed) sheet.host.racers = {racer(2, "Ola"), racer(1, "Mia")};
        sheet.presenter.appeared();
        sheet.presenter.act(c.relation == Relation::newRacer ? "receive.add" : "receive.update");
        EXPECT_EQ(sheet.grantRequests, 1);
        // The order is part of the check: the sound comes after the change has been made. One
        // press asks for exactly one grant.
        EXPECT_EQ(sheet.host.calls, (std::vector<std::string>{c.relation == Relation::newRacer ? "add" : "update",
                                                              "cue select"}));
        EXPECT_EQ(sheet.presenter.phaseText(), "finished");
        EXPECT_EQ(sheet.presenter.closeTitle(), "Done");
        EXPECT_EQ(sheet.presenter.headline(), c.headline);
        EXPECT_EQ(sheet.presenter.sentence(), c.sentence);
        EXPECT_EQ(sheet.actionIDs(), QStringList{"receive.play"});
        EXPECT_EQ(sheet.actionTitles(), QStringList{"Play as Mia"});
        EXPECT_FALSE(sheet.presenter.showsSeparate());
        const QVariantMap hero = sheet.presenter.hero();
        // With the racer listed, its picture is shown with the seal in the corner. If it is gone
        // from the list, the seal becomes the main symbol and the corner stays empty.
        EXPECT_EQ(hero.value("racer").toBool(), c.racerListed);
        EXPECT_EQ(hero.value("symbol").toString(), c.racerListed ? "" : "checkmark.seal.fill");
        EXPECT_EQ(hero.value("cornerSymbol").toString(), c.racerListed ? "checkmark.seal.fill" : "");
    }
}

TEST(ReceiveSheet, TheFinishedNameIsTheStoredRacersAndASeparateAddSaysSo) {
    Sheet sheet(preview(Relation::sameSave));
    // Id and name both differ from the file's racer(1, "Mia"), so the finished phase can match
    // only if it takes them from what the host says it stored.
    RacerStorage::ProfileState stored = racer(5, "Mia 2");
    sheet.host.added = stored;
    sheet.presenter.appeared();
    sheet.presenter.act("receive.separate");
    // The host writes "add separate" here and plain "add" for the ordinary button, which shows
    // that the presenter passed the choice on.
    EXPECT_EQ(sheet.host.calls.front(), "add separate");
    // std::get below would throw in any other phase, so this has to hold first.
    ASSERT_TRUE(std::holds_alternative<ReceiveSheetPresenter::Finished>(sheet.presenter.phase()));
    EXPECT_EQ(std::get<ReceiveSheetPresenter::Finished>(sheet.presenter.phase()),
              (ReceiveSheetPresenter::Finished{"Mia 2", stored.id, false}));
}

TEST(ReceiveSheet, ACancelledQuestionChangesNothing) {
    Sheet sheet(preview(Relation::fileIsNewer));
    sheet.answer = false;
    sheet.presenter.appeared();
    // Both changes are tried on one sheet. Each asks its own question, so a cancelled one neither
    // answers nor blocks the next.
    for (const char* press : {"receive.update", "receive.separate"}) sheet.presenter.act(press);
    EXPECT_EQ(sheet.grantRequests, 2);
    EXPECT_TRUE(sheet.host.calls.empty());
    EXPECT_EQ(sheet.presenter.phaseText(), "ready");
    // Cancelling is not a failure, so no note is left.
    EXPECT_FALSE(sheet.presenter.note());
}

TEST(ReceiveSheet, AFailedChangeLeavesOneNoteAndTheErrorInTheLog) {
    std::vector<std::string> errors;
    // The sink serves the whole process and writes to a local vector. It has to be taken off again
    // before that vector goes out of scope.
    OrreryCore::OrreryLogger::setSink([&](OrreryCore::LogLevel level, const std::string& category, const std::string& text) {
        if (level == OrreryCore::LogLevel::error) errors.push_back(category + ": " + text);
    });
    Sheet sheet(preview(Relation::fileIsNewer));
    sheet.presenter.appeared();
    // The two failures have different types, so the log can show which change each came from. The
    // person at the sheet sees the same note for both.
    sheet.host.addFailure = [] { throw RacerStorage::AdultAccessError::authorizationRequired(); };
    sheet.host.updateFailure = [] { throw RacerStorage::StorageError::recoveryRequired(); };
    sheet.presenter.act("receive.separate");
    // Pressed twice to show that a second failure sets the same note again and does not add
    // another, while the log gets an entry each time.
    sheet.presenter.act("receive.separate");
    sheet.presenter.act("receive.update");
    // Taken off before the checks, so nothing logged later can reach `errors`.
    OrreryCore::OrreryLogger::setSink(std::nullopt);

    EXPECT_EQ(sheet.presenter.phaseText(), "ready");
    EXPECT_EQ(sheet.presenter.note(), u8("Mia couldn’t be saved right now. Nothing changed. Please try again."));
    EXPECT_TRUE(sheet.presenter.showsNote());
    // Three presses, three entries: 0 and 1 from the separate adds, 2 from the update. The ASSERT
    // guards the indexing below.
    ASSERT_EQ(errors.size(), 3u);
    // Searched for as a part of the entry, because an entry may hold more than these words.
    EXPECT_NE(errors[0].find("racer.transfer: "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("A racer file could not be added. AdultAccessError"), std::string::npos) << errors[0];
    EXPECT_NE(errors[2].find("A racer could not be updated from a file. StorageError"), std::string::npos) << errors[2];
    // The sound marks success, so a failed change must stay silent.
    EXPECT_EQ(std::count(sheet.host.calls.begin(), sheet.host.calls.end(), "cue select"), 0);
}

TEST(ReceiveSheet, AStaleUpdateReadsTheFileAgainWithANoteAndLogsNothing) {
    std::vector<std::string> errors;
    OrreryCore::OrreryLogger::setSink([&](OrreryCore::LogLevel level, const std::string&, const std::string& text) {
        if (level == OrreryCore::LogLevel::error) errors.push_back(text);
    });
    Sheet sheet(preview(Relation::fileIsNewer));
    // Queued for the second read: the first gives fileIsNewer, and the one after the stale update
    // finds the save here to be newer.
    sheet.host.previews.push_back(preview(Relation::deviceIsNewer));
    sheet.presenter.appeared();
    // This error means that the save changed after it was compared. The presenter treats it as an
    // expected turn, reads again and logs no error, unlike the failures in the test before.
    sheet.host.updateFailure = [] { throw RacerStorage::StorageError::staleRevision(); };
    sheet.presenter.act("receive.update");
    OrreryCore::OrreryLogger::setSink(std::nullopt);

    EXPECT_TRUE(errors.empty());
    // One read at the appearance and one after the stale update. The headline below comes from the
    // second, while the note tells why it changed.
    EXPECT_EQ(sheet.host.previewReads, 2);
    EXPECT_EQ(sheet.presenter.headline(), "Mia is newer on this computer");
    EXPECT_EQ(sheet.presenter.note(),
              "Mia changed on this device while this was open. Open the file again to see the latest.");
    // A fresh read that fails hides the note with the ready phase, but keeps it.
    sheet.host.previews.push_back(RacerProfileTransferError::unreadable());
    // Called directly because `appeared` reads only the first time.
    sheet.presenter.loadPreview();
    EXPECT_EQ(sheet.presenter.phaseText(), "failed");
    EXPECT_FALSE(sheet.presenter.showsNote());
    EXPECT_TRUE(sheet.presenter.note());
}

TEST(ReceiveSheet, PlayAsCompletesAnUnfinishedIntroFirst) {
    // Both states of the intro are tried, since completing it again when it is already done would
    // be an extra call.
    for (const bool intro : {false, true}) {
        Sheet sheet(preview(Relation::newRacer));
        sheet.host.intro = intro;
        sheet.presenter.appeared();
        sheet.presenter.act("receive.add");
        // Drops "add" and "cue select", so that only what "receive.play" does is compared.
        sheet.host.calls.clear();
        sheet.presenter.act("receive.play");
        // racer(1) gives the same id each time it is built, so a new one can stand for the racer
        // the sheet added.
        std::vector<std::string> expected{"select " + racer(1).id.text()};
        // The intro has to come before the selection, so it goes in at the front. With a finished
        // intro, "select" is the only call.
        if (!intro) expected.insert(expected.begin(), "completeIntro");
        EXPECT_EQ(sheet.host.calls, expected) << "intro " << intro;
        EXPECT_EQ(sheet.closed, 1);
    }
}

// --- The save cards -----------------------------------------------------------------------------

TEST(ReceiveSaveCards, TheCardsStackWhenNarrowOrAtAnAccessibilitySize) {
    // The turn lies between 581 and 582, where 582 already fits side by side. Width 0, as before
    // any layout, stacks. At an accessibility size the cards stack however wide the sheet is, even
    // at 1000.
    const struct {
        double width;
        bool accessibility;
        bool stacked;
    } cases[] = {{0, false, true}, {581, false, true}, {582, false, false}, {1000, true, true}, {1000, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(receiveCardsStacked(c.width, c.accessibility), c.stacked) << c.width << " " << c.accessibility;
    }
    // The presenter's layout follows its inputs.
    Sheet sheet(preview(Relation::fileIsNewer));
    // No width has been set yet, so the cards start stacked. 582 then puts them side by side, and
    // the accessibility size stacks them again at that same width.
    EXPECT_TRUE(sheet.presenter.stacked());
    sheet.presenter.setWidth(582);
    EXPECT_FALSE(sheet.presenter.stacked());
    sheet.presenter.setAccessibilitySize(true);
    EXPECT_TRUE(sheet.presenter.stacked());
}

TEST(ReceiveSaveCards, TilesCountCoinsTrophiesVehiclesAndWinsInTheEditionsWords) {
    using Tiles = std::vector<ReceiveStatTile>;
    const QString coin = "coin", trophy = "trophy.fill", flag = "flag.checkered";
    // Sixteen units are one coin, so each count is exactly one and each word is singular.
    EXPECT_EQ(receiveStatTiles(summary(16, 1, 1, 1), RacerTheme::street, english),
              (Tiles{{"1", "coin", coin}, {"1", "trophy", trophy}, {"1", "car", "car.fill"}, {"1", "win", flag}}));
    // Zero takes the plural, as "0 coins" shows.
    EXPECT_EQ(receiveStatTiles(summary(0, 3, 3, 12), RacerTheme::street, english),
              (Tiles{{"0", "coins", coin}, {"3", "trophies", trophy}, {"3", "cars", "car.fill"}, {"12", "wins", flag}}));
    // 24 units / 16 = 1.5 coins, shown with its fraction and a plural word. The other edition also
    // changes the vehicle's word and symbol.
    EXPECT_EQ(receiveStatTiles(summary(24, 0, 1, 0), RacerTheme::space, english),
              (Tiles{{"1.5", "coins", coin}, {"0", "trophies", trophy}, {"1", "spacecraft", "airplane"}, {"0", "wins", flag}}));
    // "spacecraft" is the same for three as for one, so no ending may be added.
    EXPECT_EQ(receiveStatTiles(summary(16'000, 2, 3, 2), RacerTheme::space, english)[2],
              (ReceiveStatTile{"3", "spacecraft", "airplane"}));
    // 16,000 units / 16 = 1000 coins; the comma comes from the locale passed in.
    EXPECT_EQ(receiveStatTiles(summary(16'000, 2, 3, 2), RacerTheme::space, english)[0].value, "1,000");
}

TEST(ReceiveSaveCards, TheNewerSaveIsMarkedAndTheOtherIsNot) {
    const RacerImportPreview compared = preview(Relation::fileIsNewer);
    // The flag alone says which save is newer. Passing both values for one preview shows that the
    // mark follows the flag and not the preview's own relation.
    const auto fileNewer = receiveComparison(compared, true, RacerTheme::street, english, utc);
    const auto hereNewer = receiveComparison(compared, false, RacerTheme::street, english, utc);
    ASSERT_EQ(fileNewer.size(), 2u);
    ASSERT_EQ(hereNewer.size(), 2u);
    // Turning the flag must move the mark and nothing else: the order, identifiers and titles of
    // the cards stay the same.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(fileNewer[i].identifier, hereNewer[i].identifier);
        EXPECT_EQ(fileNewer[i].title, hereNewer[i].title);
        EXPECT_NE(fileNewer[i].newer, hereNewer[i].newer);
    }
    EXPECT_EQ(fileNewer[0].title, "In the file");
    EXPECT_EQ(fileNewer[1].title, "On this computer");
    EXPECT_TRUE(fileNewer[0].newer);
    // The first card holds the file's 16 units, one coin, and the second the 0 units stored here,
    // so the saves are not swapped.
    EXPECT_EQ(fileNewer[0].tiles[0].value, "1");
    EXPECT_EQ(fileNewer[1].tiles[0].value, "0");
    // The locale's short date and time (its own spaces between them).
    EXPECT_TRUE(fileNewer[0].lastPlayed.startsWith("Last played Dec 17, 2026")) << fileNewer[0].lastPlayed.toStdString();
    // Checked in pieces, as the space between the date and the time depends on the locale's data.
    // 5:19 is the time in UTC; another zone would give another one.
    EXPECT_TRUE(fileNewer[0].lastPlayed.contains("5:19")) << fileNewer[0].lastPlayed.toStdString();
    // With no save here there is nothing to compare, so the list is empty. The sheet then shows
    // the file's card alone, without a mark, as the next line checks.
    EXPECT_TRUE(receiveComparison(preview(Relation::newRacer), true, RacerTheme::street, english, utc).empty());
    EXPECT_FALSE(receiveFileCard(preview(Relation::newRacer), RacerTheme::street, english, utc).newer);
}

}  // namespace
}  // namespace RacerUI
