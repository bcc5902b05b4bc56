import QtQuick
import QtQuick.Controls
import OrreryUI
import RacerUI

// The scroll view of the content area: the screen of the load state, then the backup
// callout, in a column at most 1100 wide, centred and inset by the edge inset.
Flickable {
    id: column
    required property RacerShellScreens screens
    property string identity: ""
    readonly property var chrome: screens.chrome
    readonly property var layoutFrame: screens.frame
    signal sheetRequested(string kind, var payload)

    objectName: "shell.scroll"
    contentWidth: width
    contentHeight: stack.implicitHeight + 2 * chrome.edgeInset
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: RacerScrollBar {}

    // A control the keyboard moves to scrolls into view, with its focus ring.
    FocusFollower { area: column }

    Column {
        id: stack
        x: Math.max(column.chrome.edgeInset, (column.width - width) / 2)
        y: column.chrome.edgeInset
        width: Math.max(0, Math.min(1100, column.width - 2 * column.chrome.edgeInset))
        spacing: 20

        // Its width set, not laid out: a loader whose width a layout sets makes each new
        // screen at the screen's own narrower width, and the layouts inside the screen did not
        // always follow when the column's width reached it (the racer tiles stayed one
        // column wide on coming back to the chooser).
        Loader {
            id: screen
            width: stack.width
            sourceComponent: {
                switch (column.layoutFrame.loadScreen) {
                case "loading": return loading
                case "recovery": return recovery
                case "intro": return intro
                case "chooser": return chooser
                default: return route
                }
            }
        }
        RacerBackupBanner {
            width: stack.width
            visible: column.chrome.showsBackupBanner
            text: column.chrome.backupText
        }
    }

    Component {
        id: loading
        RacerLoadingView {}
    }
    Component {
        id: recovery
        RacerRecoveryScreen {
            message: column.layoutFrame.failure
            onRetry: column.screens.retryOpening()
            onUnlock: column.screens.askEmergencyRecovery()
        }
    }
    Component {
        id: intro
        RacerIntroScreen {
            screens: column.screens
            viewHeight: column.height
        }
    }
    Component {
        id: chooser
        RacerProfileChooser {
            screens: column.screens
            viewHeight: column.height
        }
    }
    Component {
        id: route
        RacerRouteScreen {
            screens: column.screens
            onSheetRequested: (kind, payload) => column.sheetRequested(kind, payload)
        }
    }
}
