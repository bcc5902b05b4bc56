import QtQuick
import QtQuick.Layouts
import RacerUI

// The route switch: the paused screen, or the screen of the current route. Practice is
// drawn by the frame itself; the grown-ups area shows only while a grown-up token is held
// and starts afresh for each racer.
Loader {
    id: routeScreen
    required property RacerShellScreens screens
    readonly property var layoutFrame: screens.frame
    // What the race screens read.
    readonly property QtObject race: screens.model ? screens.model.race : null
    signal sheetRequested(string kind, var payload)

    sourceComponent: {
        switch (layoutFrame.routeScreen) {
        case "paused": return paused
        case "home": return home
        case "garage": return garage
        case "preview": return preview
        case "raceWaiting": return raceWaiting
        case "result": return result
        case "trophies": return trophies
        case "adult": return layoutFrame.showsAdultArea ? adult : null
        case "stickers": return stickers
        default: return null
        }
    }

    Component { id: paused; RacerPausedView { model: routeScreen.screens.model } }
    Component {
        id: home
        RacerHomeView {
            model: routeScreen.screens.model ? routeScreen.screens.model.home : null
            shellModel: routeScreen.screens.model
            onEditSymbol: routeScreen.sheetRequested("symbol", null)
        }
    }
    Component {
        id: garage
        RacerGarageView {
            model: routeScreen.screens.model
            onOpenOffer: routeScreen.sheetRequested("purchase", null)
            onOpenPitStop: routeScreen.sheetRequested("pitStop", null)
        }
    }
    Component {
        id: preview
        RacerPreviewView {
            model: routeScreen.race
            shellModel: routeScreen.screens.model
            onAppeared: routeScreen.race.playShowdownChallenge()
            onChooseItems: slot => routeScreen.sheetRequested("items", slot < 0 ? null : slot)
        }
    }
    Component {
        id: raceWaiting
        RacerRaceWaiting {
            model: routeScreen.race
            onOpenRace: routeScreen.race.openActiveRace()
            onShowPreview: routeScreen.screens.showRoute("preview")
        }
    }
    Component {
        id: result
        RacerResultView {
            model: routeScreen.race
            shellModel: routeScreen.screens.model
            onPracticeRequested: routeScreen.screens.showRoute("practice")
            onLeaving: routeScreen.screens.leaveResult()
        }
    }
    Component {
        id: trophies
        RacerTrophyView { model: routeScreen.screens.model ? routeScreen.screens.model.collections : null }
    }
    Component {
        id: adult
        // A new racer gets a fresh grown-ups view.
        Item {
            implicitHeight: adultRepeater.count > 0 ? adultRepeater.itemAt(0).implicitHeight : 0
            Repeater {
                id: adultRepeater
                model: [routeScreen.layoutFrame.adultIdentity]
                delegate: RacerAdultSettingsView {
                    required property string modelData
                    width: parent ? parent.width : 0
                    // The support page takes the screen's height and scrolls inside itself.
                    height: routeScreen.layoutFrame.showsSupportPage && parent ? parent.height : implicitHeight
                    page: routeScreen.layoutFrame.grownUpsPage
                    showsSupportScreen: routeScreen.layoutFrame.showsSupportPage
                    onBindRequested: presenter => routeScreen.screens.bindGrownUps(presenter)
                    onPageRequested: page => routeScreen.screens.showGrownUpsPage(page)
                    onEditIdentity: routeScreen.sheetRequested("identity", null)
                    onChooseSave: (profileID) => routeScreen.sheetRequested("choice", profileID)
                    onFileChooserChanged: open => routeScreen.screens.fileChooserOpened(open)
                }
            }
        }
    }
    Component { id: stickers; RacerStickerBookView { model: routeScreen.screens.model } }
}
