import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import RacerUI

// The postcard album: the count line; while empty, a heading and the way to a first postcard;
// otherwise the full notice once the album is full, the pager when there is more than one
// page, and the page's cards in rows, every card as wide as a column. A card plays its race
// again; its Take out button asks first. Nothing here animates.
ColumnLayout {
    id: album
    property var collections: null
    readonly property bool compact: RacerEnvironment.compact
    // The postcard waiting for the take-out question's answer: {id, courseName, removalMessage}.
    property var removing: null

    spacing: compact ? 14 : 18
    onRemovingChanged: removing ? question.open() : question.close()

    RacerPostcardAlbumPresenter {
        id: presenter
        collections: album.collections
        compact: album.compact
        accessibilityTextSize: RacerEnvironment.accessibilityTextSize
    }

    RacerText {
        objectName: "album.count"
        Layout.fillWidth: true
        text: presenter.countLine
        font.weight: Font.Bold
        color: RacerPalette.racerMist
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    // The empty album.
    RowLayout {
        objectName: "album.empty"
        visible: presenter.isEmpty
        Layout.fillWidth: true
        spacing: 8
        RacerSymbol {
            name: "camera.fill"
            pointSize: emptyTitle.font.pixelSize
            color: RacerPalette.racerCream
            Accessible.ignored: true
        }
        RacerText {
            id: emptyTitle
            Layout.fillWidth: true
            text: qsTr("Your album is empty")
            base: 22
            font.weight: Font.Black
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }
    RacerText {
        objectName: "album.empty"
        visible: presenter.isEmpty
        Layout.fillWidth: true
        text: presenter.emptyHint
        font.weight: Font.DemiBold
        color: RacerPalette.racerMist
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    // The full album.
    RowLayout {
        objectName: "album.full"
        visible: presenter.isFull
        Layout.fillWidth: true
        spacing: 8
        Accessible.role: Accessible.StaticText
        Accessible.name: fullText.text
        RacerSymbol {
            Layout.alignment: Qt.AlignTop
            name: "exclamationmark.circle.fill"
            pointSize: fullText.font.pixelSize
            color: RacerPalette.themeInk(presenter.theme)
            Accessible.ignored: true
        }
        RacerText {
            id: fullText
            Layout.fillWidth: true
            text: qsTr("Your album is full. Take out a postcard to make room for a new one.")
            base: 16
            font.weight: Font.Bold
            color: RacerPalette.themeInk(presenter.theme)
            wrapMode: Text.WordWrap
            Accessible.ignored: true
        }
    }

    // The pager.
    RowLayout {
        visible: presenter.showsPager
        Layout.fillWidth: true
        spacing: 12
        RacerCircleButton {
            objectName: "album.previous"
            symbol: "chevron.left"
            enabled: presenter.previousEnabled
            Accessible.name: qsTr("Page before")
            onClicked: presenter.previousPage()
        }
        RacerText {
            objectName: "album.page"
            text: presenter.pageLine
            font.weight: Font.Black
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        RacerCircleButton {
            objectName: "album.next"
            symbol: "chevron.right"
            enabled: presenter.nextEnabled
            Accessible.name: qsTr("Next page")
            onClicked: presenter.nextPage()
        }
        Item { Layout.fillWidth: true }
    }

    // The page's cards.
    Column {
        id: grid
        visible: !presenter.isEmpty
        Layout.fillWidth: true
        spacing: 12
        readonly property real cardWidth: Math.max(0, (width - 12 * (presenter.columns - 1)) / presenter.columns)
        Repeater {
            model: presenter.rows
            Row {
                id: gridRow
                required property var modelData
                spacing: 12
                Repeater {
                    model: gridRow.modelData.cards
                    PostcardCard { width: grid.cardWidth }
                }
                Repeater {
                    model: gridRow.modelData.fillers
                    Item { width: grid.cardWidth; height: 1 }
                }
            }
        }
    }

    component PostcardCard: Rectangle {
        id: card
        required property var modelData
        height: cardColumn.implicitHeight + 20
        radius: 16
        color: RacerPalette.racerNavy
        border.width: 2
        border.color: Qt.rgba(RacerPalette.racerCream.r, RacerPalette.racerCream.g, RacerPalette.racerCream.b, 0.25)

        Column {
            id: cardColumn
            x: 10
            y: 10
            width: card.width - 20
            spacing: 0

            T.AbstractButton {
                id: replay
                objectName: "album.postcard"
                width: parent.width
                implicitHeight: replayColumn.implicitHeight
                focusPolicy: Qt.StrongFocus
                Accessible.role: Accessible.Button
                Accessible.name: card.modelData.caption
                Accessible.description: qsTr("Plays the race again")
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: presenter.play(card.modelData.id)

                contentItem: Column {
                    id: replayColumn
                    width: replay.width
                    spacing: 6

                    Item {
                        id: picture
                        width: parent.width
                        height: album.compact ? 96 : 120
                        Rectangle {
                            id: pictureShape
                            anchors.fill: parent
                            radius: 12
                            clip: true
                            gradient: Gradient {
                                GradientStop { position: 0; color: RacerPalette.racerSlate }
                                GradientStop { position: 1; color: RacerPalette.racerDeepNavy }
                            }
                            Image {
                                anchors.fill: parent
                                visible: card.modelData.picture !== ""
                                source: card.modelData.picture !== "" ? "image://racerart/" + card.modelData.picture : ""
                                fillMode: Image.PreserveAspectCrop
                            }
                        }
                        RacerLookVehicleArt {
                            anchors.horizontalCenter: parent.horizontalCenter
                            anchors.bottom: parent.bottom
                            anchors.bottomMargin: 4
                            width: parent.width - 12
                            height: album.compact ? 70 : 88
                            theme: presenter.theme
                            vehicleID: card.modelData.vehicleID
                            look: card.modelData.look
                            thumbnail: true
                            motion: false
                            Accessible.ignored: true
                        }
                        RacerSymbol {
                            anchors.top: parent.top
                            anchors.right: parent.right
                            anchors.margins: 6
                            name: "play.circle.fill"
                            pointSize: 26
                            color: RacerPalette.racerCream
                            Accessible.ignored: true
                        }
                    }
                    RacerText {
                        width: parent.width
                        text: card.modelData.courseName
                        base: 15
                        font.weight: Font.Black
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        Accessible.ignored: true
                    }
                    RacerText {
                        width: parent.width
                        text: card.modelData.resultText
                        base: 13
                        font.weight: Font.Bold
                        wrapMode: Text.WordWrap
                        color: card.modelData.won ? RacerPalette.themeInk(presenter.theme) : RacerPalette.racerMist
                        Accessible.ignored: true
                    }
                    RacerText {
                        width: parent.width
                        text: card.modelData.dateText
                        base: 12
                        font.weight: Font.DemiBold
                        color: RacerPalette.racerMist
                        wrapMode: Text.WordWrap
                        Accessible.ignored: true
                    }
                }
                RacerFocusRing { target: replay; cornerRadius: 12 }
            }

            RacerQuietButton {
                objectName: "album.remove"
                symbol: "trash"
                text: qsTr("Take out")
                Accessible.name: qsTr("Take out this postcard")
                onClicked: album.removing = card.modelData
            }
        }
    }

    // The take-out question, modal, in the style of the game's alerts.
    Popup {
        id: question
        objectName: "album.removeQuestion"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(440, parent ? parent.width - 40 : 440)
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape
        Overlay.modal: Rectangle { color: "#99060b14" }
        padding: 24
        // "Keep it" takes the focus with its ring showing, so Enter keeps the postcard.
        onOpened: {
            keep.forceActiveFocus(Qt.TabFocusReason)
            // Open again, the button may still hold the focus, with the reason it had then.
            keep.focusReason = Qt.TabFocusReason
        }
        onClosed: album.removing = null

        background: Rectangle { color: RacerPalette.card; radius: 16; border.color: RacerPalette.edge }

        contentItem: ColumnLayout {
            Accessible.role: Accessible.AlertMessage
            Accessible.name: questionTitle.text
            Accessible.description: questionMessage.text
            spacing: 14
            Keys.onEscapePressed: album.removing = null
            RacerText {
                id: questionTitle
                Layout.fillWidth: true
                text: qsTr("Take this postcard out of your album?")
                base: 22
                font.bold: true
                wrapMode: Text.WordWrap
            }
            RacerText {
                id: questionMessage
                objectName: "album.removeMessage"
                Layout.fillWidth: true
                text: album.removing ? album.removing.removalMessage : ""
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 10
                RacerActionButton {
                    id: keep
                    objectName: "album.removeKeep"
                    text: qsTr("Keep it")
                    onClicked: album.removing = null
                    Keys.onEscapePressed: album.removing = null
                }
                RacerActionButton {
                    objectName: "album.removeConfirm"
                    text: qsTr("Take it out")
                    destructive: true
                    onClicked: {
                        const postcard = album.removing
                        album.removing = null
                        if (postcard)
                            presenter.remove(postcard.id)
                    }
                    Keys.onEscapePressed: album.removing = null
                }
            }
        }
    }
}
