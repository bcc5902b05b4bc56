import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import RacerUI

// The sheet in which the child picks what stands for the racer: one of the drawn racers or one
// of the plain symbols. A press saves the choice at once and closes the sheet, unless the save
// failed: then its sentence shows at the end. "Done" and Escape only close it.
Item {
    id: picker
    property QtObject model: null   // the shell model
    property var done: function() {}
    readonly property color ink: RacerPalette.themeInk(presenter.theme)

    objectName: "symbol.picker"

    // Saves a choice and closes unless it failed. The cells are rebuilt by the save, so this
    // runs here and not in the pressed cell.
    function choose(avatarID) {
        if (presenter.pick(avatarID)) done()
    }

    RacerSymbolPickerPresenter {
        id: presenter
        model: picker.model ? picker.model.home : null
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth
        // Shown while there is more to see; nothing to scroll shows no bar.
        ScrollBar.vertical.policy: scroll.contentHeight > scroll.availableHeight + 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff

        ColumnLayout {
            width: scroll.availableWidth - 48
            x: 24
            y: 24
            spacing: 20
            RowLayout {
                Layout.fillWidth: true
                RacerText {
                    objectName: "symbol.title"
                    Layout.fillWidth: true
                    text: "Pick your racer"
                    base: 30
                    font.weight: Font.ExtraBold
                    wrapMode: Text.WordWrap
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                RacerQuietButton {
                    objectName: "symbol.done"
                    text: "Done"
                    onClicked: picker.done()
                }
            }
            RacerWrapLayout {
                Layout.fillWidth: true
                spacing: 14
                Repeater {
                    model: presenter.racers
                    delegate: cell
                }
            }
            RacerText {
                Layout.fillWidth: true
                text: "Or pick a symbol"
                base: 19
                font.weight: Font.ExtraBold
                color: RacerPalette.mist
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            RacerWrapLayout {
                Layout.fillWidth: true
                spacing: 14
                Repeater {
                    model: presenter.symbols
                    delegate: cell
                }
            }
            RacerText {
                Layout.fillWidth: true
                text: "A grown-up can change your name on the Grown-ups page."
                base: 15
                font.weight: Font.DemiBold
                color: RacerPalette.mist
                wrapMode: Text.WordWrap
            }
            RacerText {
                objectName: "symbol.error"
                visible: presenter.error !== ""
                Layout.fillWidth: true
                text: presenter.error
                wrapMode: Text.WordWrap
            }
            Item { implicitHeight: 4 }
        }
    }

    Component {
        id: cell
        T.AbstractButton {
            id: button
            required property var modelData
            objectName: modelData.identifier
            width: modelData.width
            implicitWidth: modelData.width
            implicitHeight: column.implicitHeight
            Accessible.role: Accessible.Button
            Accessible.name: modelData.accessibilityLabel
            Accessible.checkable: true
            Accessible.checked: modelData.selected
            onClicked: picker.choose(modelData.id)
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()

            contentItem: Item {}
            Column {
                id: column
                width: button.width
                spacing: 6
                Item {
                    width: 80
                    height: 80
                    anchors.horizontalCenter: parent.horizontalCenter
                    Rectangle {
                        anchors.fill: parent
                        radius: 40
                        color: button.modelData.selected ? picker.ink : RacerPalette.card
                    }
                    RacerAvatarGlyph {
                        visible: button.modelData.hasPicture
                        anchors.centerIn: parent
                        avatarID: button.modelData.id
                        size: 80
                        symbolColor: button.modelData.selected ? RacerPalette.night : picker.ink
                    }
                    RacerSymbol {
                        visible: !button.modelData.hasPicture
                        anchors.centerIn: parent
                        name: RacerKit.avatarSymbol(button.modelData.id)
                        pointSize: 34
                        color: button.modelData.selected ? RacerPalette.night : picker.ink
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 40
                        color: "transparent"
                        border.width: button.modelData.borderWidth
                        border.color: button.modelData.selected ? picker.ink : RacerPalette.edge
                    }
                    Rectangle {
                        visible: button.modelData.selected
                        width: 24
                        height: 24
                        radius: 12
                        x: 80 - width + 2
                        y: 80 - height + 2
                        color: RacerPalette.cream
                        RacerSymbol {
                            anchors.centerIn: parent
                            name: "checkmark"
                            pointSize: 13
                            color: RacerPalette.night
                        }
                    }
                }
                RacerText {
                    visible: button.modelData.hasPicture
                    width: button.width
                    horizontalAlignment: Text.AlignHCenter
                    text: button.modelData.name
                    base: 15
                    maxScale: 1.25
                    font.weight: Font.ExtraBold
                    color: button.modelData.selected ? picker.ink : RacerPalette.cream
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
            }
            RacerFocusRing { target: button; cornerRadius: 20 }
        }
    }
}
