import QtQuick
import QtQuick.Layouts
import RacerUI

// One racer in the chooser: avatar, name, trophies and coins, and "Needs a grown-up" while
// the racer's saves wait for a choice (the racer can still be picked).
RacerActionButton {
    id: tileButton
    property var tile: ({})
    property string theme: "street"

    objectName: tile.identifier
    primary: false
    text: tile.name
    Accessible.name: tile.name + ", " + tile.line + (tile.paused ? ", Needs a grown-up" : "")

    contentItem: RowLayout {
        spacing: 16
        RacerProfileAvatar {
            objectName: tileButton.tile.identifier + ".avatar"
            Layout.margins: 8
            avatarID: tileButton.tile.avatar
            frame: tileButton.tile.frame
            badge: tileButton.tile.badge
            helmet: tileButton.tile.helmet
            outfit: tileButton.tile.outfit
            theme: tileButton.theme
            size: 54
            ink: RacerPalette.themeInk(tileButton.theme)
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            spacing: 5
            Text {
                text: tileButton.tile.name
                textFormat: Text.PlainText
                Layout.fillWidth: true
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                font.family: "Quicksand"
                font.weight: Font.Bold
                font.pixelSize: RacerKit.textStyleSize("title3", RacerEnvironment.textScale)
                color: RacerPalette.cream
                Accessible.ignored: true
            }
            Text {
                text: tileButton.tile.line
                textFormat: Text.PlainText
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                font.family: "Quicksand"
                font.pixelSize: RacerKit.textStyleSize("callout", RacerEnvironment.textScale)
                color: RacerPalette.cream
                Accessible.ignored: true
            }
            RowLayout {
                objectName: tileButton.tile.pausedIdentifier
                visible: tileButton.tile.paused === true
                spacing: 6
                Accessible.role: Accessible.StaticText
                Accessible.name: pausedLabel.text
                RacerSymbol {
                    name: "gearshape.fill"
                    pointSize: pausedLabel.font.pixelSize
                    color: RacerPalette.themeInk(tileButton.theme)
                    Accessible.ignored: true
                }
                Text {
                    textFormat: Text.PlainText
                    id: pausedLabel
                    text: "Needs a grown-up"
                    font.family: "Quicksand"
                    font.weight: Font.Bold
                    font.pixelSize: RacerKit.textStyleSize("callout", RacerEnvironment.textScale)
                    color: RacerPalette.themeInk(tileButton.theme)
                    Accessible.ignored: true
                }
            }
        }
    }
}
