// The pit stop sheet by the keyboard alone through the whole game window, offscreen over a
// store in a temporary folder: the racer, prepared through the real profile session, reaches
// the sheet from the launch pad by Tab and Return, and the "+" the keys rest on stays in view
// above the sheet's bottom bar as the window shrinks to its smallest.

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerUI/Shell/RacerShellModel.h"
#include "RacerUI/tests/Support/RacerPreparer.h"

#include <string>

#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/Items/ItemsModel.h"
#include "RacerUI/tests/Support/GameWindow.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
using namespace RacerUI::TestSupport;

[[maybe_unused]] const auto* const kGame = addGameWindowApplication({.name = "pit-stop-keys-window-tests", .inMemory = true});

// Draws the window as its event loop would, the frames that follow a key or a resize included.
void drawn(QQuickWindow* window) {
    for (int i = 0; i < 3; ++i) {
        settle();
        (void)window->grabWindow();
    }
}

TEST(PitStopKeysWindow, TheFocusedAddButtonStaysInViewAsTheWindowShrinks) {
    GameLaunch game;
    QQuickWindow* window = game.launch(RavuzUzov::RacerTheme::street);
    ASSERT_NE(window, nullptr);
    RootController& root = *game.root();
    RacerShellModel& model = root.model();
    root.setScenePhase(ScenePhase::active);
    // A racer past the wins that open the pit stop, with coins to spend there.
    RacerPreparer(*model.session(), *model.content())
        .createPrepared(model.access(), {.completedWins = std::nullopt, .pointsUnits = 400 * 16});
    model.completeIntro();
    model.loadDurableState();
    ASSERT_TRUE(resizeTo(window, QSize(900, 650)));
    drawn(window);

    for (const char* step : {"nav.garage", "garage.tab.pitStop", "garage.openPitStop"}) {
        ASSERT_TRUE(tabTo(window, step));
        key(window, Qt::Key_Return);
    }
    ASSERT_EQ(root.sheetKindText(), "pitStop");

    // Each row's "+" in turn, reached by Tab in the window the sheet opens at: from the third
    // row on it stands just above the bottom bar, where the smaller window leaves less room.
    for (const auto& item : model.items().catalogueItems()) {
        SCOPED_TRACE(item.id);
        ASSERT_TRUE(resizeTo(window, QSize(900, 650)));
        drawn(window);
        const std::string add = "pit.add." + item.id;
        ASSERT_TRUE(tabTo(window, add.c_str()));
        drawn(window);
        QQuickItem* focused = window->activeFocusItem();
        EXPECT_TRUE(standsInView(window, focused));

        ASSERT_TRUE(resizeTo(window, QSize(800, 600)));
        drawn(window);
        EXPECT_EQ(window->activeFocusItem(), focused);
        EXPECT_TRUE(standsInView(window, focused));
    }
    model.shutdown();
}

}  // namespace
