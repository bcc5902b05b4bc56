import QtQuick
import QtQuick.Controls
import RacerUI

// The game's one window. It holds the routed screen (one place: `content`), the sheet on
// screen, the two message alerts, the emergency-recovery question and the grown-up question,
// and the Help menu. Every state and rule lives in RacerRoot (the window's controller).
ApplicationWindow {
    id: window
    objectName: "racer-main"
    title: RacerRoot.windowTitle
    width: 900
    height: 650
    minimumWidth: 800
    minimumHeight: 600
    visible: true
    color: RacerPalette.night
    font.family: "Quicksand"
    font.pixelSize: RacerKit.textStyleSize(RacerRoot.baseTextStyle, RacerEnvironment.textScale)
    palette.windowText: RacerPalette.cream
    palette.text: RacerPalette.cream
    palette.buttonText: RacerPalette.cream
    palette.highlight: RacerPalette.gold
    // The highlighted row of Qt's own lists (the file dialog's files, a picker's open list)
    // is drawn in this over the card blue. Text fields keep their selected text dark on the
    // gold selection (`selectedTextColor`).
    palette.highlightedText: RacerPalette.cream
    palette.window: RacerPalette.night
    palette.base: RacerPalette.card
    palette.button: RacerPalette.raised
    // Behind cream text too: Qt's own file dialog's title and footer and a highlighted menu row.
    palette.light: RacerPalette.card
    // A pressed row of those lists, and a switch's track when off.
    palette.midlight: RacerPalette.raised
    // The Basic style draws spinners, a picker's arrow and a switch's track when on in `dark`,
    // a near black made for light windows; text on it (a tab not chosen, a checked button)
    // takes `brightText`.
    palette.dark: RacerPalette.mist
    palette.brightText: RacerPalette.night

    Binding { target: RacerRoot; property: "windowWidth"; value: window.width }
    Binding { target: RacerRoot; property: "windowHeight"; value: window.height }

    Component.onCompleted: {
        RacerRoot.attachWindow(window)
        RacerRoot.start()
    }
    onClosing: RacerRoot.windowDisappeared()

    menuBar: MenuBar {
        objectName: "racer-menu"
        // The Basic style draws an open or hovered title on `mid`, and the item the keys are on
        // on `light`: light greys under the cream text.
        palette.mid: RacerPalette.edge
        palette.light: RacerPalette.edge
        // Alt+H opens it, so the keys alone reach it.
        Menu {
            objectName: "menu.help"
            title: qsTr("&Help")
            MenuItem {
                objectName: "menu.support"
                text: RacerRoot.supportMenuLabel
                onTriggered: RacerRoot.openSupport()
            }
        }
    }

    // The routed screen: the full-window race while this racer's race plays, the screen
    // frame (chrome around the route's screen) otherwise. Each is compiled when first shown,
    // so the race screen costs nothing at start.
    Loader {
        id: content
        objectName: "racer-content"
        anchors.fill: parent
        source: RacerRoot.showsRaceScreen ? "RacerWindowRace.qml" : "RacerScreenFrame.qml"
    }

    RacerSheetHost { id: sheets }
    RacerAlerts {}
    RacerRecoveryQuestion {}
    RacerGrownUpQuestion {}
    RacerAnnouncerAnchor {}
}
