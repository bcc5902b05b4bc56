import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import RacerUI

// The practice settings: the operations and the levels the racer may pick, the current one
// marked with a check, the ones holding a saved problem with a bookmark. A tap only reports
// the pick (`choose`); Done reports `close`. Tab walks the choices and Done, each showing the
// focus ring, and Enter or Space picks; a pick made by keys keeps the keyboard on that choice
// when the choices are drawn anew.
Rectangle {
    id: settings
    required property RacerPracticePresenter presenter
    readonly property color ink: RacerPalette.themeInk(presenter.theme)
    // The choice (or Done) the keyboard last rested on. The choices are drawn anew after a
    // pick and rest while the new problem is fetched, and either takes the focus away: the
    // keyboard comes back to that choice once it is there and usable again.
    property string keyed: ""
    signal choose(string operation, string level)
    signal close()

    implicitWidth: 340
    implicitHeight: column.implicitHeight + 40
    color: RacerPalette.night

    // The keyboard to the current operation (Done when the choices are off).
    function focusCurrent(reason) {
        keyed = ""
        for (let i = 0; i < operations.count; ++i) {
            const item = operations.itemAt(i)
            if (item && item.modelData.current && item.enabled) {
                item.forceActiveFocus(reason)
                return
            }
        }
        done.forceActiveFocus(reason)
    }
    function noteKeys(item) {
        if (item.visualFocus) keyed = item.objectName
    }
    function takeBack(item) {
        if (keyed === "" || item.objectName !== keyed || !item.enabled || !visible) return
        if (Window.activeFocusItem === item) {
            // Kept through the rest, but no longer shown as the keyboard's.
            item.focusReason = Qt.TabFocusReason
            return
        }
        for (let focused = Window.activeFocusItem; focused; focused = focused.parent) {
            if (focused === settings) return  // the keyboard is still in place
        }
        item.forceActiveFocus(Qt.TabFocusReason)
    }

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
                focusPolicy: Qt.TabFocus
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onVisualFocusChanged: settings.noteKeys(done)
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
                RacerFocusRing { target: done; cornerRadius: 10 }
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
                    id: operations
                    model: settings.presenter.operationChoices
                    onItemAdded: (index, item) => settings.takeBack(item)
                    delegate: T.AbstractButton {
                        id: operation
                        required property var modelData
                        objectName: modelData.identifier
                        enabled: settings.presenter.settingsEnabled
                        focusPolicy: Qt.TabFocus
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                        opacity: enabled ? 1 : 0.45
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        implicitHeight: 54
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.accessibilityLabel
                        Accessible.description: modelData.hint
                        Accessible.checked: modelData.current
                        onClicked: settings.choose(modelData.operation, modelData.level)
                        onEnabledChanged: settings.takeBack(operation)
                        onVisualFocusChanged: settings.noteKeys(operation)
                        RacerFocusRing { target: operation; cornerRadius: 13 }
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
                        onItemAdded: (index, item) => settings.takeBack(item)
                        delegate: T.AbstractButton {
                            id: level
                            required property var modelData
                            objectName: modelData.identifier
                            enabled: settings.presenter.settingsEnabled
                            focusPolicy: Qt.TabFocus
                            Keys.onReturnPressed: clicked()
                            Keys.onEnterPressed: clicked()
                            opacity: enabled ? 1 : 0.45
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            implicitHeight: 44
                            Accessible.role: Accessible.Button
                            Accessible.name: modelData.name
                            Accessible.description: modelData.hint
                            Accessible.checked: modelData.current
                            onClicked: settings.choose(modelData.operation, modelData.level)
                            onEnabledChanged: settings.takeBack(level)
                            onVisualFocusChanged: settings.noteKeys(level)
                            RacerFocusRing { target: level; cornerRadius: 10 }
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
