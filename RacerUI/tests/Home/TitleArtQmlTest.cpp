// The title scene, the lockup and the intro pictures loaded offscreen on the software
// renderer, walked as a screen reader walks them.

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "RacerUI/Kit/RacerArtItems.h"
#include "RacerUI/Kit/RacerEnvironment.h"
#include "RacerUI/tests/Support/OffscreenQuickApplication.h"

// References the statically linked plugin so that the linker keeps it; without it the "import
// RacerUI" in each test's QML could not be resolved. The macro has to stand outside any namespace.
Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;

// Wanted for its initialiser, which runs ahead of the tests; nothing reads the pointer afterwards.
[[maybe_unused]] const auto* const kApplication = TestSupport::addOffscreenQuickApplication("home-qml-tests");

struct Element {
    QAccessible::Role role;
    QString name;
    // The object name, empty when the accessible node has no object behind it.
    QString id;
};

class TitleArtQml : public ::testing::Test {
protected:
    TitleArtQml() {
        installRacerKit(engine);
        window.resize(800, 600);
    }
    // The environment is shared by the whole process, so a test that switches to compact would
    // otherwise change the sizes seen by the next one. This runs even when an assertion ends the
    // test early.
    ~TitleArtQml() override { RacerEnvironment::shared().setCompact(false); }

    // Replaces the item shown before, so only the newest one is in the window. The fixture keeps
    // ownership, and the returned pointer dies at the next call. Null comes back when the QML
    // fails to load or its root is not an item, so callers assert on it first.
    QQuickItem* show(const QByteArray& body) {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport RacerUI\n" + body, QUrl("qrc:/home-test.qml"));
        object.reset(component.create());
        EXPECT_TRUE(object) << component.errorString().toStdString();
        auto* item = qobject_cast<QQuickItem*>(object.get());
        // Sets the visual parent only; ownership stays with the fixture's pointer.
        if (item) item->setParentItem(window.contentItem());
        (void)window.grabWindow();
        return item;
    }

    // Every element a screen reader reaches below the window's content.
    std::vector<Element> elements() {
        std::vector<Element> found;
        collect(QAccessible::queryAccessibleInterface(&window), found);
        return found;
    }

    // Walks depth first, a parent before its children, and leaves out the starting node, so the
    // window itself is never counted.
    static void collect(QAccessibleInterface* node, std::vector<Element>& found) {
        if (!node) return;
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            if (!child) continue;
            QObject* object = child->object();
            found.push_back({child->role(), child->text(QAccessible::Name), object ? object->objectName() : QString()});
            collect(child, found);
        }
    }

    // Follows visual children and ignores visibility, so a hidden item is found too; the first
    // match in depth-first order wins, the root included.
    static QQuickItem* named(QQuickItem* root, const QString& name) {
        if (!root) return nullptr;
        if (root->objectName() == name) return root;
        for (QQuickItem* child : root->childItems()) {
            if (QQuickItem* found = named(child, name)) return found;
        }
        return nullptr;
    }

    // Destroyed in reverse order: the shown object goes first, then the window, then the engine it
    // was created with.
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QObject> object;
};

TEST_F(TitleArtQml, ASceneIsOneHeadingNamedAfterTheGame) {
    for (const char* theme : {"street", "space"}) {
        QQuickItem* scene = show(QByteArray("RacerTitleScene { width: 800; showsRival: true; theme: \"") + theme + "\" }");
        ASSERT_TRUE(scene);
        const auto found = elements();
        // Exactly one element means that the rival and the vehicle add nothing for a screen
        // reader, and that the first theme's scene is gone by the second pass.
        ASSERT_EQ(found.size(), 1u) << theme;
        EXPECT_EQ(found[0].role, QAccessible::Heading);
        EXPECT_EQ(found[0].id, "shell.title");
        EXPECT_EQ(found[0].name, QString(theme) == "space" ? "Sumvale: Orbit Dash" : "Sumvale: Kerb Dash");
    }
}

TEST_F(TitleArtQml, SceneFollowsTheWindowAndShowsTheRivalOnlyWhenAsked) {
    QQuickItem* scene = show("RacerTitleScene { width: 500; showsRival: true }");
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->height(), 290);
    QQuickItem* rival = named(scene, "title.rival");
    QQuickItem* lockup = named(scene, "shell.title");
    ASSERT_TRUE(rival && lockup);
    EXPECT_TRUE(rival->isVisible());
    // 0.58 of the height 290.
    EXPECT_NEAR(rival->width(), 168.2, 1e-9);
    EXPECT_EQ(lockup->x(), 26);

    // The scene is not reloaded: the checks below need its bindings to follow the shared
    // environment while it is live.
    RacerEnvironment::shared().setCompact(true);
    EXPECT_EQ(scene->height(), 220);
    EXPECT_LE(lockup->width(), 0.62 * 500);
    EXPECT_EQ(lockup->x(), 18);
    // An explicit height wins over the compact 220, and the proportions below are taken from it.
    scene->setProperty("fixedHeight", 150);
    EXPECT_EQ(scene->height(), 150);
    QQuickItem* vehicle = named(scene, "title.vehicle");
    // 0.56 of 150, the compact proportion.
    EXPECT_NEAR(vehicle->height(), 84, 1e-9);
    // Its right edge 6 in from the scene's, moved 0.24 H left for the rival.
    const auto rightEdge = [&] { return vehicle->mapToItem(scene, QPointF(vehicle->width(), 0)).x(); };
    // 0.24 of 150 is 36, which puts the edge at 458.
    EXPECT_NEAR(rightEdge(), 500 - 6 - 36, 1e-3);

    scene->setProperty("showsRival", false);
    EXPECT_FALSE(rival->isVisible());
    // Measured afresh by the lambda: without the rival the shift is dropped and the edge returns
    // to 494.
    EXPECT_NEAR(rightEdge(), 500 - 6, 1e-3);
}

TEST_F(TitleArtQml, TheBarLockupIsAHeadingUnderItsIdentifier) {
    QQuickItem* lockup = show("RacerTitleLockup { theme: \"space\"; size: \"bar\"; identifier: \"shell.title\" }");
    ASSERT_TRUE(lockup);
    EXPECT_EQ(lockup->objectName(), "shell.title");
    // Loose lower bounds, since the size depends on measured text.
    EXPECT_GT(lockup->implicitWidth(), 40);
    EXPECT_GT(lockup->implicitHeight(), 20);
    const auto found = elements();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].role, QAccessible::Heading);
    EXPECT_EQ(found[0].name, "Sumvale: Orbit Dash");
}

TEST_F(TitleArtQml, AnIntroPictureIsHiddenFromAccessibility) {
    for (const char* step : {"answer", "build", "race"}) {
        QQuickItem* picture = show(QByteArray("RacerIntroIllustration { size: 84; step: \"") + step + "\" }");
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width(), 84);
        // No element at all, not merely one without a name.
        EXPECT_EQ(elements().size(), 0u) << step;
    }
}

}  // namespace
