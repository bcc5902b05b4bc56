// The receive sheet's view loaded offscreen on the software renderer at the sizes the window
// gives it, its presenter bound to a scripted shell: each phase and relation shows its texts,
// cards and buttons whole, and the cards stand side by side or stacked as the presenter says.
//
// With RACER_FILES_PICTURES set to a folder, each state is saved there as a picture.
#include "FakeFilesHost.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "RacerUI/Files/ReceiveSheetPresenter.h"
#include "RacerUI/Kit/RacerArtItems.h"
#include "RacerUI/Kit/RacerEnvironment.h"
#include "RacerUI/tests/Support/OffscreenQuickApplication.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

// Failures print the words.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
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

[[maybe_unused]] const auto* const kApplication =
    TestSupport::addOffscreenQuickApplication("receive-sheet-qml-tests", TestSupport::TestLocale::usEnglish);

RacerStorage::RacerSaveSummary summary(std::int64_t coins, std::int64_t trophies, std::size_t vehicles,
                                       std::int64_t wins, double unixSeconds) {
    RacerStorage::RacerSaveSummary save;
    save.coinsUnits = coins;
    save.trophies = trophies;
    save.vehicles.resize(vehicles);
    save.completedWins = wins;
    save.lastPlayed = RavuzUzov::Timestamp::fromUnixSeconds(unixSeconds);
    return save;
}

RacerImportPreview preview(Relation relation, const std::string& name = "Mia") {
    RacerImportPreview value;
    value.file.game = "street";
    value.file.profile = racer(1, name);
    value.incoming = summary(1234 * 16 + 8, 7, 3, 14, 1797484740);
    if (relation != Relation::newRacer) value.existing = summary(16, 1, 1, 1, 1797400000);
    value.relation = relation;
    value.canUpdate = relation == Relation::fileIsNewer;
    return value;
}

QList<QQuickItem*> findAll(QQuickItem* root, const QString& name) {
    QList<QQuickItem*> found;
    if (!root) return found;
    if (root->objectName() == name) found << root;
    for (auto* child : root->childItems()) found << findAll(child, name);
    return found;
}

// Every visible text item under the root.
void visibleTexts(QQuickItem* item, QList<QQuickItem*>& out) {
    if (!item || !item->isVisible() || item->opacity() == 0) return;
    if (item->inherits("QQuickText")) out << item;
    for (QQuickItem* child : item->childItems()) visibleTexts(child, out);
}

class ReceiveSheetView {
public:
    ReceiveSheetView(double width, double height, RacerTheme edition = RacerTheme::street) {
        host.edition = edition;
        installRacerKit(engine);
        window.resize(static_cast<int>(width), static_cast<int>(height));
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import QtQuick\nimport RacerUI\nRacerReceiveSheet { width: %1; height: %2 }")
                              .arg(width)
                              .arg(height)
                              .toUtf8(),
                          QUrl("qrc:/receive-sheet-test.qml"));
        view.reset(qobject_cast<QQuickItem*>(component.create()));
        EXPECT_TRUE(view) << component.errorString().toStdString();
        if (!view) return;
        view->setParentItem(window.contentItem());
        presenter = view->findChild<ReceiveSheetPresenter*>();
        EXPECT_NE(presenter, nullptr);
        window.show();
    }

    // Binds the presenter to the host (as the window does for its sheet) and shows the file.
    void open(RacerFilePreview result) {
        host.previews = {std::move(result)};
        presenter->bind(
            &model, RacerIncomingFile{uuid(9), {}}, [] {},
            [](std::function<void(const RacerStorage::AdultGrant&)> granted) { granted(RacerStorage::AdultGrant{uuid(7)}); });
        presenter->appeared();
    }

    QQuickItem* shown(const char* name) {
        (void)window.grabWindow();
        for (QQuickItem* item : findAll(window.contentItem(), QString::fromUtf8(name))) {
            if (item->isVisible()) return item;
        }
        return nullptr;
    }
    QString text(const char* name) {
        QQuickItem* item = shown(name);
        return item ? item->property("text").toString() : QStringLiteral("<%1 not shown>").arg(name);
    }
    QRectF rect(const char* name) {
        QQuickItem* item = shown(name);
        return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
    }

    // No visible text runs past the sheet's sides or is cut: each is as wide as it needs, or
    // wraps, or shrinks to fit.
    ::testing::AssertionResult textsWhole() {
        (void)window.grabWindow();
        QList<QQuickItem*> texts;
        visibleTexts(view.get(), texts);
        for (QQuickItem* item : texts) {
            const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            if (item->property("text").toString().isEmpty()) continue;
            if (area.left() < -0.5 || area.right() > window.width() + 0.5) {
                return ::testing::AssertionFailure() << item->property("text").toString().toStdString() << " spans "
                                                     << area.left() << " to " << area.right();
            }
            if (item->property("truncated").toBool()) {
                return ::testing::AssertionFailure() << item->property("text").toString().toStdString() << " is cut";
            }
        }
        return ::testing::AssertionSuccess();
    }

    void picture(const QString& name) {
        (void)window.grabWindow();
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
        const QImage image = window.grabWindow();
        ASSERT_FALSE(image.isNull());
        const QByteArray folder = qgetenv("RACER_FILES_PICTURES");
        if (folder.isEmpty()) return;
        const QString file = QString::fromUtf8(folder) + QStringLiteral("/receive-") + name + QStringLiteral(".png");
        EXPECT_TRUE(image.save(file)) << file.toStdString();
    }

    FakeFilesHost host;
    FilesModel model{host};
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> view;
    ReceiveSheetPresenter* presenter = nullptr;
};

// The sheet sizes the window gives it: at 800 × 600 and on a full-HD screen.
constexpr double sheetWidth = 620, smallHeight = 600, largeHeight = 650;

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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReceiveSheetView sheet(sheetWidth, smallHeight, c.edition);
        sheet.open(preview(c.relation));
        EXPECT_EQ(sheet.text("receive.title"), sheet.presenter->headline());
        EXPECT_EQ(sheet.text("receive.intro"), sheet.presenter->sentence());
        EXPECT_NE(sheet.shown(c.action), nullptr);
        EXPECT_EQ(sheet.shown("receive.separate") != nullptr, c.relation != Relation::newRacer);
        EXPECT_EQ(sheet.shown("receive.file") != nullptr, c.cards);
        EXPECT_EQ(sheet.shown("receive.backupNote") != nullptr, c.relation == Relation::fileIsNewer);
        EXPECT_TRUE(sheet.textsWhole());
        sheet.picture(QString::fromUtf8(c.name));
    }
}

TEST(ReceiveSheetView, TheCardsStandSideBySideWhenTheyFitAndStackOtherwise) {
    {
        ReceiveSheetView sheet(sheetWidth, largeHeight);
        sheet.open(preview(Relation::deviceIsNewer));
        const QRectF file = sheet.rect("receive.file"), here = sheet.rect("receive.here");
        EXPECT_DOUBLE_EQ(file.top(), here.top());
        EXPECT_LT(file.right(), here.left());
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
        RacerEnvironment::shared().setTextScale(RacerEnvironment::accessibilityTextScale);
        ReceiveSheetView sheet(sheetWidth, largeHeight);
        sheet.open(preview(Relation::fileIsNewer));
        EXPECT_LT(sheet.rect("receive.file").bottom(), sheet.rect("receive.here").top());
        sheet.picture("stacked-large-text");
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
    for (const RacerTheme edition : {RacerTheme::street, RacerTheme::space}) {
        ReceiveSheetView sheet(sheetWidth, smallHeight, edition);
        sheet.open(edition == RacerTheme::street ? RacerProfileTransferError::wrongGame("space")
                                                 : RacerProfileTransferError::needsNewerApp());
        EXPECT_TRUE(sheet.textsWhole());
        sheet.picture(edition == RacerTheme::street ? "failed-other-edition" : "failed-needs-newer-app-space");
    }
    {
        ReceiveSheetView sheet(sheetWidth, largeHeight);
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
