import QtQuick
import QtQuick.Layouts
import RacerUI

// The Progress page: one card per section the presenter gives (heading, labelled values,
// short lines and the explanation, and under the seasons the Turbo sentence). Reads only.
ColumnLayout {
    id: page
    property alias area: progress.area
    spacing: 20

    readonly property real title2Size: RacerKit.textStyleSize("title2", RacerEnvironment.textScale)
    readonly property real calloutSize: RacerKit.textStyleSize("callout", RacerEnvironment.textScale)

    ProgressPresenter { id: progress }

    Repeater {
        model: page.visible ? progress.sections : []
        delegate: RacerCard {
            id: section
            required property var modelData
            objectName: modelData.identifier
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                RacerHeadingSymbol { heading: sectionHeading; name: section.modelData.symbol }
                Text {
                    textFormat: Text.PlainText
                    id: sectionHeading
                    Layout.fillWidth: true
                    text: section.modelData.title
                    wrapMode: Text.WordWrap
                    font.family: "Quicksand"
                    font.weight: Font.Bold
                    font.pixelSize: page.title2Size
                    color: RacerPalette.cream
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
            }
            Repeater {
                model: section.modelData.rows
                delegate: RowLayout {
                    id: row
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 12
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData.label + ": " + modelData.value
                    RacerText {
                        Layout.fillWidth: true
                        text: row.modelData.label
                        wrapMode: Text.WordWrap
                        color: RacerPalette.mist
                        Accessible.ignored: true
                    }
                    RacerText {
                        objectName: row.modelData.identifier
                        Layout.maximumWidth: section.width * 0.5
                        text: row.modelData.value
                        wrapMode: Text.WordWrap
                        horizontalAlignment: Text.AlignRight
                        font.weight: Font.Bold
                        Accessible.ignored: true
                    }
                }
            }
            Repeater {
                model: section.modelData.lines
                delegate: Text {
                    required property string modelData
                    Layout.fillWidth: true
                    text: modelData
                    wrapMode: Text.WordWrap
                    font.family: "Quicksand"
                    font.weight: Font.DemiBold
                    font.pixelSize: page.calloutSize
                    color: RacerPalette.cream
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            Text {
                textFormat: Text.PlainText
                visible: text !== ""
                Layout.fillWidth: true
                text: section.modelData.note
                wrapMode: Text.WordWrap
                font.family: "Quicksand"
                font.weight: Font.DemiBold
                font.pixelSize: page.calloutSize
                color: RacerPalette.mist
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                textFormat: Text.PlainText
                objectName: "settings.turbo"
                visible: text !== ""
                Layout.fillWidth: true
                text: section.modelData.turbo
                wrapMode: Text.WordWrap
                font.family: "Quicksand"
                font.weight: Font.DemiBold
                font.pixelSize: page.calloutSize
                color: RacerPalette.mist
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
