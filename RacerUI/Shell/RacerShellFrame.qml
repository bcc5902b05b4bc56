import QtQuick
import QtQuick.Layouts
import OrreryUI
import RacerUI

// Everything under the window's title bar but the full-window race: the top bar, then the
// content area framed as `screens.frame` says, with the sticker peel over both. The frame
// keeps no state of its own; identities rebuild the scroll column, the practice screen and
// the grown-ups view when the route, the racer, the intro flag or the grown-up page change.
Item {
    id: shellFrame
    required property RacerShellScreens screens
    readonly property var chrome: screens.chrome
    readonly property var layoutFrame: screens.frame
    // The practice screen's place for the sticker peel, while it offers one.
    property Item practiceSlot: null
    readonly property bool peelShowing: peel.active && peel.item !== null && peel.item.implicitHeight > 0
    // The scroll column on show, while the content area is one.
    property Flickable scrollColumn: null

    // A routed screen asks the root view for a sheet: "symbol", "purchase", "pitStop",
    // "items" (payload: the slot or null), "raceConfirmation" (payload: the review),
    // "identity" and "choice" (payload: the racer's id).
    signal sheetRequested(string kind, var payload)

    implicitWidth: 900
    implicitHeight: 650

    // Back on a screen, the keyboard's focus is where it left it.
    RacerKeyboardPlaces {
        scope: shellFrame
        screen: shellFrame.layoutFrame.scrollIdentity
    }

    // The keys no control took scroll the column, wherever the focus is in the frame (the top
    // bar, the hero bar or the column): below its last control a screen is read by them.
    KeyScroller {
        id: keyScroller
        area: shellFrame.scrollColumn
    }
    Keys.onPressed: event => keyScroller.handle(event)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RacerTopBar {
            Layout.fillWidth: true
            screens: shellFrame.screens
        }

        Item {
            id: contentArea
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            // The practice screen fills the area; a new racer gets a fresh one.
            Repeater {
                model: shellFrame.layoutFrame.contentArea === "practice" ? [shellFrame.layoutFrame.practiceIdentity] : []
                delegate: ColumnLayout {
                    required property string modelData
                    objectName: modelData
                    x: 0
                    y: 0
                    width: contentArea.width
                    height: contentArea.height
                    spacing: 0
                    RacerBackupBanner {
                        Layout.fillWidth: true
                        visible: shellFrame.chrome.showsBackupBanner
                        text: shellFrame.chrome.backupText
                    }
                    RacerPracticeView {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        showsNotice: shellFrame.peelShowing
                        onNoticeSlotChanged: shellFrame.practiceSlot = noticeSlot
                        Component.onDestruction: if (shellFrame.practiceSlot === noticeSlot) shellFrame.practiceSlot = null
                        model: shellFrame.screens.model ? shellFrame.screens.model.practice : null
                        home: shellFrame.screens.model ? shellFrame.screens.model.home : null
                        inputEnabled: shellFrame.layoutFrame.practiceInputEnabled
                        onOpenGrownUps: shellFrame.screens.openGrownUps()
                    }
                }
            }

            // The support page takes the full height, inset, at most 1100 wide and centred.
            Loader {
                active: shellFrame.layoutFrame.contentArea === "supportPage"
                anchors.fill: parent
                sourceComponent: ColumnLayout {
                    spacing: 0
                    RacerRouteScreen {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.maximumWidth: 1100
                        Layout.alignment: Qt.AlignHCenter | Qt.AlignTop
                        Layout.leftMargin: shellFrame.chrome.edgeInset
                        Layout.rightMargin: shellFrame.chrome.edgeInset
                        Layout.topMargin: shellFrame.chrome.edgeInset
                        screens: shellFrame.screens
                        onSheetRequested: (kind, payload) => shellFrame.sheetRequested(kind, payload)
                    }
                    RacerBackupBanner {
                        Layout.fillWidth: true
                        visible: shellFrame.chrome.showsBackupBanner
                        text: shellFrame.chrome.backupText
                    }
                }
            }

            // Otherwise the scroll column with the hero bar under it.
            ColumnLayout {
                anchors.fill: parent
                spacing: 0
                visible: shellFrame.layoutFrame.contentArea === "scrollColumn"

                Item {
                    id: columnSpace
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    RacerPlaceBackdrop {
                        objectName: "shell.backdrop"
                        anchors.fill: parent
                        visible: shellFrame.layoutFrame.backdrop !== ""
                        item: shellFrame.layoutFrame.backdropItem
                        Accessible.ignored: true
                    }

                    // Rebuilt, and so back at the top, whenever the identity changes.
                    Repeater {
                        model: shellFrame.layoutFrame.contentArea === "scrollColumn" ? [shellFrame.layoutFrame.scrollIdentity] : []
                        delegate: RacerScrollColumn {
                            required property string modelData
                            x: 0
                            y: 0
                            width: columnSpace.width
                            height: columnSpace.height
                            identity: modelData
                            screens: shellFrame.screens
                            onSheetRequested: (kind, payload) => shellFrame.sheetRequested(kind, payload)
                            Component.onCompleted: shellFrame.scrollColumn = this
                            Component.onDestruction: if (shellFrame.scrollColumn === this) shellFrame.scrollColumn = null
                        }
                    }
                }

                RacerHeroBar {
                    Layout.fillWidth: true
                    // A tab without a hero (the garage's pit stop) leaves no empty band over
                    // the screen: the layout would take an empty bar's last height instead.
                    Layout.preferredHeight: implicitHeight
                    visible: shellFrame.chrome.hero !== ""
                    screens: shellFrame.screens
                    onSheetRequested: (kind, payload) => shellFrame.sheetRequested(kind, payload)
                }
            }
        }
    }

    // The sticker peel over the top of the result screen, and on practice in the place of the
    // header and the choices button, which step aside while it shows: it covers nothing there.
    Loader {
        id: peel
        readonly property bool inSlot: shellFrame.practiceSlot !== null
        active: shellFrame.chrome.showsStickerPeel
        parent: inSlot ? shellFrame.practiceSlot : shellFrame
        z: 3
        width: Math.min(640, inSlot ? parent.width : parent.width - 2 * shellFrame.chrome.edgeInset)
        x: (parent.width - width) / 2
        y: inSlot ? Math.max(0, (parent.height - height) / 2) : 72
        sourceComponent: RacerStickerPeel {
            collections: shellFrame.screens.model ? shellFrame.screens.model.collections : null
            theme: shellFrame.chrome.theme
            reducedMotion: shellFrame.chrome.stickerPeelCalm
        }
    }
}
