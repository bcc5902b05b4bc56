// The paused card, screen and "Ask a grown-up" button over a shell model whose racer has
// competing saves in a real store: the presenter's card and its one action, and the views
// loaded offscreen in the shell's frame and alone.
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

#include "OrreryCore/tests/TestFolder.h"
#include "RacerStorage/TestSupport/CompetingSaves.h"
#include "RacerUI/AppServices/RacerAudioControl.h"
#include "RacerUI/Kit/RacerArtItems.h"
#include "RacerUI/Shell/RacerPausedPresenter.h"
#include "RacerUI/Shell/RacerShellModel.h"
#include "RacerUI/Shell/RacerShellScreens.h"
#include "RacerUI/tests/Support/OffscreenQuickApplication.h"

// When the QML module is linked statically, nothing else refers to its plugin; this import
// registers it so that `import RacerUI` resolves in the QML strings loaded below.
Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
using Device = RacerStorage::CompetingSaves::Device;

// The pointer is not read. It exists for its initialiser, which runs before main and so registers
// the application ahead of the tests.
[[maybe_unused]] const auto* const kApplication =
    TestSupport::addOffscreenQuickApplication("paused-screens-tests", TestSupport::TestLocale::usEnglish);

// Keeps the order of the card's symbols, so a comparison checks their sequence as well as their
// names. A card without "symbols" gives an empty list, because an invalid QVariant converts to
// one.
QStringList symbolNames(const QVariantMap& card) {
    QStringList names;
    for (const QVariant& symbol : card.value("symbols").toList()) names << symbol.toMap().value("name").toString();
    return names;
}

// Members are destroyed in reverse order of declaration, so the QML objects in `made` go first,
// while the screens, window, engine and model they use are still alive. Keep `made` last when
// adding members.
class PausedScreens : public ::testing::Test {
protected:
    PausedScreens()
        : model(RavuzUzov::RacerTheme::street,
                std::make_unique<RacerSoundHost>(RavuzUzov::RacerTheme::street, std::make_unique<RecordingAudio>())) {}

    // The racer with a save from an iPhone played last and one from this computer.
    void pauseRacer(std::vector<Device> devices = {{"iPhone", false}, {"Linux", true}}) {
        saves = std::make_unique<RacerStorage::CompetingSaves>(folder.path() / "profiles", devices);
        model.setSync(saves->controller());
        // The same racer goes into the list and becomes the current one; the card reads the
        // current one.
        model.setProfiles({saves->racer()});
        model.setProfile(saves->racer());
    }

    // Builds an item from QML text and puts it in the window. If the QML does not compile or its
    // root is not an item, the test is marked failed and null is returned, so callers assert on
    // the result before using it.
    QQuickItem* load(const QString& source, const QVariantMap& properties = {}) {
        QQmlComponent component(&engine);
        component.setData(source.toUtf8(), QUrl("qrc:/paused-test.qml"));
        // The unique_ptr owns the object. The setParentItem call below sets just the visual parent
        // and does not pass ownership to the window.
        made.emplace_back(component.createWithInitialProperties(properties));
        auto* item = qobject_cast<QQuickItem*>(made.back().get());
        EXPECT_TRUE(item) << component.errorString().toStdString();
        if (item) item->setParentItem(window.contentItem());
        return item;
    }

    // Draws once so loaders and layouts settle, then finds a visible item.
    QQuickItem* shown(const QString& name) {
        (void)window.grabWindow();
        // Several items may share an object name, so hidden ones are skipped and the first visible
        // one wins. isVisible also reflects hidden ancestors, so an item inside a hidden screen
        // does not count.
        for (QQuickItem* item : findAll(window.contentItem(), name)) {
            if (item->isVisible()) return item;
        }
        return nullptr;
    }

    // Walks the visual tree, parent before children, rather than QObject children, since items
    // made by loaders and repeaters are reached through childItems.
    static QList<QQuickItem*> findAll(QQuickItem* root, const QString& name) {
        QList<QQuickItem*> found;
        if (!root) return found;
        if (root->objectName() == name) found << root;
        for (auto* child : root->childItems()) found << findAll(child, name);
        return found;
    }

    // Emits the button's signal directly, without a mouse event, so position and overlapping items
    // play no part in the result.
    static void click(QQuickItem* button) { QMetaObject::invokeMethod(button, "clicked"); }

    OrreryCore::Testing::TestFolder folder;
    RacerShellModel model;
    std::unique_ptr<RacerStorage::CompetingSaves> saves;
    QQmlEngine engine;
    QQuickWindow window;
    RacerShellScreens screens;  // outlives the frame that reads it
    std::vector<std::unique_ptr<QObject>> made;
};

TEST_F(PausedScreens, TheCardReadsTheCurrentRacersSavesAndFollowsTheModel) {
    RacerPausedPresenter presenter;
    presenter.setModel(&model);
    EXPECT_EQ(symbolNames(presenter.card()), QStringList{"rectangle.on.rectangle"}) << "no racer, no controller";

    QSignalSpy changed(&presenter, &RacerPausedPresenter::cardChanged);
    pauseRacer();
    // Setting the controller, the list and the current racer are three separate changes, so the
    // exact number of signals is left open.
    EXPECT_GE(changed.count(), 1);
    // The fixture lists the iPhone first, yet the card leads with this computer and puts a plus
    // between the two.
    EXPECT_EQ(symbolNames(presenter.card()), (QStringList{"laptopcomputer", "plus", "iphone"}));
    EXPECT_EQ(presenter.card().value("title").toString(), "You played on this computer and an iPhone!");
    EXPECT_EQ(presenter.card().value("theme").toString(), "street");
    EXPECT_EQ(presenter.card().value("padding").toDouble(), 24);

    // Compact mode changes two things at once: the padding drops from 24 to 18 and the symbols are
    // stacked.
    presenter.setCompact(true);
    EXPECT_EQ(presenter.card().value("padding").toDouble(), 18);
    EXPECT_TRUE(presenter.card().value("stacked").toBool());

    // The sync controller stays set here, so the return to the general card comes from the missing
    // racer alone.
    model.setProfile(std::nullopt);
    EXPECT_EQ(symbolNames(presenter.card()), QStringList{"rectangle.on.rectangle"});
    EXPECT_EQ(presenter.card().value("title").toString(), "You played on two devices!");
}

TEST_F(PausedScreens, AskingAGrownUpOpensGrownUpsOnlyFromAnotherRoute) {
    RacerPausedPresenter presenter;
    presenter.askGrownUp();  // no model: nothing to do
    presenter.setModel(&model);
    model.setRoute(RacerRoute::practice);
    // The spy starts after the move to practice, so that move is not counted and the first request
    // gives exactly 1.
    QSignalSpy routes(&model, &RacerShellModel::routeChanged);
    presenter.askGrownUp();
    EXPECT_EQ(model.route(), RacerRoute::adult);
    EXPECT_EQ(routes.count(), 1);
    presenter.askGrownUp();
    EXPECT_EQ(model.route(), RacerRoute::adult);
    EXPECT_EQ(routes.count(), 1) << "already there: the route is not written again";
}

TEST_F(PausedScreens, ThePausedRacerSeesTheCardAndTheButtonInTheShellOnPracticeAndOnTheLaunchPad) {
    installRacerKit(engine);
    window.resize(900, 700);
    window.show();
    pauseRacer();
    model.setIntroCompleted(true);
    model.setLoadState(RacerShellModel::LoadState::ready());
    model.setRoute(RacerRoute::practice);
    screens.setModel(&model);
    screens.setWidth(900);
    ASSERT_TRUE(load("import QtQuick\nimport RacerUI\nRacerShellFrame { width: 900; height: 700 }",
                     {{"screens", QVariant::fromValue(&screens)}}));

    ASSERT_TRUE(shown("paused.view"));
    ASSERT_TRUE(shown("paused.card"));
    EXPECT_EQ(shown("paused.title")->property("text").toString(), "You played on this computer and an iPhone!");
    EXPECT_EQ(shown("paused.message")->property("text").toString(),
              "Ask a grown-up to pick which game to keep. Then you can hit the road again!");
    QQuickItem* ask = shown("paused.askGrownUp");
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->property("text").toString(), "Ask a grown-up");
    // The click has to travel from the QML button to the model, so this covers the wiring that the
    // presenter test above leaves out.
    click(ask);
    EXPECT_EQ(model.route(), RacerRoute::adult);

    // The click left the route on adult, so it is moved to home before the launch pad is examined.
    model.setRoute(RacerRoute::home);
    EXPECT_FALSE(shown("paused.view"));
    EXPECT_TRUE(shown("paused.card")) << "the launch pad's own card";
    EXPECT_EQ(shown("paused.title")->property("text").toString(), "You played on this computer and an iPhone!");
    // Looked up again instead of reusing `ask`, which belonged to the practice screen and need not
    // exist after the route changed.
    ASSERT_TRUE(shown("paused.askGrownUp"));
    click(shown("paused.askGrownUp"));
    EXPECT_EQ(model.route(), RacerRoute::adult);
}

TEST_F(PausedScreens, TheCompactCardStacksItsSymbolsAboveTheWords) {
    installRacerKit(engine);
    window.resize(700, 500);
    window.show();
    // A single device still makes a conflict: two saves from this computer, drawn as a computer
    // and a copy.
    pauseRacer({{"Linux", true}});
    for (const bool compact : {true, false}) {
        SCOPED_TRACE(compact);
        // Destroys the card from the previous pass. Otherwise shown() could find that card's title
        // first and the positions would be measured on the wrong one.
        made.clear();
        QQuickItem* card = load("import QtQuick\nimport RacerUI\nRacerPausedCard { width: 560 }",
                                {{"model", QVariant::fromValue(&model)}, {"compact", compact}});
        ASSERT_TRUE(card);
        QQuickItem* title = shown("paused.title");
        ASSERT_TRUE(title);
        // Positions are taken relative to the card's own top left corner, so they can be compared
        // with its padding.
        const QPointF at = title->mapToItem(card, QPointF(0, 0));
        if (compact) {
            // Stacked words start at the left padding of 18. If the symbols were beside them, x
            // would be larger.
            EXPECT_EQ(at.x(), 18);
            // The padding of 18 plus 34 for the symbols, less 1, means the title has to start
            // below 51.
            EXPECT_GT(at.y(), 18 + 34 - 1) << "below the symbols";
        } else {
            // Side by side, the title has to clear the padding of 24 and two symbols of 44, so x
            // must be above 112.
            EXPECT_GT(at.x(), 24 + 2 * 44) << "beside a computer and a copy";
            EXPECT_LT(at.y(), card->height() / 2);
        }
        // Uses the smaller padding, so the bound of title height plus 36 applies to both layouts.
        EXPECT_GE(card->height(), title->height() + 2 * 18);
    }
}

}  // namespace
