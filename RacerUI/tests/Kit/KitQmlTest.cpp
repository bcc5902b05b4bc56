// Loads the kit's QML elements offscreen on the software renderer.

#include <atomic>
#include <cmath>

#include <QAbstractAnimation>
#include <QAccessible>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "RacerRendering/SharedArt/BundleImages.h"
#include "RacerUI/Kit/RacerArtItems.h"
#include "RacerUI/Kit/RacerAvatar.h"
#include "RacerUI/Kit/RacerEnvironment.h"
#include "RacerUI/Kit/RacerPipRow.h"
#include "RacerUI/Kit/RacerVehicleArt.h"
#include "RacerUI/tests/Support/OffscreenQuickApplication.h"
#include "RavuzUzov/Catalogue/ResourceBundle.h"
#include "SharedSymbols/SymbolTable.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;

[[maybe_unused]] const auto* const kApplication = TestSupport::addOffscreenQuickApplication("kit-qml-tests");

class KitQml : public ::testing::Test {
protected:
    KitQml() { installRacerKit(engine); }

    std::unique_ptr<QObject> load(const QByteArray& body) {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport RacerUI\n" + body, QUrl("qrc:/kit-test.qml"));
        std::unique_ptr<QObject> object(component.create());
        EXPECT_TRUE(object) << component.errorString().toStdString() << body.toStdString();
        return object;
    }

    QQmlEngine engine;
};

// A name or a server's words that look like markup show as written, and even text drawn as
// markup fetches nothing: the screens' engine has no network.
TEST_F(KitQml, MarkupInShownTextFetchesNothing) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    int connections = 0;
    QObject::connect(&server, &QTcpServer::newConnection, [&] { ++connections; });
    const QByteArray picture = "<img src=\"http://127.0.0.1:" + QByteArray::number(server.serverPort()) + "/p.png\">";

    const auto shown = load("RacerText { text: '" + picture + "Zed' }");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->property("textFormat").toInt(), Qt::PlainText);
    // The refused picture is the one warning expected here.
    static QtMessageHandler previous = nullptr;
    static std::atomic<int> refusals = 0;  // the picture loads on a thread of its own
    refusals = 0;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (message.endsWith(QLatin1String("Protocol \"\" is unknown"))) {
            ++refusals;
            return;
        }
        previous(type, context, message);
    });
    const auto forced = load("Text { textFormat: Text.RichText; text: '" + picture + "Zed' }");
    ASSERT_TRUE(forced);
    const bool refused = QTest::qWaitFor([] { return refusals >= 1; }, 30'000);
    QCoreApplication::processEvents();  // a connection made meanwhile is counted
    qInstallMessageHandler(previous);
    EXPECT_TRUE(refused);
    EXPECT_EQ(connections, 0);
}

TEST_F(KitQml, EveryElementInstantiates) {
    const char* elements[] = {
        "RacerText { text: \"Hi\" }",
        "RacerHeroButton { text: \"Race!\" }",
        "RacerSecondaryButton { text: \"Again\"; fill: true }",
        "RacerQuietButton { text: \"Later\" }",
        "RacerCircleButton { symbol: \"gearshape.fill\" }",
        "RacerActionButton { text: \"OK\"; primary: true }",
        "RacerChoiceChip { text: \"Easy\"; selected: true; theme: \"space\" }",
        "RacerCard { Text { text: \"x\" } }",
        "RacerChip { symbol: \"flame.fill\"; text: \"3\" }",
        "RacerCoin { size: 30 }",
        "RacerMeter { theme: \"space\"; units: 10; full: 1600 }",
        "RacerScreenHeading { title: \"Garage\"; subtitle: \"Pick one\" }",
        "RacerCourseBanner { courseStyle: \"rough\"; look: \"ion-storm\"; title: \"T\"; subtitle: \"S\" }",
        "RacerResourceStrip { coinsID: \"home.coins\" }",
        "RacerVehicleArt { vehicleID: \"rugged\"; artHeight: 60 }",
        "RacerAvatarGlyph { avatarID: \"avatar-3\"; size: 40 }",
        "RacerAvatarGearSwatch { size: 40 }",
        "RacerSymbol { name: \"star.fill\"; pointSize: 20 }",
        "RacerWrapLayout { spacing: 4; Rectangle { implicitWidth: 10; implicitHeight: 10 } }",
        "RacerSoftShadow { shapeWidth: 40; shapeHeight: 20; blurRadius: 14 }",
        "RacerMeterPatternOverlay { pattern: \"stripes\" }",
        "RacerSeasonLookOverlay { look: \"snow\" }",
        "RacerAnnouncerAnchor {}",
        "AgentZeroPortrait { mood: \"victory\"; theme: \"space\"; size: 80 }",
        "AgentZeroDrawing { width: 200; height: 100 }",
        "RacerExperienceRing { width: 80; height: 80; fraction: 0 }",
        "RacerExperienceRingCounter { baseLevel: 3; progress: 2.25; compact: true }",
        "RacerCountUpText { value: 12; suffix: \" experience\" }",
        "RacerLevelBadge { level: 12; label: \"\" }",
        "AgentZeroLevelTag { level: 5 }",
        "RacerGrownUpButton { text: \"Sync now\"; symbol: \"arrow.triangle.2.circlepath\" }",
        "RacerSyncRow { line: { \"symbol\": \"icloud\", \"title\": \"Up to date\", \"detail\": \"\" } }",
        "RacerSyncNote { line: { \"symbol\": \"checkmark.circle\", \"title\": \"Done\" } }",
    };
    for (const char* element : elements) {
        const auto object = load(element);
        EXPECT_TRUE(object) << element;
    }
}

TEST_F(KitQml, MeterShowsItsFullStateUnderItsIdentifier) {
    auto meter = load("RacerMeter { width: 300; theme: \"street\"; units: 7000; full: 6400; valueID: \"race.meter\" }");
    ASSERT_TRUE(meter);
    QObject* value = nullptr;
    for (QObject* candidate : meter->findChildren<QObject*>("race.meter")) {
        if (candidate->property("visible").toBool()) value = candidate;
    }
    ASSERT_TRUE(value);
    EXPECT_EQ(value->property("text").toString(), "Ready to race!");

    RacerEnvironment::shared().setCompact(true);
    EXPECT_EQ(value->property("text").toString(), "Full!");
    RacerEnvironment::shared().setCompact(false);
}

// The charge animates, not the width: a resized bar takes its fill along at once, so the fill
// never stops short of a full bar or runs past it while the window changes size.
TEST_F(KitQml, MeterFillKeepsToItsBarWhenTheBarIsResized) {
    auto meter = load("RacerMeter { width: 300; theme: \"street\"; units: 3200; full: 6400 }");
    ASSERT_TRUE(meter);
    auto* fill = meter->findChild<QQuickItem*>("meter.fill");
    ASSERT_TRUE(fill);
    const auto bar = [&] { return fill->parentItem()->width(); };
    EXPECT_DOUBLE_EQ(fill->width(), bar() / 2);
    meter->setProperty("width", 600);
    EXPECT_DOUBLE_EQ(fill->width(), bar() / 2);
    meter->setProperty("units", 6400);
    meter->setProperty("width", 200);
    EXPECT_DOUBLE_EQ(fill->width(), bar() / 2) << "a new charge springs from where the fill was";
}

// A scrolling area says there is more below for as long as there is, and shows no bar when
// everything fits.
TEST_F(KitQml, ScrollBarShowsWhileTheAreaHasMoreThanFits) {
    auto area = load("import QtQuick.Controls\n"
                     "Flickable { width: 300; height: 200; contentWidth: 300; contentHeight: 500\n"
                     "    ScrollBar.vertical: RacerScrollBar { objectName: \"bar\" } }");
    ASSERT_TRUE(area);
    auto* bar = area->findChild<QObject*>("bar");
    ASSERT_TRUE(bar);
    const auto alwaysOn = [&] { return bar->property("policy").toInt() == 2; };  // ScrollBar.AlwaysOn
    EXPECT_TRUE(alwaysOn()) << "500 in 200";
    area->setProperty("contentHeight", 200);
    EXPECT_FALSE(alwaysOn()) << "everything fits";
    area->setProperty("height", 150);
    EXPECT_TRUE(alwaysOn()) << "the area shrank below its content";
}

TEST_F(KitQml, ResourceStripStacksWhenNarrow) {
    auto strip = load("RacerResourceStrip { width: 600 }");
    ASSERT_TRUE(strip);
    EXPECT_TRUE(strip->property("wide").toBool());
    strip->setProperty("width", 150);
    EXPECT_FALSE(strip->property("wide").toBool());
}

TEST_F(KitQml, ButtonsFollowTheCompactFlag) {
    auto hero = load("RacerHeroButton { text: \"Race!\" }");
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->property("implicitHeight").toDouble(), 66);
    RacerEnvironment::shared().setCompact(true);
    EXPECT_EQ(hero->property("implicitHeight").toDouble(), 60);
    RacerEnvironment::shared().setCompact(false);
    hero->setProperty("enabled", false);
    EXPECT_DOUBLE_EQ(hero->property("opacity").toDouble(), 0.45);
}

// The sync pieces name their texts for accessibility and show a detail only when there is one;
// the grown-up button is at least 44 high and fades to half while disabled.
TEST_F(KitQml, SyncRowNoteAndGrownUpButton) {
    auto note = load("RacerSyncNote { width: 300; rowID: \"sync.done\"; line: { \"symbol\": \"checkmark.circle\", "
                     "\"title\": \"Kept the save from this computer.\", \"detail\": \"The other one is kept too.\" } }");
    ASSERT_TRUE(note);
    auto* title = note->findChild<QQuickItem*>("sync.done");
    auto* detail = note->findChild<QQuickItem*>("sync.doneDetail");
    ASSERT_TRUE(title && detail);
    EXPECT_EQ(title->property("text").toString(), "Kept the save from this computer.");
    EXPECT_TRUE(detail->isVisible());
    EXPECT_LE(title->x() + title->width(), 300 - 14 + 0.5);  // inside the note's padding
    EXPECT_GT(note->property("implicitHeight").toDouble(), title->height() + detail->height());

    auto row = load("RacerSyncRow { width: 200; rowID: \"sync.status\"; titleStyle: \"title3\"; "
                    "line: { \"symbol\": \"icloud\", \"title\": \"Waiting for the network, which is a long title\", "
                    "\"detail\": \"\" } }");
    ASSERT_TRUE(row);
    auto* status = row->findChild<QQuickItem*>("sync.status");
    ASSERT_TRUE(status);
    EXPECT_FALSE(row->findChild<QQuickItem*>("sync.statusDetail")->isVisible());
    EXPECT_GT(status->property("lineCount").toInt(), 1);  // wraps instead of running past the card

    auto button = load("RacerGrownUpButton { text: \"OK\"; objectName: \"sync.done.ok\" }");
    ASSERT_TRUE(button);
    EXPECT_GE(button->property("implicitHeight").toDouble(), 44);
    EXPECT_DOUBLE_EQ(button->property("opacity").toDouble(), 1);
    button->setProperty("enabled", false);
    EXPECT_DOUBLE_EQ(button->property("opacity").toDouble(), 0.5);
}

// The pip row a vehicle card draws in one item: bought pips filled in the tint, open ones clear
// and a little smaller, locked Turbo levels a dashed gold ring.
TEST_F(KitQml, PipRowDrawsEachLevelsLook) {
    auto object = load("RacerPipRow { level: 2; count: 5; turboFrom: 4; turboLocked: true; size: 10; tint: \"#ff0000\" }");
    auto* row = qobject_cast<RacerPipRow*>(object.get());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->fills(), QStringList({"bought", "bought", "open", "lockedTurbo", "lockedTurbo"}));
    EXPECT_DOUBLE_EQ(row->implicitWidth(), 5 * 10 + 4 * 4.5);
    EXPECT_DOUBLE_EQ(row->implicitHeight(), 10);
    EXPECT_DOUBLE_EQ(row->shown()[2].scale, 0.86);
    EXPECT_DOUBLE_EQ(row->shown()[3].scale, 1);

    row->setSize(QSizeF(row->implicitWidth(), row->implicitHeight()));
    QImage picture(68, 10, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        row->paint(&painter);
    }
    auto centre = [&](int index) { return picture.pixelColor(index * 14 + 5, 5); };
    EXPECT_EQ(centre(0), QColor(255, 0, 0));
    EXPECT_EQ(centre(1), QColor(255, 0, 0));
    EXPECT_EQ(centre(2).alpha(), 0);
    EXPECT_EQ(centre(3).alpha(), 0);
    // The dashed ring, drawn large: gold at 70 % where a dash runs, fainter between the dashes
    // (their square ends all but meet).
    auto ring = load("RacerPipRow { count: 1; turboFrom: 1; turboLocked: true; size: 40 }");
    auto* locked = qobject_cast<RacerPipRow*>(ring.get());
    ASSERT_TRUE(locked);
    locked->setSize(QSizeF(40, 40));
    QImage large(40, 40, QImage::Format_ARGB32_Premultiplied);
    large.fill(Qt::transparent);
    {
        QPainter painter(&large);
        locked->paint(&painter);
    }
    int gold = 0;
    int clear = 0;
    for (int step = 0; step < 72; ++step) {
        const double angle = step * 5 * 3.14159265358979 / 180;
        const QColor pixel = large.pixelColor(static_cast<int>(20 + 19.25 * std::cos(angle)),
                                              static_cast<int>(20 + 19.25 * std::sin(angle)));
        if (pixel.alpha() >= 170 && pixel.red() > pixel.blue()) ++gold;
        if (pixel.alpha() < 120) ++clear;
    }
    EXPECT_GT(gold, 10);
    EXPECT_GT(clear, 5);
    EXPECT_EQ(large.pixelColor(20, 20).alpha(), 0);
    // An empty row is no size at all.
    row->setCount(0);
    EXPECT_DOUBLE_EQ(row->implicitWidth(), 0);
    EXPECT_DOUBLE_EQ(row->implicitHeight(), 0);
}

// A bought level springs the pip to full size and fades its fill in, unless motion is reduced;
// a new count makes the row anew, still.
TEST_F(KitQml, PipRowSpringsABoughtLevelUnlessMotionIsReduced) {
    auto object = load("RacerPipRow { level: 1; count: 3; size: 10; tint: \"#ff0000\" }");
    auto* row = qobject_cast<RacerPipRow*>(object.get());
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->moving());
    row->setLevel(2);
    ASSERT_TRUE(row->moving());
    auto* motion = row->findChild<QAbstractAnimation*>();
    ASSERT_TRUE(motion);
    EXPECT_DOUBLE_EQ(row->shown()[1].scale, 0.86);
    motion->setCurrentTime(48);
    EXPECT_GT(row->shown()[1].scale, 0.86);
    EXPECT_LT(row->shown()[1].scale, 1.2);
    EXPECT_EQ(row->shown()[1].fadeStart, 0);
    motion->setCurrentTime(3000);
    EXPECT_EQ(motion->state(), QAbstractAnimation::Stopped);
    EXPECT_DOUBLE_EQ(row->shown()[1].scale, 1);
    EXPECT_EQ(row->shown()[1].fadeStart, -1);

    row->setReducedMotion(true);
    EXPECT_DOUBLE_EQ(row->shown()[2].scale, 1);
    row->setLevel(3);
    EXPECT_FALSE(row->moving());
    EXPECT_DOUBLE_EQ(row->shown()[2].scale, 1);
    EXPECT_EQ(row->fills(), QStringList({"bought", "bought", "bought"}));

    row->setReducedMotion(false);
    row->setCount(4);
    EXPECT_FALSE(row->moving());
    EXPECT_DOUBLE_EQ(row->shown()[3].scale, 0.86);
}

QString accessibleName(QObject* object) {
    auto* item = qobject_cast<QQuickItem*>(object);
    QAccessibleInterface* accessible = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// The portrait shows the game's picture of a mood when it has one and the drawing otherwise,
// and says the same words either way, in both editions.
TEST_F(KitQml, PortraitPrefersAMoodPictureAndIsDescribedByTheMood) {
    QTemporaryDir art;
    ASSERT_TRUE(art.isValid());
    QImage picture(8, 8, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::magenta);
    ASSERT_TRUE(picture.save(art.filePath("AgentZeroDefeated.png")));
    RacerRendering::setBundleArtFolder(art.path());

    struct Case {
        const char* mood;
        const char* theme;
        bool picture;
        const char* label;
        const char* drawn;  // the mood the drawing shows
    };
    const Case cases[] = {
        {"defeated", "street", true, "Zarov Edur, dizzy and defeated", ""},
        {"defeated", "space", true, "Zarov Edur, dizzy and defeated", ""},
        {"taunt", "street", false, "Zarov Edur, smirking", "taunt"},
        {"victory", "space", false, "Zarov Edur, cheering", "victory"},
        {"Victory", "street", false, "Zarov Edur, smirking", "taunt"},  // not a mood: the smirk
    };
    for (const Case& c : cases) {
        auto portrait = load(QByteArray("AgentZeroPortrait { size: 120; mood: \"") + c.mood + "\"; theme: \"" + c.theme + "\" }");
        ASSERT_TRUE(portrait);
        EXPECT_EQ(portrait->property("width").toDouble(), 120);
        EXPECT_EQ(portrait->property("height").toDouble(), 120);
        EXPECT_EQ(accessibleName(portrait.get()), c.label) << c.mood << " " << c.theme;
        QQuickItem* shownPicture = nullptr;
        QQuickItem* shownDrawing = nullptr;
        for (QQuickItem* child : qobject_cast<QQuickItem*>(portrait.get())->childItems()) {
            if (!child->isVisible()) continue;
            if (child->inherits("RacerUI::AgentZeroDrawing")) {
                shownDrawing = child;
            } else {
                shownPicture = child;
            }
        }
        EXPECT_EQ(shownPicture != nullptr, c.picture) << c.mood << " " << c.theme;
        EXPECT_EQ(shownDrawing != nullptr, !c.picture) << c.mood << " " << c.theme;
        if (shownPicture) {
            EXPECT_EQ(shownPicture->property("source").toString(), "image://racerart/AgentZeroDefeated");
        }
        if (shownDrawing) {
            EXPECT_EQ(shownDrawing->property("width").toDouble(), 120);
            EXPECT_EQ(shownDrawing->property("mood").toString(), c.drawn);
            EXPECT_EQ(shownDrawing->property("theme").toString(), c.theme);
        }
    }
    // Back to the art folder the other tests see: the core bundle's, or none without it.
    QString folder;
    try {
        folder = QString::fromStdString((RavuzUzov::coreResourceBundle().resourceFolder() / "Art").string());
    } catch (const std::exception&) {
    }
    RacerRendering::setBundleArtFolder(folder);
}

// Every symbol name written in the screens' QML (a RacerSymbol's `name`, a button's or
// chip's `symbol`) and every one the kit's C++ chooses has an icon. The gallery's deliberate
// unknown name is left out.
TEST(KitSymbols, EveryNameUsedHasAnEntry) {
    QStringList names;
    // Not an accessibility name (`Accessible.name: "…"`), which is words, not a symbol.
    const QRegularExpression literal(QStringLiteral("(?<![.\\w])(?:name|symbol)\\s*:\\s*\"([^\"]+)\""));
    QDirIterator files(QStringLiteral(RACER_TEST_SOURCE_DIR "/../.."), {"*.qml"}, QDir::Files,
                       QDirIterator::Subdirectories);
    int qmlFiles = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.fileName().contains("/Gallery/")) continue;
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ++qmlFiles;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = literal.globalMatch(text); match.hasNext();) {
            names << match.next().captured(1);
        }
    }
    EXPECT_GT(qmlFiles, 10);
    for (const auto& avatar : RacerAvatar::all()) names << QString::fromStdString(avatar.symbol);
    for (auto theme : RavuzUzov::allRacerThemes) {
        for (const char* id : {"balanced", "speed", "handling", "rugged"}) {
            names << QString::fromUtf8(vehicleFallbackSymbol(theme, std::string(id)).data());
        }
    }
    names << "fuelpump.fill" << "bolt.fill" << "checkmark" << "star.fill";
    names.removeDuplicates();
    for (const auto& name : names) {
        EXPECT_TRUE(SharedSymbols::symbolIcon(name.toStdString())) << name.toStdString();
    }
}

}  // namespace
