import QtQuick
import QtQuick.Layouts
import RacerUI

// The hero along the bottom of the scrolling screens, chosen by `screens.chrome.hero`, on a
// gradient from the backdrop at 0.85 to the opaque backdrop at its middle.
Item {
    id: heroBar
    required property RacerShellScreens screens
    readonly property var chrome: screens.chrome
    // What the race heroes read.
    readonly property QtObject race: screens.model ? screens.model.race : null
    signal sheetRequested(string kind, var payload)

    objectName: "shell.heroBar"
    // Nothing to show (the garage's pit stop tab has no hero): no height, and the frame hides it.
    implicitHeight: hero.implicitHeight > 0 ? hero.implicitHeight + 24 : 0

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(RacerPalette.night.r, RacerPalette.night.g, RacerPalette.night.b, 0.85) }
            GradientStop { position: 0.5; color: RacerPalette.night }
            GradientStop { position: 1; color: RacerPalette.night }
        }
    }

    // A hero pressed by keys leads on to the next screen, whose own hero comes in its place:
    // the keys go on to that hero, ring and all, instead of being left on the hero's loader
    // with no control to show them. A press by the pointer leaves no ring.
    property bool heroHasKeys: false
    readonly property Connections keys: Connections {
        target: heroBar.Window.window
        function onActiveFocusItemChanged() {
            const focused = heroBar.Window.activeFocusItem
            // The loader takes the focus back as the hero that held it goes.
            if (focused !== hero) heroBar.heroHasKeys = !!focused && focused === hero.item && focused.visualFocus === true
        }
    }

    Loader {
        id: hero
        onLoaded: {
            if (!heroBar.heroHasKeys || heroBar.Window.activeFocusItem !== hero) return
            if (item.visible && item.enabled && item.activeFocusOnTab) item.forceActiveFocus(Qt.TabFocusReason)
        }
        anchors.top: parent.top
        anchors.topMargin: 12
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(1100, parent.width - 2 * heroBar.chrome.edgeInset)
        sourceComponent: {
            switch (heroBar.chrome.hero) {
            case "paused": return paused
            case "home": return home
            case "garage": return garage
            case "preview": return preview
            case "result": return result
            case "trophies": return trophies
            case "intro": return intro
            default: return null
            }
        }
    }

    Component { id: paused; RacerPausedHero { model: heroBar.screens.model } }
    Component {
        id: home
        RacerHomeHero {
            model: heroBar.screens.model ? heroBar.screens.model.home : null
            shellModel: heroBar.screens.model
        }
    }
    Component {
        id: garage
        RacerGarageHero {
            model: heroBar.screens.model
            onOpenOffer: heroBar.sheetRequested("purchase", null)
        }
    }
    Component {
        id: preview
        RacerPreviewHero {
            model: heroBar.race
            onActionRequested: action => heroBar.screens.previewAction(action)
        }
    }
    Component {
        id: result
        RacerResultHero {
            model: heroBar.race
            onActionRequested: action => heroBar.screens.resultAction(action)
        }
    }
    Component {
        id: trophies
        RacerTrophyHero { onGoHome: heroBar.screens.showRoute("home") }
    }
    Component {
        id: intro
        RacerActionButton {
            objectName: "intro.continue"
            primary: true
            text: qsTr("Let’s get started")
            onClicked: heroBar.screens.finishIntro()
        }
    }
}
