#pragma once
// What main does between making the application object and running its event loop, in one
// place so the offscreen tests launch the game exactly as the program does: the delegate's
// launch hook, the edition, crash reporting, the updater, the window's controller, the
// desktop settings and the window's QML.

#include <memory>

#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include "RacerUI/AppDelegate/RacerAppDelegate.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

class DesktopSettingsReader;
class RootController;

class GameLaunch {
public:
    GameLaunch();
    ~GameLaunch();
    GameLaunch(const GameLaunch&) = delete;
    GameLaunch& operator=(const GameLaunch&) = delete;

    // Runs the launch steps for the edition and loads the window; none when its QML failed.
    QQuickWindow* launch(RavuzUzov::RacerTheme edition);

    RootController* root() const { return root_.get(); }
    QQmlApplicationEngine& engine() { return *engine_; }

private:
    RacerAppDelegate delegate_;
    std::unique_ptr<RootController> root_;
    std::unique_ptr<DesktopSettingsReader> desktopSettings_;
    // Made last and gone first: the window's bindings reach the controller until the end.
    std::unique_ptr<QQmlApplicationEngine> engine_;
};

}  // namespace RacerUI
