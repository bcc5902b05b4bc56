import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import RacerUI

// The practice settings: the operations and the levels the racer may pick, the current one
// marked with a check, the ones holding a saved problem with a bookmark. A tap only reports
// the pick (`choose`); Done reports `close`.
Rectangle {
    id: settings
    required property RacerPracticePresenter presenter
    readonly property color ink: RacerPalette.themeInk(presenter.theme)
    signal choose(string operation, string level)
    signal close()

    implicitWidth: 340
    implicitHeight: column.implicitHeight + 40
    color: RacerPalette.night

    ColumnLayout {
        id: column
        x: 20
        y: 20
        width: settings.width - 40
        spacing: 20

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            RacerText {
                Layout.fillWidth: true
                text: "Practice settings"
                base: 21
                font.weight: Font.ExtraBold
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            T.AbstractButton {
                id: done
                objectName: "practice.settings.done"
                focusPolicy: Qt.NoFocus
                implicitWidth: Math.max(44, doneText.implicitWidth + 8)
                implicitHeight: Math.max(44, doneText.implicitHeight)
                Accessible.role: Accessible.Button
                Accessible.name: "Done"
                onClicked: settings.close()
                contentItem: Item {
                    RacerText {
                        id: doneText
                        anchors.centerIn: parent
                        text: "Done"
                        base: 15
                        font.weight: Font.Bold
                        color: settings.ink
                        opacity: done.pressed ? 0.6 : 1
                        Accessible.ignored: true
                    }
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 10
            RacerText {
                text: "Math"
                base: 13
                font.weight: Font.Bold
                color: RacerPalette.mist
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            GridLayout {
                Layout.fillWidth: true
                columns: 2
                rowSpacing: 8
                columnSpacing: 8
                Repeater {
                    model: settings.presenter.operationChoices
                    delegate: T.AbstractButton {
                        id: operation
                        required property var modelData
                        objectName: modelData.identifier
                        enabled: settings.presenter.settingsEnabled
                        focusPolicy: Qt.NoFocus
                        opacity: enabled ? 1 : 0.45
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        implicitHeight: 54
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.accessibilityLabel
                        Accessible.description: modelData.hint
                        Accessible.checked: modelData.current
                        onClicked: settings.choose(modelData.operation, modelData.level)
                        background: Rectangle {
                            radius: 13
                            color: operation.modelData.current
                                   ? Qt.rgba(settings.ink.r, settings.ink.g, settings.ink.b, 0.12) : RacerPalette.panel
                            border.width: 1
                            border.color: operation.modelData.current
                                          ? Qt.rgba(settings.ink.r, settings.ink.g, settings.ink.b, 0.65)
                                          : Qt.rgba(RacerPalette.panelEdge.r, RacerPalette.panelEdge.g,
                                                    RacerPalette.panelEdge.b, 0.5)
                            RacerSymbol {
                                visible: operation.modelData.badge !== ""
                                anchors.top: parent.top
                                anchors.right: parent.right
                                anchors.margins: 6
                                name: operation.modelData.badge
                                pointSize: 9
                                color: settings.ink
                                Accessible.ignored: true
                            }
                        }
                        contentItem: RowLayout {
                            spacing: 7
                            readonly property color tone: operation.modelData.current ? settings.ink : RacerPalette.cream
                            RacerText {
                                Layout.leftMargin: 12
                                Layout.preferredWidth: 20
                                text: operation.modelData.symbol
                                base: 23
                                maxScale: 1.3
                                font.weight: Font.DemiBold
                                horizontalAlignment: Text.AlignHCenter
                                color: parent.tone
                            }
                            RacerText {
                                Layout.fillWidth: true
                                Layout.rightMargin: 12
                                text: operation.modelData.name
                                base: 15
                                maxScale: 1.3
                                font.weight: Font.Bold
                                color: parent.tone
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: Math.floor(font.pixelSize * 0.75)
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 10
            RacerText {
                text: "Difficulty"
                base: 13
                font.weight: Font.Bold
                color: RacerPalette.mist
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: levels.implicitHeight + 8
                radius: 14
                color: RacerPalette.panel
                RowLayout {
                    id: levels
                    x: 4
                    y: 4
                    width: parent.width - 8
                    spacing: 4
                    Repeater {
                        model: settings.presenter.levelChoices
                        delegate: T.AbstractButton {
                            id: level
                            required property var modelData
                            objectName: modelData.identifier
                            enabled: settings.presenter.settingsEnabled
                            focusPolicy: Qt.NoFocus
                            opacity: enabled ? 1 : 0.45
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            implicitHeight: 44
                            Accessible.role: Accessible.Button
                            Accessible.name: modelData.name
                            Accessible.description: modelData.hint
                            Accessible.checked: modelData.current
                            onClicked: settings.choose(modelData.operation, modelData.level)
                            background: Rectangle {
                                radius: 10
                                color: level.modelData.current ? settings.ink : "transparent"
                                RacerSymbol {
                                    visible: level.modelData.badge !== ""
                                    anchors.top: parent.top
                                    anchors.right: parent.right
                                    anchors.margins: 4
                                    name: level.modelData.badge
                                    pointSize: 8
                                    color: settings.ink
                                    Accessible.ignored: true
                                }
                            }
                            contentItem: RacerText {
                                text: level.modelData.name
                                base: 14
                                maxScale: 1.3
                                font.weight: Font.Bold
                                color: level.modelData.current ? RacerPalette.night : RacerPalette.mist
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: Math.floor(font.pixelSize * 0.75)
                            }
                        }
                    }
                }
            }
        }
    }
}
