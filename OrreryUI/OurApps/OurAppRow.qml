import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrreryUI

// One card of the Our Apps grid: the icon tile, the name and platforms (beside the tile, or
// below it at the accessibility text sizes), the "This app" badge, the description and one
// button per way of getting the app, the buttons at the bottom of a card that its row makes
// taller. It draws its own frosted background washed from the top with the icon's glow.
// Redacted (the placeholder grid), its texts are grey bars of their size.
Item {
    id: card

    // A card map of the screen's presenter: id, identifier, name, description, platformLine,
    // platformLabel, iconURL, isThisApp, actions.
    property var app: ({})
    property bool redacted: false
    property color tint: palette.highlight
    property color tintText: "#ffffff"
    property color primaryText: OrreryUIEnvironment.darkScheme ? "#ffffff" : "#000000"
    property color secondaryText: Qt.rgba(primaryText.r, primaryText.g, primaryText.b, 0.6)
    property string badgeText: "This app"
    readonly property alias presenter: presenter
    readonly property var actions: app.actions || []
    signal performed(string destination)

    objectName: app.identifier || ""
    implicitWidth: 320
    implicitHeight: column.implicitHeight + 2 * 18

    OurAppCardPresenter {
        id: presenter
        iconURL: card.app.iconURL || ""
        name: card.app.name || ""
        redacted: card.redacted
    }

    OurAppCardBackground {
        anchors.fill: parent
        iconURL: card.app.iconURL || ""
        hasGlow: presenter.hasGlow
        iconArrived: presenter.iconArrived
        tint: card.tint
        primaryText: card.primaryText
        look: presenter.background
    }

    ColumnLayout {
        id: column
        x: 18
        y: 18
        width: card.width - 36
        height: card.height - 36
        spacing: 14

        // --- The header ------------------------------------------------------------------------
        GridLayout {
            id: header
            Layout.fillWidth: true
            Layout.maximumWidth: column.width
            // Beside the tile, the titles take the room between it and the badge, which sits at
            // the top trailing corner, or below the titles when the name would not fit its lines
            // beside it; stacked, each is a row of its own.
            readonly property bool stacked: presenter.stackedHeader
            readonly property bool badgeBelow: presenter.badgeBelowTitles
            columns: stacked ? 1 : (badgeBelow ? 2 : 3)
            columnSpacing: 14
            rowSpacing: 10

            OurAppIcon {
                id: appIcon
                Layout.row: 0
                Layout.column: 0
                Layout.alignment: Qt.AlignTop | Qt.AlignLeft
                presenter: presenter
                primaryText: card.primaryText
            }
            ColumnLayout {
                id: titles
                Layout.row: header.stacked ? 1 : 0
                Layout.column: header.stacked ? 0 : 1
                Layout.fillWidth: true
                Layout.minimumHeight: presenter.stackedHeader ? 0 : 60
                Layout.alignment: Qt.AlignVCenter | Qt.AlignLeft
                spacing: 4
                Accessible.role: Accessible.StaticText
                Accessible.name: card.redacted ? "" : [card.app.name, card.app.platformLabel].filter(t => !!t).join(", ")
                Accessible.ignored: card.redacted

                RedactableLabel {
                    id: name
                    objectName: "ourApps.name"
                    Layout.fillWidth: true
                    text: card.app.name || ""
                    font: Qt.font({family: OrreryUIEnvironment.font("title3").family,
                                   pixelSize: OrreryUIEnvironment.pixelSize("title3"), weight: Font.DemiBold})
                    maximumLineCount: presenter.nameMaximumLines
                    color: card.primaryText
                }
                RedactableLabel {
                    objectName: "ourApps.platforms"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: card.app.platformLine || ""
                    font: OrreryUIEnvironment.font("subheadline")
                    color: card.secondaryText
                }
            }
            Label {
                textFormat: Text.PlainText
                id: badge
                objectName: "ourApps.thisApp"
                visible: card.app.isThisApp === true
                Layout.row: header.stacked ? 2 : (header.badgeBelow ? 1 : 0)
                Layout.column: header.stacked ? 0 : (header.badgeBelow ? 1 : 2)
                Layout.alignment: Qt.AlignTop | Qt.AlignLeft
                text: card.badgeText
                color: card.tint
                font: Qt.font({family: OrreryUIEnvironment.font("caption").family,
                               pixelSize: OrreryUIEnvironment.pixelSize("caption"), weight: Font.DemiBold})
                leftPadding: 8
                rightPadding: 8
                topPadding: 3
                bottomPadding: 3
                background: Rectangle {
                    radius: height / 2
                    color: Qt.rgba(card.tint.r, card.tint.g, card.tint.b, 0.15)
                }
                Accessible.name: text
            }
        }

        // The name as it would wrap in the room the badge leaves beside it, never drawn: the
        // lines it takes there choose the badge's place.
        Text {
            visible: false
            width: Math.max(1, column.width - appIcon.implicitWidth - 2 * header.columnSpacing - badge.implicitWidth)
            text: name.text
            font: name.font
            textFormat: Text.PlainText
            wrapMode: name.wrapMode
            onLineCountChanged: presenter.nameLinesBesideBadge = lineCount
            Component.onCompleted: presenter.nameLinesBesideBadge = lineCount
        }

        // --- The description ---------------------------------------------------------------------
        RedactableLabel {
            objectName: "ourApps.description"
            Layout.fillWidth: true
            Layout.maximumWidth: column.width
            visible: text !== ""
            text: card.app.description || ""
            wrapMode: Text.Wrap
            lineHeightMode: Text.FixedHeight
            lineHeight: font.pixelSize * 1.2 + 2
            font: OrreryUIEnvironment.font("body")
            color: card.secondaryText
        }

        // --- The buttons, pushed to the bottom ----------------------------------------------------
        Item {
            visible: card.actions.length > 0
            Layout.fillHeight: true
            Layout.minimumHeight: 2
        }
        GridLayout {
            id: buttons
            // Raised by each button as it comes and as its natural width changes, so the
            // arrangement is chosen again (a card made over several frames gets its buttons late).
            property int measured: 0
            readonly property var widths: {
                measured
                const list = []
                for (let i = 0; i < repeater.count; ++i) {
                    const button = repeater.itemAt(i)
                    list.push(button ? button.implicitWidth : 0)
                }
                return list
            }
            readonly property string arrangement: presenter.arrangement(widths, column.width)
            readonly property int count: card.actions.length

            objectName: "ourApps.actions"
            visible: count > 0
            Layout.fillWidth: true
            Layout.maximumWidth: column.width
            columns: arrangement === "row" ? Math.max(1, count) : (arrangement === "firstAboveRow" ? count - 1 : 1)
            columnSpacing: 10
            rowSpacing: 10

            Repeater {
                id: repeater
                model: card.actions
                delegate: OurAppButton {
                    required property var modelData
                    required property int index
                    objectName: modelData.identifier
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.columnSpan: index === 0 && buttons.arrangement === "firstAboveRow" ? buttons.columns : 1
                    text: modelData.title
                    prominent: modelData.prominent
                    tint: card.tint
                    tintText: card.tintText
                    redacted: card.redacted
                    Accessible.description: modelData.hint
                    onClicked: card.performed(modelData.destination)
                    onImplicitWidthChanged: buttons.measured++
                    Component.onCompleted: buttons.measured++
                }
            }
        }
    }

    // A text that becomes a grey bar of its size while the card is redacted. The catalogue's
    // words are shown as written: markup in them is never styled, nor a picture in it fetched.
    component RedactableLabel: Label {
        id: label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        wrapMode: Text.Wrap
        Accessible.name: text
        Accessible.ignored: card.redacted
        opacity: 1
        Binding on color {
            when: card.redacted
            value: "transparent"
        }
        // One bar per line, the last one as long as its text.
        Repeater {
            model: card.redacted ? label.lineCount : 0
            delegate: Rectangle {
                required property int index
                readonly property real line: label.contentHeight / Math.max(1, label.lineCount)
                x: 0
                y: index * line + line * 0.15
                width: index === label.lineCount - 1 && label.lineCount > 1 ? label.width * 0.6
                                                                            : Math.min(label.width, label.contentWidth)
                height: line * 0.7
                radius: 4
                color: Qt.rgba(card.primaryText.r, card.primaryText.g, card.primaryText.b, 0.18)
            }
        }
    }
}
