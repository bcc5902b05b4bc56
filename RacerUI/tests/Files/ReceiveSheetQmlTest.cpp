// The receive sheet's view loaded offscreen on the software renderer at the sizes the window
// gives it, its presenter bound to a scripted shell: each phase and relation shows its texts,
// cards and buttons whole, and the cards stand side by side or stacked as the presenter says.
//
// With RACER_FILES_PICTURES set to a folder, each state is saved there as a picture.
#include "FakeFilesHost.h"
#include "FilesViewWindow.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "RacerUI/Files/ReceiveSheetPresenter.h"
#include "RacerUI/Kit/RacerEnvironment.h"
#include "RacerUI/tests/Support/OffscreenQuickApplication.h"

// Makes sure a statically linked QML module is part of the program, so that the sheet's type can
// be found when the view is loaded. The macro belongs outside any namespace.
Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

// Failures print the words.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
// The printer stands in QString's own namespace because googletest finds PrintTo by
// argument-dependent lookup.
QT_END_NAMESPACE

namespace RacerUI {
namespace {

using FilesTests::FakeFilesHost;
using RacerStorage::RacerImportPreview;
using RacerStorage::RacerProfileTransferError;
using RavuzUzov::RacerTheme;
using Relation = RacerImportPreview::Relation;
using TestBuilders::racer;
using TestBuilders::uuid;

// Initialised for its side effect, ahead of the tests, and never read afterwards. The locale is
// English because the checks below compare English words.
[[maybe_unused]] const auto* const kApplication =
    TestSupport::addOffscreenQuickApplication("receive-sheet-qml-tests", TestSupport::TestLocale::usEnglish);

RacerStorage::RacerSaveSummary summary(std::int64_t coins, std::int64_t trophies, std::size_t vehicles,
                                       std::int64_t wins, double unixSeconds) {
    RacerStorage::RacerSaveSummary save;
    save.coinsUnits = coins;
    save.trophies = trophies;
    // Only the number of vehicles matters to the cards, so the entries are left at their defaults.
    save.vehicles.resize(vehicles);
    save.completedWins = wins;
    save.lastPlayed = RavuzUzov::Timestamp::fromUnixSeconds(unixSeconds);
    return save;
}

// Sixteen units make one coin, so the file's 1234 * 16 + 8 = 19752 units are 1234.5 coins, a long
// value for the check that texts are whole.
RacerImportPreview preview(Relation relation, const std::string& name = "Mia") {
    RacerImportPreview value;
    value.file.game = "street";
    value.file.profile = racer(1, name);
    value.incoming = summary(1234 * 16 + 8, 7, 3, 14, 1797484740);
    // A new racer has no save here to compare with, so `existing` stays empty and only the file's
    // card can be shown.
    if (relation != Relation::newRacer) value.existing = summary(16, 1, 1, 1, 1797400000);
    value.relation = relation;
    value.canUpdate = relation == Relation::fileIsNewer;
    return value;
}

// Loads the real view, finds the presenter the view made for itself, and drives that one. What is
// checked has therefore passed through the view's bindings.
class ReceiveSheetView : public FilesTests::FilesViewWindow {
public:
    ReceiveSheetView(double width, double height, RacerTheme edition = RacerTheme::street) {
        // Set before loading, so the view is built in the right edition from the start.
        host.edition = edition;
        // The size goes both to the sheet and to the window around it. If loading fails,
        // `presenter` stays null and `open` must not be called.
        if (!load(QStringLiteral("RacerReceiveSheet { width: %1; height: %2 }").arg(width).arg(height),
                  "qrc:/receive-sheet-test.qml", QSize(static_cast<int>(width), static_cast<int>(height)))) {
            return;
        }
        presenter = view->findChild<ReceiveSheetPresenter*>();
        EXPECT_NE(presenter, nullptr);
        window.show();
    }

    // Binds the presenter to the host (as the window does for its sheet) and shows the file.
    void open(RacerFilePreview result) {
        // The result is scripted, so the incoming file below can have no bytes at all.
        host.previews = {std::move(result)};
        // The grant is given at once and without a question, so a change is complete when `act`
        // returns.
        presenter->bind(
            &model, RacerIncomingFile{uuid(9), {}}, [] {},
            [](std::function<void(const RacerStorage::AdultGrant&)> granted) { granted(RacerStorage::AdultGrant{uuid(7)}); });
        presenter->appeared();
    }

    void picture(const QString& name) { savePicture(QStringLiteral("receive-") + name); }

    // Not owned: it belongs to the loaded view and is valid only as long as that is.
    ReceiveSheetPresenter* presenter = nullptr;
};

// The sheet sizes the window gives it: at 800 × 600 and on a full-HD screen.
constexpr double sheetWidth = 620, smallHeight = 600, largeHeight = 650;

// `open` is not called, so the presenter is still unbound and stays in its loading phase.
TEST(ReceiveSheetView, LoadingShowsTheIndicatorAndCancel) {
    ReceiveSheetView sheet(sheetWidth, smallHeight);
    EXPECT_NE(sheet.shown("receive.loading"), nullptr);
    EXPECT_EQ(sheet.text("receive.close"), "Cancel");
    EXPECT_EQ(sheet.shown("receive.title"), nullptr);
    sheet.picture("loading");
}

TEST(ReceiveSheetView, EachRelationShowsItsWordsCardsAndButtonsWhole) {
    struct Case {
        const char* name;
        RacerTheme edition;
        Relation relation;
        const char* action;
        bool cards;
    };
    const Case cases[] = {
        {"new-racer", RacerTheme::street, Relation::newRacer, "receive.add", true},
        {"same-save", RacerTheme::street, Relation::sameSave, "receive.done", false},
        {"file-is-newer", RacerTheme::street, Relation::fileIsNewer, "receive.update", true},
        {"device-is-newer", RacerTheme::street, Relation::deviceIsNewer, "receive.done", true},
        {"waiting", RacerTheme::street, Relation::waiting, "receive.done", false},
        {"file-is-newer-space", RacerTheme::space, Relation::fileIsNewer, "receive.update", true},
        {"new-racer-space", RacerTheme::space, Relation::newRacer, "receive.add", true},
    };
    // A new view for each case, so no phase, card or text is left from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReceiveSheetView sheet(sheetWidth, smallHeight, c.edition);
        sheet.open(preview(c.relation));
        // Compared with the presenter and not with fixed words: here it matters that the view
        // shows what the presenter says.
        EXPECT_EQ(sheet.text("receive.title"), sheet.presenter->headline());
        EXPECT_EQ(sheet.text("receive.intro"), sheet.presenter->sentence());
        EXPECT_NE(sheet.shown(c.action), nullptr);
        // A racer that is not here yet is simply added. Adding it separately makes sense only
        // beside one that is.
        EXPECT_EQ(sheet.shown("receive.separate") != nullptr, c.relation != Relation::newRacer);
        EXPECT_EQ(sheet.shown("receive.file") != nullptr, c.cards);
        // Only an update replaces a save, so only then is there a backup to speak of.
        EXPECT_EQ(sheet.shown("receive.backupNote") != nullptr, c.relation == Relation::fileIsNewer);
        EXPECT_TRUE(sheet.textsWhole());
        sheet.picture(QString::fromUtf8(c.name));
    }
}

// The cards stack below a width of 582. A sheet of 620 has 38 to spare for its margins, while one
// of 560 is too narrow whatever its margins are.
TEST(ReceiveSheetView, TheCardsStandSideBySideWhenTheyFitAndStackOtherwise) {
    {
        ReceiveSheetView sheet(sheetWidth, largeHeight);
        sheet.open(preview(Relation::deviceIsNewer));
        const QRectF file = sheet.rect("receive.file"), here = sheet.rect("receive.here");
        // Equal tops and a gap between the right and left edges mean one row. The stacked cases
        // below check the opposite: equal left edges, one card above the other.
        EXPECT_DOUBLE_EQ(file.top(), here.top());
        EXPECT_LT(file.right(), here.left());
        EXPECT_TRUE(sheet.textsWhole());
        sheet.picture("side-by-side");
    }
    {
        ReceiveSheetView sheet(560, smallHeight);
        sheet.open(preview(Relation::fileIsNewer));
        const QRectF file = sheet.rect("receive.file"), here = sheet.rect("receive.here");
        EXPECT_LT(file.bottom(), here.top());
        EXPECT_DOUBLE_EQ(file.left(), here.left());
        EXPECT_TRUE(sheet.textsWhole());
        sheet.picture("stacked-narrow");
    }
    {
        // The scale is shared by the whole process and set before the view is built. The sheet has
        // the same size as the side-by-side one, so only the text scale can make the cards stack.
        RacerEnvironment::shared().setTextScale(RacerEnvironment::accessibilityTextScale);
        ReceiveSheetView sheet(sheetWidth, largeHeight);
        sheet.open(preview(Relation::fileIsNewer));
        EXPECT_LT(sheet.rect("receive.file").bottom(), sheet.rect("receive.here").top());
        EXPECT_TRUE(sheet.textsWhole());
        sheet.picture("stacked-large-text");
        // Put back for the tests that follow. The checks above are EXPECTs, which do not return,
        // so this line is reached even when one of them fails.
        RacerEnvironment::shared().setTextScale(1);
    }
}

TEST(ReceiveSheetView, FailuresFinishedAndTheNote) {
    {
        ReceiveSheetView sheet(sheetWidth, smallHeight);
        sheet.open(RacerProfileTransferError::unreadable());
        EXPECT_EQ(sheet.text("receive.title"), QString::fromUtf8("This file can’t be opened"));
        EXPECT_EQ(sheet.text("receive.ok"), "OK");
        EXPECT_EQ(sheet.text("receive.close"), "Done");
        EXPECT_TRUE(sheet.textsWhole());
        sheet.picture("failed-unreadable");
    }
    // Each edition gets a different failure, so both of these sentences are laid out. Only their
    // fit is checked here, not their words.
    for (const RacerTheme edition : {RacerTheme::street, RacerTheme::space}) {
        ReceiveSheetView sheet(sheetWidth, smallHeight, edition);
        sheet.open(edition == RacerTheme::street ? RacerProfileTransferError::wrongGame("space")
                                                 : RacerProfileTransferError::needsNewerApp());
        EXPECT_TRUE(sheet.textsWhole());
        sheet.picture(edition == RacerTheme::street ? "failed-other-edition" : "failed-needs-newer-app-space");
    }
    {
        ReceiveSheetView sheet(sheetWidth, largeHeight);
        // The scripted host does not list an added racer by itself. Without this line the finished
        // sheet would show a symbol in place of Mia's picture.
        sheet.host.racers = {racer(1, "Mia")};
        sheet.open(preview(Relation::newRacer));
        sheet.presenter->act("receive.add");
        EXPECT_EQ(sheet.text("receive.title"), "Mia is on this computer");
        EXPECT_EQ(sheet.text("receive.play"), "Play as Mia");
        EXPECT_TRUE(sheet.textsWhole());
        sheet.picture("finished-added");
    }
    {
        ReceiveSheetView sheet(sheetWidth, smallHeight);
        sheet.open(preview(Relation::fileIsNewer));
        // Any failure but a stale revision keeps the sheet ready and shows the note. A stale one
        // would read the file again.
        sheet.host.updateFailure = [] { throw RacerStorage::StorageError::recoveryRequired(); };
        sheet.presenter->act("receive.update");
        EXPECT_EQ(sheet.text("receive.noteText"),
                  QString::fromUtf8("Mia couldn’t be saved right now. Nothing changed. Please try again."));
        EXPECT_TRUE(sheet.textsWhole());
        sheet.picture("note");
    }
}

}  // namespace
}  // namespace RacerUI
