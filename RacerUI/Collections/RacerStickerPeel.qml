import QtQuick
import QtQuick.Layouts
import RacerUI

// The sticker moment over the top of the practice and result screens: one card for the moment
// the collections model offers, made anew whenever it offers another. A card shows its moment
// as it comes, says its sentence, peels its badges in, stays 3.6 s, fades and closes its
// moment; a card that goes away early (the screen changed) closes its moment at once. The
// card takes no clicks: they reach the screen below.
Item {
    id: peel
    property var collections: null
    property bool reducedMotion: false
    property string theme: "street"

    implicitHeight: loader.item ? loader.item.implicitHeight : 0

    readonly property int revision: collections ? collections.stickerMomentRevision : 0
    onRevisionChanged: remake()
    Component.onCompleted: remake()

    // The revision the card on screen was made for: a card is made once per revision, so the
    // model's first answer and the overlay's completion do not make (and end) two.
    property int madeFor: -1
    function remake() {
        if (madeFor === revision)
            return
        madeFor = revision
        loader.active = false
        loader.active = collections !== null && collections.stickerMomentKey !== ""
    }

    Loader {
        id: loader
        width: peel.width
        active: false
        sourceComponent: cardComponent
    }

    Component {
        id: cardComponent

        Item {
            id: card
            // 0 while the badges peel in, 1 once they rest.
            property real landing: 0
            readonly property var springing: RacerKit.spring(0.55, 0.62)

            objectName: "stickers.peel"
            width: loader.width
            implicitHeight: row.implicitHeight + 28
            opacity: Math.min(1, Math.max(0, landing))
            Accessible.role: Accessible.StaticText
            Accessible.name: presenter.sentence

            RacerStickerMomentCard {
                id: presenter
                collections: peel.collections
            }

            Component.onCompleted: {
                presenter.begin()
                if (peel.reducedMotion)
                    calmLanding.start()
                else
                    springLanding.start()
                stay.start()
            }
            // Also when the card goes before its time: the moment ends here and now.
            Component.onDestruction: presenter.close()

            NumberAnimation {
                id: calmLanding
                target: card
                property: "landing"
                to: 1
                duration: 350
                easing.type: Easing.InQuad
            }
            SpringAnimation {
                id: springLanding
                target: card
                property: "landing"
                to: 1
                spring: card.springing.spring
                damping: card.springing.damping
                epsilon: 0.002
            }

            Timer {
                id: stay
                objectName: "stickers.peel.timer"
                interval: 3600
                onTriggered: leave.start()
            }
            NumberAnimation {
                id: leave
                target: card
                property: "landing"
                to: 0
                duration: 300
                easing.type: Easing.OutQuad
                onFinished: presenter.close()
            }

            RacerSoftShadow {
                shapeWidth: card.width
                shapeHeight: card.height
                cornerRadius: 20
                blurRadius: 8
                color: Qt.rgba(0, 0, 0, 0.4)
                x: -margin
                y: 4 - margin
                width: implicitWidth
                height: implicitHeight
            }
            Rectangle {
                anchors.fill: parent
                radius: 20
                color: RacerPalette.racerSlate
                border.width: 2
                border.color: RacerPalette.themeInk(peel.theme)
            }

            RowLayout {
                id: row
                x: 14
                y: 14
                width: card.width - 28
                spacing: 12

                Row {
                    id: badgeRow
                    Layout.alignment: Qt.AlignVCenter
                    spacing: -18
                    visible: presenter.badges.length > 0
                    Repeater {
                        model: presenter.badges
                        delegate: RacerStickerBadge {
                            id: badge
                            required property var modelData
                            cell: modelData
                            size: 56
                            z: modelData.stacking
                            readonly property real lift: peel.reducedMotion ? 1 : card.landing
                            transform: [
                                Rotation {
                                    axis { x: 1; y: -1; z: 0 }
                                    origin.x: badge.width
                                    origin.y: 0
                                    angle: 75 * (1 - badge.lift)
                                },
                                Scale {
                                    origin.x: badge.width
                                    origin.y: 0
                                    xScale: 1.35 - 0.35 * badge.lift
                                    yScale: 1.35 - 0.35 * badge.lift
                                },
                                Rotation {
                                    origin.x: badge.width / 2
                                    origin.y: badge.height / 2
                                    angle: badge.modelData.tilt
                                }
                            ]
                        }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    spacing: 2
                    RacerText {
                        Layout.fillWidth: true
                        objectName: "stickers.peel.sentence"
                        base: 18
                        font.weight: Font.Black
                        wrapMode: Text.Wrap
                        text: presenter.sentence
                        Accessible.ignored: true
                    }
                    RacerText {
                        Layout.fillWidth: true
                        base: 14
                        font.weight: Font.DemiBold
                        wrapMode: Text.Wrap
                        color: RacerPalette.racerMist
                        text: qsTr("Find it in your sticker book.")
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
