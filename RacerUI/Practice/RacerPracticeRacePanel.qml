import QtQuick
import QtQuick.Layouts
import RacerUI

// The race panel: the coins with the reward pop rising over them, the race meter that
// practice fills and, while the meter is full, the button to the race.
Rectangle {
    id: panel
    required property RacerPracticePresenter presenter
    readonly property bool compact: RacerEnvironment.compact
    readonly property real horizontalPadding: compact ? 12 : 14
    readonly property real verticalPadding: compact ? 6 : 10

    implicitHeight: row.implicitHeight + 2 * verticalPadding
    radius: 20
    color: RacerPalette.card

    RowLayout {
        id: row
        x: panel.horizontalPadding
        y: panel.verticalPadding
        width: panel.width - 2 * panel.horizontalPadding
        spacing: panel.compact ? 12 : 16

        Item {
            id: coins
            implicitWidth: coinRow.implicitWidth
            implicitHeight: coinRow.implicitHeight
            Row {
                id: coinRow
                spacing: 8
                RacerCoin {
                    size: panel.compact ? 26 : 30 * panel.presenter.roomScale
                    anchors.verticalCenter: parent.verticalCenter
                    Accessible.ignored: true
                }
                RacerText {
                    objectName: "practice.coins"
                    anchors.verticalCenter: parent.verticalCenter
                    text: panel.presenter.coinText
                    base: panel.compact ? 22 : 26 * panel.presenter.roomScale
                    maxScale: 1.25
                    font.weight: Font.ExtraBold
                    Accessible.role: Accessible.StaticText
                    Accessible.name: panel.presenter.coinAccessibilityLabel
                }
            }

            // The reward pop over the coins: every reward starts it again from its starting
            // offset, then it rises and fades (only fades in place under reduced motion).
            RacerText {
                id: pop
                objectName: "practice.pop"
                visible: panel.presenter.hasPop
                anchors.horizontalCenter: parent.horizontalCenter
                y: panel.presenter.popStartOffset
                z: 1
                text: panel.presenter.popText
                base: 22 * panel.presenter.roomScale
                font.weight: Font.Black
                color: RacerPalette.gold
                Accessible.ignored: true
                readonly property real run: panel.presenter.popRun
                onRunChanged: rise.restart()
                ParallelAnimation {
                    id: rise
                    NumberAnimation {
                        target: pop; property: "y"
                        from: panel.presenter.popStartOffset; to: panel.presenter.popOffset
                        duration: panel.presenter.popRiseSeconds * 1000; easing.type: Easing.OutQuad
                    }
                    NumberAnimation {
                        target: pop; property: "opacity"; from: 1; to: panel.presenter.popOpacity
                        duration: panel.presenter.popRiseSeconds * 1000; easing.type: Easing.OutQuad
                    }
                }
            }
        }

        RacerMeter {
            Layout.fillWidth: true
            theme: panel.presenter.theme
            units: panel.presenter.chargeUnits
            full: panel.presenter.fullMark
            valueID: "practice.charge"
            skin: panel.presenter.meterSkin
            reducedMotion: panel.presenter.reducedMotion
        }

        RacerSecondaryButton {
            objectName: "practice.race"
            visible: panel.presenter.showsRaceButton
            text: "Race!"
            symbol: "flag.checkered"
            focusPolicy: Qt.TabFocus
            Accessible.description: panel.presenter.raceHint
            onClicked: panel.presenter.race()
        }
    }
}
