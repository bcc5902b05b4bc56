import QtQuick
import OrreryUI

// The Our Apps screen for the running app on the Mac platform. Not used by the game.
OurAppsView {
    platform: "macos"
    thisBundleID: presenter.mainBundleID
}
