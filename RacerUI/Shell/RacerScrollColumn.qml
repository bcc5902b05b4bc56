import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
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
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

    // A control the keyboard moves to scrolls into view, with its focus ring.
    RacerFocusFollower { area: column }

    ColumnLayout {
        id: stack
        x: Math.max(column.chrome.edgeInset, (column.width - width) / 2)
        y: column.chrome.edgeInset
        width: Math.min(1100, column.width - 2 * column.chrome.edgeInset)
        spacing: 20

        Loader {
            id: screen
            Layout.fillWidth: true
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
            Layout.fillWidth: true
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
