// The class-progress card and the upgrade pips loaded offscreen on the software renderer:
// the card's identifier, label and Customize button, and the pips' row as the level changes.

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <QQuickWindow>

#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Kit/Announcer.h"
#include "RacerUI/Kit/RacerEnvironment.h"
#include "RacerUI/Kit/RacerArtItems.h"
#include "RacerUI/tests/Support/OffscreenQuickApplication.h"
#include "RacerUI/tests/Support/ProfileBuilders.h"

// Builds QML snippets in memory, finds their items by object name, and checks the state or
// geometry the components arrive at. Each test goes through the fixture's load, which compiles a
// snippet against an engine set up with the kit, then changes properties from C++ and reads the
// results back. Tests that measure layout also place the item in a window and grab it, because
// positions are only settled by a polish pass. The engine is new for each test, but the shared
// environment and announcer are process-wide, so tests must set or clear them before relying on
// them.
Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;

// Initialised at namespace scope so the registration call has been made before a test body needs
// an application. The pointer itself is not read again, hence maybe_unused.
[[maybe_unused]] const auto* const kApplication = TestSupport::addOffscreenQuickApplication("collections-qml-tests");

class CollectionsQml : public ::testing::Test {
protected:
    // The engine member is already constructed when this body runs, although it is declared
    // further down, because members are initialised before the constructor body.
    CollectionsQml() { installRacerKit(engine); }

    // Compiles the body behind two fixed imports and hands ownership of the root object to the
    // caller. A body may begin with further imports, since the prefix ends in a newline. On
    // failure the compile errors are reported and null comes back. The check is an EXPECT because
    // gtest's ASSERT macros cannot be used in a function that returns a value, so callers test the
    // pointer themselves.
    std::unique_ptr<QObject> load(const QByteArray& body) {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport RacerUI\n" + body, QUrl("qrc:/collections-test.qml"));
        std::unique_ptr<QObject> object(component.create());
        EXPECT_TRUE(object) << component.errorString().toStdString();
        return object;
    }

    // By the item tree: a Repeater's items are not QObject children of the row.
    static QQuickItem* child(QObject* root, const char* name) {
        auto* item = qobject_cast<QQuickItem*>(root);
        if (!item) return nullptr;
        for (QQuickItem* candidate : item->childItems()) {
            if (candidate->objectName() == name) return candidate;
            if (QQuickItem* found = child(candidate, name)) return found;
        }
        return nullptr;
    }

    // Must outlive the objects created from it. Test bodies hold those in locals, which are
    // destroyed before the fixture is.
    QQmlEngine engine;
};

TEST_F(CollectionsQml, CardIsOneLabelledElementUntilTheLegendClassIsComplete) {
    // The parentheses around the progress literal make QML read it as an object instead of a block
    // of statements. The extra label property mirrors the attached Accessible.name so that C++ can
    // read it as an ordinary property.
    auto card = load("RacerClassProgressCard { id: card; width: 420; theme: \"street\";"
                     " progress: ({owned: 3, total: 80, vehicleClass: \"standard\"});"
                     " property string label: card.Accessible.name }");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->objectName(), "garage.classProgress");
    EXPECT_EQ(card->property("label").toString(),
              "Pro cars, locked. Max every car to unlock Pro cars! 3 of 80 levels.");
    EXPECT_FALSE(card->property("containsChildren").toBool());
    // The button exists while the card is incomplete and is merely hidden, so this pointer stays
    // usable after the progress changes below.
    QQuickItem* customize = child(card.get(), "garage.completedCustomize");
    ASSERT_TRUE(customize);
    EXPECT_FALSE(customize->isVisible());

    card->setProperty("theme", "space");
    card->setProperty("progress", QVariantMap{{"owned", 80}, {"total", 80}, {"vehicleClass", "legend"}});
    EXPECT_TRUE(card->property("containsChildren").toBool());
    EXPECT_TRUE(customize->isVisible());
    EXPECT_EQ(customize->property("text").toString(), "Customize your spacecraft");
    // The string-based SIGNAL form is used because the card is held as a plain QObject, with no
    // C++ type here to name the signal by. Emitting clicked directly avoids having to deliver a
    // mouse event.
    QSignalSpy requested(card.get(), SIGNAL(customizeRequested()));
    QMetaObject::invokeMethod(customize, "clicked");
    EXPECT_EQ(requested.count(), 1);
}

TEST_F(CollectionsQml, PipsRestyleInPlaceAsTheLevelChanges) {
    // The setting is shared by the whole process, so it is set here instead of assuming what an
    // earlier test left behind.
    RacerEnvironment::shared().setSystemReducedMotion(false);
    auto pips = load("RacerPips { level: 3; count: 5; turboFrom: 4; turboLocked: true; labelled: true; size: 10 }");
    ASSERT_TRUE(pips);
    // Reads the fill of the five pips in order. Each numbered element wraps an inner item named
    // pip; exact name matching keeps the two apart. An absent one is listed as missing, so a
    // failure shows which position broke.
    auto fills = [&] {
        QStringList out;
        for (int i = 0; i < 5; ++i) {
            QQuickItem* element = child(pips.get(), QByteArray("pip" + QByteArray::number(i)).constData());
            QQuickItem* pip = element ? child(element, "pip") : nullptr;
            out << (pip ? pip->property("fill").toString() : QString("missing"));
        }
        return out;
    };
    // Names count from 0 while levels count from 1: level 3 fills pip0 to pip2, and turboFrom 4
    // makes pip3 the first turbo pip, locked here together with pip4.
    EXPECT_EQ(fills(), QStringList({"bought", "bought", "bought", "lockedTurbo", "lockedTurbo"}));
    QQuickItem* fourth = child(pips.get(), "pip3");
    ASSERT_TRUE(fourth);
    QQuickItem* tag = child(fourth, "turboTag");
    ASSERT_TRUE(tag);
    EXPECT_TRUE(tag->isVisible());
    EXPECT_FALSE(child(child(pips.get(), "pip2"), "turboTag")->isVisible());

    pips->setProperty("turboLocked", false);
    pips->setProperty("level", 4);
    // With turbo unlocked and level 4, pip3 becomes bought and pip4 is merely open.
    EXPECT_EQ(fills(), QStringList({"bought", "bought", "bought", "bought", "open"}));
    // The same elements, restyled: only a change of count rebuilds the row.
    EXPECT_EQ(child(pips.get(), "pip3"), fourth);

    // A negative count must give an empty row.
    pips->setProperty("count", -1);
    EXPECT_EQ(child(pips.get(), "pip0"), nullptr);
}

TEST_F(CollectionsQml, EitherReducedMotionSettingDrawsOpenPipsFullSize) {
    // Level 0 with a count of 1 leaves a single open pip to measure. The result of -1 marks a
    // failed load or a missing pip and can match neither expected scale.
    auto openScale = [&](const QByteArray& settings) {
        auto pips = load("RacerPips { level: 0; count: 1; " + settings + " }");
        QQuickItem* element = pips ? child(pips.get(), "pip0") : nullptr;
        QQuickItem* pip = element ? child(element, "pip") : nullptr;
        return pip ? pip->scale() : -1.0;
    };
    RacerEnvironment::shared().setSystemReducedMotion(false);
    EXPECT_DOUBLE_EQ(openScale(""), 0.86);
    // The component's own property is enough while the system setting is off; the next case turns
    // the system setting on and leaves the property unset.
    EXPECT_DOUBLE_EQ(openScale("racerReducedMotion: true"), 1);
    RacerEnvironment::shared().setSystemReducedMotion(true);
    EXPECT_DOUBLE_EQ(openScale(""), 1);
    // Put back because the shared environment outlives this test.
    RacerEnvironment::shared().setSystemReducedMotion(false);
}

// Lays a loaded item out in a window and draws it once, so polished layouts run.
struct Shown {
    // Setting the parent item changes only the visual parent, so the loaded object still belongs
    // to the caller's unique_ptr. The window need not be shown: grabbing it polishes and renders
    // the scene.
    explicit Shown(QQuickItem* item, QSize size = {600, 600}) {
        window.resize(size);
        item->setParentItem(window.contentItem());
        (void)window.grabWindow();
    }
    QQuickWindow window;
};

// A Repeater is itself a child item of the layout it fills, so it is left out to keep indices in
// step with the visible children. Row breaks stay in the list.
QList<QQuickItem*> laidOut(QQuickItem* layout) {
    QList<QQuickItem*> out;
    for (QQuickItem* child : layout->childItems()) {
        if (!child->inherits("QQuickRepeater")) out << child;
    }
    return out;
}

TEST_F(CollectionsQml, NineAcrossLaysRowsBetweenBreaks) {
    auto root = load(R"(Item {
        RacerNineAcross {
            objectName: "narrow"; width: 140; maximum: 32; spacing: 4
            RacerRowBreak {}
            Rectangle { implicitHeight: width }
            Rectangle { implicitHeight: 1.34 * width }
            RacerRowBreak {}
            RacerRowBreak {}
            Rectangle { implicitHeight: width }
        }
        RacerNineAcross {
            objectName: "free"; y: 200; maximum: 20; spacing: 4
            Rectangle { implicitHeight: 10 }
            Rectangle { implicitHeight: 10 }
            Rectangle { implicitHeight: 10 }
        }
    })");
    ASSERT_TRUE(root);
    Shown shown(qobject_cast<QQuickItem*>(root.get()));
    auto* narrow = root->findChild<QQuickItem*>("narrow");
    ASSERT_TRUE(narrow);
    EXPECT_EQ(narrow->property("trophyWidth").toDouble(), 14);
    const auto children = laidOut(narrow);
    // Three breaks and three rectangles, so the trophies sit at indices 1, 2 and 5.
    ASSERT_EQ(children.size(), 6);
    // The leading break and the second of two breaks are ignored: two rows, on one baseline each.
    EXPECT_EQ(children[1]->position(), QPointF(0, 14 * 1.34 - 14));
    EXPECT_EQ(children[1]->size(), QSizeF(14, 14));
    EXPECT_EQ(children[2]->position(), QPointF(18, 0));
    EXPECT_EQ(children[5]->position(), QPointF(0, 14 * 1.34 + 4));
    EXPECT_DOUBLE_EQ(narrow->implicitHeight(), 14 * 1.34 + 4 + 14);
    EXPECT_EQ(narrow->implicitWidth(), 140);
    // Without a width: the maximum, and the widest row's width.
    auto* free = root->findChild<QQuickItem*>("free");
    EXPECT_EQ(free->property("trophyWidth").toDouble(), 20);
    // Three trophies of 20 and two gaps of 4 make 68.
    EXPECT_EQ(free->implicitWidth(), 68);
    EXPECT_EQ(free->implicitHeight(), 10);
}

TEST_F(CollectionsQml, PlaceValueRowsShowOneRowPerDigit) {
    auto rows = load(R"(RacerPlaceValueRows {
        width: 400; maximumWidth: 32
        property int locked: 0
        art: Component { Rectangle { property real size; property bool locked; color: locked ? "grey" : "gold" } }
    })");
    ASSERT_TRUE(rows);
    auto* item = qobject_cast<QQuickItem*>(rows.get());
    Shown shown(item);
    auto* layout = item->childItems().front();
    // Trophies (not breaks) with their tops, by row.
    const auto trophies = [&] {
        std::map<double, std::vector<double>> byRow;  // y → places
        (void)shown.window.grabWindow();
        for (QQuickItem* child : laidOut(layout)) {
            if (child->implicitHeight() <= 0) continue;
            QQuickItem* trophy = child->childItems().front();
            byRow[child->y() + child->height()].push_back(trophy->property("place").toDouble());
        }
        std::vector<std::vector<double>> out;
        for (auto& [bottom, places] : byRow) out.push_back(places);
        return out;
    };
    using Rows = std::vector<std::vector<double>>;
    rows->setProperty("count", 23);
    // Places are powers of ten: 23 is two trophies of place 1 above three of place 0.
    EXPECT_EQ(trophies(), (Rows{{1, 1}, {0, 0, 0}}));
    rows->setProperty("count", 120);
    // 120 is one hundred and two tens; the zero digit gets no row.
    EXPECT_EQ(trophies(), (Rows{{2}, {1, 1}}));
    rows->setProperty("count", 7);
    EXPECT_EQ(trophies(), (Rows{{0, 0, 0, 0, 0, 0, 0}}));
    rows->setProperty("count", 0);
    // Zero still shows one trophy, a locked placeholder at place 0.
    EXPECT_EQ(trophies(), (Rows{{0}}));
    QQuickItem* placeholder = laidOut(layout).front()->childItems().front();
    EXPECT_TRUE(placeholder->property("locked").toBool());
    EXPECT_EQ(layout->property("trophyWidth").toDouble(), 32);
}

// A host with a current racer and otherwise empty answers, ignoring saves and cues. The profile
// pointer it returns refers into its own member, so the host has to outlive the model using it.
struct RollupHost final : CollectionsHost {
    std::optional<RacerStorage::ProfileState> current = TestBuilders::racer(1);
    RavuzUzov::RacerTheme theme() const override { return RavuzUzov::RacerTheme::street; }
    const RavuzUzov::GameContent* content() const override { return nullptr; }
    const RacerStorage::ProfileState* currentProfile() const override { return current ? &*current : nullptr; }
    std::optional<std::int64_t> experienceLevel() const override { return std::nullopt; }
    void saveSeasonMetadata(const RacerStorage::LocalSeasonMetadata&) override {}
    void saveStickerMetadata(const RacerStorage::LocalStickerMetadata&) override {}
    void playCue(RacerRendering::RacerCue) override {}
    std::vector<RacerUI::TrophyShelf> trophyShelves() const override { return {}; }
    std::vector<RacerUI::RecentRaceRow> recentRaces(std::int64_t) const override { return {}; }
    std::optional<std::string> raceRecordText() const override { return std::nullopt; }
    std::optional<RacerUI::ShownRaceResult> shownRaceResult() const override { return std::nullopt; }
    std::optional<RavuzUzov::CosmeticDefinition> cabinetCosmetic() const override { return std::nullopt; }
};

TEST_F(CollectionsQml, TheRollupCardShowsItsRaceAndGathersOnceAnnouncingTheFirstSentence) {
    using TestBuilders::uuid;
    RollupHost host;
    CollectionsModel collections(host);
    const RollupEvent course{uuid(7), uuid(1), RollupEvent::CourseShelf{"turns-2", RavuzUzov::CourseStyle::turns},
                             "turns-2", 10, 10, "10 trophies became a 10× trophy!"};
    RollupEvent cup{uuid(7), uuid(1), RavuzUzov::CupKind::bronze(), "cup.bronze", 10, 10, "10 bronze cups became a 10× cup!"};
    RollupEvent otherRace = course;
    otherRace.raceID = uuid(8);
    otherRace.text = "another race";
    RollupEvent otherRacer = course;
    otherRacer.profileID = uuid(2);
    otherRacer.text = "another racer";
    // Only the first and third events match both the card's race and the current racer. The other
    // two differ in one field each, so each filter is tested separately.
    collections.setRollups({course, otherRace, cup, otherRacer});

    // Set before the card is loaded, since its bindings look this name up when it is created.
    engine.rootContext()->setContextProperty("testCollections", &collections);
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        // The announcer is shared, so texts from the previous pass would otherwise count in this
        // one.
        Announcer::shared().clear();
        auto card = load(QByteArray("RacerRollupCard { width: 500; collections: testCollections; raceID: \"") +
                         uuid(7).text().c_str() + "\"; reducedMotion: " + (reduced ? "true" : "false") + " }");
        ASSERT_TRUE(card);
        Shown shown(qobject_cast<QQuickItem*>(card.get()));
        const auto rows = card->property("rows").toList();
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0].toMap()["courseStyle"], "turns");
        EXPECT_EQ(rows[1].toMap()["cupKind"], "bronze");
        QList<QQuickItem*> labelled;
        // Gathers every match, where child would stop at the first. It is a std::function because
        // the lambda has to call itself by name.
        std::function<void(QQuickItem*)> find = [&](QQuickItem* item) {
            for (QQuickItem* c : item->childItems()) {
                if (c->objectName() == "result.rollup") labelled << c;
                find(c);
            }
        };
        find(qobject_cast<QQuickItem*>(card.get()));
        ASSERT_EQ(labelled.size(), 2);

        auto* timer = card->findChild<QObject*>("result.rollup.timer");
        ASSERT_TRUE(timer);
        EXPECT_TRUE(timer->property("running").toBool());
        EXPECT_EQ(timer->property("interval").toInt(), reduced ? 800 : 1200);
        EXPECT_FALSE(card->property("merged").toBool());
        EXPECT_TRUE(Announcer::shared().recentTexts().isEmpty());
        // The delay shortened so the test need not wait it out.
        timer->setProperty("interval", 1);
        // Switching running off and on restarts the timer from zero with the new interval.
        timer->setProperty("running", false);
        timer->setProperty("running", true);
        QElapsedTimer waited;
        waited.start();
        // The timer fires only while events are processed. The five-second limit turns a card that
        // never merges into a failed check instead of a hang.
        while (!card->property("merged").toBool() && waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        EXPECT_TRUE(card->property("merged").toBool());
        // Both rows gather, but only the first row's sentence is spoken; the cup's is not.
        EXPECT_EQ(Announcer::shared().recentTexts(), QStringList{"10 trophies became a 10× trophy!"});
        // Shown again, it neither gathers nor speaks a second time.
        card->setProperty("visible", false);
        card->setProperty("visible", true);
        EXPECT_FALSE(timer->property("running").toBool());
        // Fires the timer's signal by hand, so the handler itself must refuse to announce twice,
        // not just the stopped timer.
        QMetaObject::invokeMethod(timer, "triggered");
        EXPECT_EQ(Announcer::shared().recentTexts().size(), 1);
    }
}

TEST_F(CollectionsQml, ShelfColumnsAndTheAdaptiveGridLayTheirChildrenOut) {
    auto root = load(R"(import QtQuick.Layouts
    Item {
        RacerAdaptiveGrid {
            objectName: "grid"; width: 500; minimum: 112; spacing: 10
            Repeater {
                model: [80, 100, 90, 70, 60]
                Rectangle { required property int modelData; implicitWidth: 50; implicitHeight: modelData }
            }
        }
        RacerShelfColumns {
            objectName: "columns"; y: 300; width: 600; spacing: 16
            property real least: 290
            Rectangle { implicitWidth: 250; implicitHeight: 100; Layout.minimumWidth: parent.least }
            Rectangle { implicitWidth: 250; implicitHeight: 120 }
            Rectangle { implicitWidth: 250; implicitHeight: 90 }
        }
    })");
    ASSERT_TRUE(root);
    Shown shown(qobject_cast<QQuickItem*>(root.get()), {800, 800});
    auto* grid = root->findChild<QQuickItem*>("grid");
    ASSERT_TRUE(grid);
    // Four columns of at least 112 need 4 × 112 + 3 × 10 = 478 of the 500; a fifth would need 600.
    // Each column is then (500 − 30) / 4 = 117.5 wide, which puts the second tile at 127.5.
    EXPECT_EQ(grid->property("columns").toInt(), 4);
    const auto tiles = laidOut(grid);
    ASSERT_EQ(tiles.size(), 5);
    // Every tile of a row takes the column width and the row's height.
    EXPECT_EQ(tiles[1]->position(), QPointF(127.5, 0));
    EXPECT_EQ(tiles[1]->size(), QSizeF(117.5, 100));
    EXPECT_EQ(tiles[3]->size(), QSizeF(117.5, 100));
    // The first row is as tall as its tallest tile, 100, so the fifth tile starts at 110. Alone in
    // its row it keeps its own height of 60, for 170 in total.
    EXPECT_EQ(tiles[4]->position(), QPointF(0, 110));
    EXPECT_EQ(tiles[4]->size(), QSizeF(117.5, 60));
    EXPECT_EQ(grid->implicitHeight(), 170);

    auto* columns = root->findChild<QQuickItem*>("columns");
    ASSERT_TRUE(columns);
    // Half the width less the gap is (600 − 16) / 2 = 292, which still satisfies the minimum of
    // 290.
    EXPECT_EQ(columns->property("columns").toInt(), 2);
    auto shelves = laidOut(columns);
    EXPECT_EQ(shelves[1]->position(), QPointF(308, 0));
    // The first row takes the taller shelf's 120, so the third starts at 120 + 16 = 136 and keeps
    // one column's width instead of stretching.
    EXPECT_EQ(shelves[2]->position(), QPointF(0, 136));
    EXPECT_EQ(shelves[2]->width(), 292);
    EXPECT_EQ(columns->implicitHeight(), 120 + 16 + 90);
    // A shelf whose minimum passes half the width: one column.
    columns->setProperty("least", 293);
    (void)shown.window.grabWindow();
    EXPECT_EQ(columns->property("columns").toInt(), 1);
    shelves = laidOut(columns);
    EXPECT_EQ(shelves[1]->position(), QPointF(0, 116));
    EXPECT_EQ(shelves[0]->width(), 600);
}

}  // namespace
