import QtQuick
import QtQuick.Layouts
import RacerUI

// The card a child sees while their racer's saves wait for a grown-up: the computers the racer
// was played on, what happened and whom to ask. Stacked in a compact window, side by side
// otherwise; the presenter decides every text and size.
Rectangle {
    id: card
    property QtObject model: null   // the shell model
    property bool compact: RacerEnvironment.compact
    readonly property var look: presenter.card
    readonly property color ink: RacerPalette.themeInk(look.theme ?? "street")

    objectName: look.identifier ?? "paused.card"
    implicitWidth: content.implicitWidth + 2 * (look.padding ?? 0)
    implicitHeight: content.implicitHeight + 2 * (look.padding ?? 0)
    radius: 22
    color: RacerPalette.panel
    border.width: 1.5
    border.color: Qt.rgba(ink.r, ink.g, ink.b, 0.6)
    Accessible.role: Accessible.Grouping
    Accessible.name: title.text

    RacerPausedPresenter {
        id: presenter
        model: card.model
        compact: card.compact
    }

    GridLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: card.look.padding ?? 0
        columns: card.look.stacked ? 1 : 2
        columnSpacing: card.look.spacing ?? 0
        rowSpacing: card.look.spacing ?? 0

        Row {
            spacing: 6
            Layout.alignment: card.look.stacked ? Qt.AlignLeft | Qt.AlignTop : Qt.AlignVCenter
            Accessible.ignored: true
            Repeater {
                model: card.look.symbols ?? []
                delegate: RacerSymbol {
                    required property var modelData
                    name: modelData.name
                    pointSize: modelData.size
                    color: modelData.joiner ? RacerPalette.mist : card.ink
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                }
            }
        }
        ColumnLayout {
            spacing: 8
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            RacerText {
                id: title
                objectName: card.look.titleIdentifier ?? ""
                Layout.fillWidth: true
                text: card.look.title ?? ""
                base: card.look.titleBase ?? 30
                font.weight: Font.ExtraBold
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            RacerText {
                objectName: card.look.messageIdentifier ?? ""
                Layout.fillWidth: true
                text: card.look.message ?? ""
                base: card.look.messageBase ?? 19
                font.weight: Font.DemiBold
                color: RacerPalette.mist
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
