import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrreryUI
import RacerUI

// The sheet for a racer file opened on this computer: what the file holds, the save cards, and
// the one action that fits. The presenter decides every text, picture, card and button; the
// window binds it to the sheet's file when the view is made. Escape closes the sheet (the
// sheet host's).
Item {
    id: sheet
    // What the sheet host hands every sheet; the presenter reaches the model through the window.
    property var model: null

    objectName: "receive.sheet"

    readonly property real bodySize: RacerKit.textStyleSize("body", RacerEnvironment.textScale)
    readonly property real calloutSize: RacerKit.textStyleSize("callout", RacerEnvironment.textScale)
    readonly property real captionSize: RacerKit.textStyleSize("caption", RacerEnvironment.textScale)
    readonly property real footnoteSize: RacerKit.textStyleSize("footnote", RacerEnvironment.textScale)
    readonly property real headlineSize: RacerKit.textStyleSize("headline", RacerEnvironment.textScale)
    readonly property real title3Size: RacerKit.textStyleSize("title3", RacerEnvironment.textScale)
    readonly property real largeTitleSize: RacerKit.textStyleSize("largeTitle", RacerEnvironment.textScale)
    // The smallest a save card's tile lets its value and its word shrink to.
    readonly property real valueFloorSize: Math.round(title3Size * 0.6)
    readonly property real wordFloorSize: Math.round(captionSize * 0.8)
    // A short sheet (a small window) draws the picture smaller and the gaps tighter, so the cards
    // stand whole above the actions.
    readonly property bool compact: height < 700
    readonly property real pictureSize: compact ? 64 : 104
    readonly property real pad: compact ? 16 : 24
    readonly property real badgeSize: compact ? 28 : 36

    // The keys no control takes scroll the sheet, so the part below its last control can be read.
    KeyScroller {
        id: keyScroller
        area: scroller
    }
    Keys.onPressed: event => keyScroller.handle(event)

    // An action pressed by keys that brings the next step (its buttons made anew) hands the
    // keyboard to the step's first action, ringed, once the grown-up question it may have asked
    // has gone; an action pressed by the pointer leaves the focus where the pointer put it. A
    // file that can't be opened leaves nothing to choose: its OK takes the keys as it shows,
    // ringed, as the game's alerts do, so Enter closes the sheet.
    property bool actedByKeys: false
    function act(identifier, byKeys) {
        actedByKeys = byKeys
        presenter.act(identifier)
    }
    function takeKeys() {
        const first = actionRepeater.count > 0 ? actionRepeater.itemAt(0) : null
        const answers = actedByKeys || presenter.phase === "failed"
        if (!answers || RacerRoot.challengeOpen || !first || !first.visible || !first.enabled) return
        actedByKeys = false
        first.forceActiveFocus(Qt.TabFocusReason)
    }
    Connections {
        target: RacerRoot
        function onChallengeOpenChanged() { Qt.callLater(sheet.takeKeys) }
    }

    ReceiveSheetPresenter {
        id: presenter
        width: sheet.width
        accessibilitySize: RacerEnvironment.accessibilityTextSize
    }
    Component.onCompleted: {
        RacerRoot.bindReceiveSheet(presenter)
        presenter.appeared()
    }

    Rectangle {
        anchors.fill: parent
        color: RacerPalette.night
        radius: 18
    }

    Flickable {
        id: scroller
        objectName: "receive.scroll"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: actionBar.top
        clip: true
        contentWidth: width
        contentHeight: content.implicitHeight + 2 * sheet.pad
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: RacerScrollBar {}
        // A new note comes into view, as it answers the button just pressed; the grown-up's own
        // scrolling takes over.
        readonly property string note: presenter.showsNote ? presenter.note : ""
        property bool revealsNote: false
        function reveal() { if (revealsNote) contentY = Math.max(0, contentHeight - height) }
        onNoteChanged: { revealsNote = note !== ""; reveal() }
        onContentHeightChanged: reveal()
        onHeightChanged: reveal()
        onMovementStarted: revealsNote = false

        // Close stands at the top corner, beside the picture rather than above it, so the save
        // cards fit above the actions in a small window.
        RacerGrownUpButton {
            objectName: "receive.close"
            x: content.x + content.width - width
            y: content.y
            text: presenter.closeTitle
            onClicked: sheet.act("receive.close", visualFocus)
        }

        ColumnLayout {
            id: content
            x: (scroller.width - width) / 2
            y: sheet.pad
            width: Math.min(680, scroller.width - 48)
            spacing: sheet.compact ? 14 : 22

            RacerSpinner {
                objectName: "receive.loading"
                visible: presenter.phase === "loading"
                running: visible
                Layout.alignment: Qt.AlignHCenter
                Layout.margins: 60
            }

            // The hero block: the picture, the headline and the sentence.
            ColumnLayout {
                visible: presenter.phase !== "loading"
                Layout.fillWidth: true
                spacing: sheet.compact ? 8 : 14

                Item {
                    id: picture
                    readonly property var hero: presenter.hero
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: sheet.pictureSize
                    implicitHeight: sheet.pictureSize
                    Accessible.ignored: true

                    RacerProfileAvatar {
                        visible: picture.hero.racer === true
                        anchors.fill: parent
                        size: sheet.pictureSize
                        avatarID: picture.hero.avatarID ?? ""
                        frame: picture.hero.frame
                        badge: picture.hero.badge
                        helmet: picture.hero.helmet
                        outfit: picture.hero.outfit
                        theme: presenter.theme
                    }
                    Rectangle {
                        visible: picture.hero.racer !== true
                        anchors.fill: parent
                        radius: width / 2
                        color: RacerPalette.card
                        RacerSymbol {
                            anchors.centerIn: parent
                            name: picture.hero.symbol ?? ""
                            pointSize: Math.round(sheet.pictureSize * 0.42)
                            color: RacerPalette.gold
                        }
                    }
                    // The relation's badge, at the bottom-trailing corner.
                    Rectangle {
                        visible: (picture.hero.badgeSymbol ?? "") !== ""
                        width: sheet.badgeSize
                        height: sheet.badgeSize
                        radius: width / 2
                        x: parent.width - width + 4
                        y: parent.height - height + 4
                        color: RacerPalette.gold
                        border.color: RacerPalette.night
                        border.width: 3
                        RacerSymbol {
                            anchors.centerIn: parent
                            name: picture.hero.badgeSymbol ?? ""
                            pointSize: Math.round(sheet.badgeSize * 0.47)
                            color: RacerPalette.night
                        }
                    }
                    // The corner symbol of a racer without a badge.
                    Item {
                        visible: (picture.hero.cornerSymbol ?? "") !== ""
                        width: sheet.badgeSize
                        height: sheet.badgeSize
                        x: parent.width - width + 6
                        y: parent.height - height + 6
                        Rectangle {
                            anchors.fill: parent
                            anchors.margins: 2
                            radius: width / 2
                            color: RacerPalette.night
                        }
                        RacerSymbol {
                            anchors.centerIn: parent
                            name: picture.hero.cornerSymbol ?? ""
                            pointSize: Math.round(sheet.badgeSize * 0.83)
                            color: RacerPalette.gold
                        }
                    }
                }
                Text {
                    objectName: "receive.title"
                    Layout.fillWidth: true
                    text: presenter.headline
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.family: "Quicksand"
                    font.weight: Font.Bold
                    font.pixelSize: sheet.largeTitleSize
                    color: RacerPalette.cream
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    objectName: "receive.intro"
                    Layout.fillWidth: true
                    text: presenter.sentence
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.family: "Quicksand"
                    font.weight: Font.DemiBold
                    font.pixelSize: sheet.bodySize
                    color: RacerPalette.mist
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            // The save cards: one grid whose column count switches, so the cards stay the same
            // items whether they stand side by side or stacked.
            GridLayout {
                objectName: "receive.cards"
                visible: presenter.cards.length > 0
                Layout.fillWidth: true
                columns: presenter.stacked ? 1 : 2
                columnSpacing: 14
                rowSpacing: 14
                Repeater {
                    model: presenter.cards
                    delegate: Rectangle {
                        id: card
                        required property var modelData
                        objectName: modelData.identifier
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        implicitHeight: cardColumn.implicitHeight + 36
                        radius: 18
                        color: RacerPalette.card
                        border.color: modelData.newer ? RacerPalette.gold : RacerPalette.edge
                        border.width: modelData.newer ? 2 : 1
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.title + (modelData.newer ? ", Newer" : "") + ", "
                                         + modelData.tiles.map(tile => tile.value + " " + tile.word).join(", ")
                                         + ", " + modelData.lastPlayed

                        ColumnLayout {
                            id: cardColumn
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.top: parent.top
                            anchors.margins: 18
                            spacing: 14
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 8
                                Text {
                                    textFormat: Text.PlainText
                                    Layout.fillWidth: true
                                    text: card.modelData.title
                                    elide: Text.ElideRight
                                    font.family: "Quicksand"
                                    font.weight: Font.Bold
                                    font.pixelSize: sheet.headlineSize
                                    color: card.modelData.newer ? RacerPalette.gold : RacerPalette.mist
                                    Accessible.ignored: true
                                }
                                Rectangle {
                                    visible: card.modelData.newer
                                    implicitWidth: newerLabel.implicitWidth + 20
                                    implicitHeight: newerLabel.implicitHeight + 8
                                    radius: height / 2
                                    color: RacerPalette.gold
                                    Text {
                                        textFormat: Text.PlainText
                                        id: newerLabel
                                        anchors.centerIn: parent
                                        text: qsTr("Newer")
                                        font.family: "Quicksand"
                                        font.weight: Font.Bold
                                        font.pixelSize: sheet.captionSize
                                        color: RacerPalette.night
                                        Accessible.ignored: true
                                    }
                                }
                            }
                            // The tiles share the row equally while each fits its share; one
                            // that holds more (a long coin amount) keeps its own width and the
                            // others share the rest. Short of room, a tile narrows only as far
                            // as its value and word can shrink, so neither runs into the next.
                            // A plain row rather than a layout: the widths follow the row's own
                            // width, and a layout misses widths that change while it lays out.
                            Row {
                                id: tiles
                                Layout.fillWidth: true
                                spacing: 8
                                // Each binding names its fonts, so the widths follow the text size.
                                readonly property var needs: {
                                    valueFull.font, wordFull.font
                                    return widths(valueFull, wordFull)
                                }
                                readonly property var floors: {
                                    valueFloor.font, wordFloor.font
                                    return widths(valueFloor, wordFloor)
                                }
                                readonly property var shares:
                                    RacerKit.rowShares(width - spacing * Math.max(0, needs.length - 1), needs, floors)
                                // A tile's width: its icon and value, or its word, whichever is wider.
                                function widths(value, word) {
                                    return card.modelData.tiles.map(tile => Math.ceil(Math.max(
                                        26 + value.advanceWidth(tile.value), word.advanceWidth(tile.word))) + 1)
                                }
                                FontMetrics {
                                    id: valueFull
                                    font.family: "Quicksand"
                                    font.weight: Font.Bold
                                    font.pixelSize: sheet.title3Size
                                }
                                FontMetrics {
                                    id: valueFloor
                                    font.family: "Quicksand"
                                    font.weight: Font.Bold
                                    font.pixelSize: sheet.valueFloorSize
                                }
                                FontMetrics {
                                    id: wordFull
                                    font.family: "Quicksand"
                                    font.weight: Font.DemiBold
                                    font.pixelSize: sheet.captionSize
                                }
                                FontMetrics {
                                    id: wordFloor
                                    font.family: "Quicksand"
                                    font.weight: Font.DemiBold
                                    font.pixelSize: sheet.wordFloorSize
                                }
                                Repeater {
                                    model: card.modelData.tiles
                                    delegate: ColumnLayout {
                                        id: tile
                                        required property var modelData
                                        required property int index
                                        width: tiles.shares[index] ?? 0
                                        spacing: 2
                                        RowLayout {
                                            Layout.fillWidth: true
                                            spacing: 6
                                            Item {
                                                implicitWidth: 20
                                                implicitHeight: 20
                                                RacerCoin {
                                                    visible: tile.modelData.icon === "coin"
                                                    anchors.fill: parent
                                                    size: 20
                                                }
                                                RacerSymbol {
                                                    visible: tile.modelData.icon !== "coin"
                                                    anchors.centerIn: parent
                                                    name: tile.modelData.icon === "coin" ? "" : tile.modelData.icon
                                                    pointSize: 18
                                                    color: RacerPalette.gold
                                                }
                                            }
                                            Text {
                                                Layout.fillWidth: true
                                                Layout.preferredHeight: sheet.title3Size * 1.3
                                                verticalAlignment: Text.AlignVCenter
                                                text: tile.modelData.value
                                                textFormat: Text.PlainText
                                                fontSizeMode: Text.HorizontalFit
                                                minimumPixelSize: sheet.valueFloorSize
                                                font.family: "Quicksand"
                                                font.weight: Font.Bold
                                                font.pixelSize: sheet.title3Size
                                                color: RacerPalette.cream
                                                Accessible.ignored: true
                                            }
                                        }
                                        Text {
                                            Layout.fillWidth: true
                                            text: tile.modelData.word
                                            textFormat: Text.PlainText
                                            fontSizeMode: Text.HorizontalFit
                                            minimumPixelSize: sheet.wordFloorSize
                                            elide: Text.ElideRight
                                            font.family: "Quicksand"
                                            font.weight: Font.DemiBold
                                            font.pixelSize: sheet.captionSize
                                            color: RacerPalette.mist
                                            Accessible.ignored: true
                                        }
                                    }
                                }
                            }
                            Text {
                                Layout.fillWidth: true
                                text: card.modelData.lastPlayed
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.family: "Quicksand"
                                font.weight: Font.DemiBold
                                font.pixelSize: sheet.calloutSize
                                color: RacerPalette.mist
                                Accessible.ignored: true
                            }
                        }
                    }
                }
            }

            RowLayout {
                objectName: "receive.backupNote"
                visible: presenter.showsBackupNote
                Layout.fillWidth: true
                spacing: 8
                Accessible.role: Accessible.StaticText
                Accessible.name: presenter.backupNote
                RacerSymbol {
                    Layout.alignment: Qt.AlignTop
                    name: "clock.arrow.circlepath"
                    pointSize: sheet.calloutSize
                    color: RacerPalette.mist
                    Accessible.ignored: true
                }
                Text {
                    Layout.fillWidth: true
                    text: presenter.backupNote
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: "Quicksand"
                    font.weight: Font.DemiBold
                    font.pixelSize: sheet.calloutSize
                    color: RacerPalette.mist
                    Accessible.ignored: true
                }
            }

            Rectangle {
                objectName: "receive.note"
                visible: presenter.showsNote
                Layout.fillWidth: true
                implicitHeight: noteRow.implicitHeight + 28
                radius: 14
                color: RacerPalette.raised
                border.color: RacerPalette.gold
                border.width: 1
                Accessible.role: Accessible.StaticText
                Accessible.name: presenter.note
                RowLayout {
                    id: noteRow
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.margins: 14
                    spacing: 8
                    RacerSymbol {
                        Layout.alignment: Qt.AlignTop
                        name: "info.circle.fill"
                        pointSize: sheet.bodySize
                        color: RacerPalette.gold
                        Accessible.ignored: true
                    }
                    Text {
                        objectName: "receive.noteText"
                        Layout.fillWidth: true
                        text: presenter.note
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.family: "Quicksand"
                        font.weight: Font.DemiBold
                        font.pixelSize: sheet.bodySize
                        color: RacerPalette.cream
                        Accessible.ignored: true
                    }
                }
            }
        }
    }

    // The actions, over the bottom edge.
    Rectangle {
        id: actionBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: actions.length > 0 || presenter.showsSeparate ? actionColumn.implicitHeight + 28 : 0
        radius: 18
        readonly property var actions: presenter.actions
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(RacerPalette.night.r, RacerPalette.night.g, RacerPalette.night.b, 0.85) }
            GradientStop { position: 0.5; color: RacerPalette.night }
        }

        ColumnLayout {
            id: actionColumn
            x: (parent.width - width) / 2
            y: 12
            width: Math.min(680, parent.width - 48)
            spacing: 6
            Repeater {
                id: actionRepeater
                model: actionBar.actions
                onItemAdded: Qt.callLater(sheet.takeKeys)
                delegate: RacerActionButton {
                    required property var modelData
                    objectName: modelData.identifier
                    Layout.fillWidth: true
                    text: modelData.title
                    symbol: modelData.symbol
                    primary: true
                    onClicked: sheet.act(modelData.identifier, visualFocus)
                }
            }
            ColumnLayout {
                visible: presenter.showsSeparate
                Layout.fillWidth: true
                spacing: 4
                RacerQuietButton {
                    objectName: "receive.separate"
                    Layout.alignment: Qt.AlignHCenter
                    text: presenter.separateTitle
                    onClicked: sheet.act("receive.separate", visualFocus)
                }
                Text {
                    Layout.fillWidth: true
                    text: presenter.separateNote
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.family: "Quicksand"
                    font.weight: Font.DemiBold
                    font.pixelSize: sheet.footnoteSize
                    color: RacerPalette.mist
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }
}
