import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import RacerUI

// The choices button: the operation and level being practised; it opens the practice
// settings in a popover under it. The popover stays open while the child picks and closes
// with Done, a click outside, Escape or a change of racer. It takes the keyboard while open:
// opened by keys, the current operation shows the focus ring.
T.AbstractButton {
    id: button
    required property RacerPracticePresenter presenter
    readonly property color ink: RacerPalette.themeInk(presenter.theme)

    objectName: "practice.settings"
    enabled: presenter.choicesEnabled
    // Tab reaches it; a click leaves the focus with the typed answer.
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    opacity: enabled ? 1 : 0.45
    leftPadding: 8
    rightPadding: 14
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(46, implicitContentHeight + 8)
    Accessible.role: Accessible.Button
    Accessible.name: "Practice settings"
    Accessible.description: presenter.choicesAccessibilityValue + ". Change the math and difficulty"
    onClicked: presenter.openChoices()

    background: Rectangle {
        radius: 14
        color: Qt.rgba(RacerPalette.card.r, RacerPalette.card.g, RacerPalette.card.b, 0.75)
        border.width: 1
        border.color: Qt.rgba(RacerPalette.edge.r, RacerPalette.edge.g, RacerPalette.edge.b, 0.7)
    }

    contentItem: RowLayout {
        spacing: 10
        Rectangle {
            implicitWidth: 30
            implicitHeight: 30
            radius: 9
            color: Qt.rgba(button.ink.r, button.ink.g, button.ink.b, 0.12)
            RacerText {
                anchors.centerIn: parent
                text: button.presenter.choicesSymbol
                base: 22
                maxScale: 1.3
                font.weight: Font.Bold
                color: button.ink
            }
        }
        RacerText {
            Layout.fillWidth: true
            Layout.maximumWidth: implicitWidth
            text: button.presenter.choicesName
            base: 16
            maxScale: 1.3
            font.weight: Font.Bold
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.floor(font.pixelSize * 0.75)
            elide: Text.ElideRight
        }
        RacerText {
            text: "\u00B7"
            base: 16
            maxScale: 1.3
            color: RacerPalette.mist
        }
        RacerText {
            text: button.presenter.choicesLevel
            base: 16
            maxScale: 1.3
            font.weight: Font.DemiBold
            color: RacerPalette.mist
        }
        RacerSymbol {
            Layout.leftMargin: 4
            name: "chevron.up.chevron.down"
            pointSize: 10
            color: RacerPalette.mist
        }
    }

    RacerFocusRing { target: button; cornerRadius: 14 }

    Popup {
        id: popover
        objectName: "practice.settings.popover"
        y: button.height + 8
        width: Math.min(380, Math.max(300, (button.Window.window ? button.Window.window.width : 400) - 32))
        // The settings sit inside the outline, so the popover's edge shows over the page.
        padding: 1
        modal: false
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        // Follows the presenter; a popover the child dismisses tells the presenter so.
        readonly property bool shows: button.presenter.showsChoices
        // Whether the button was opened from the keyboard.
        property bool byKeys: false
        onShowsChanged: {
            if (shows) {
                byKeys = button.visualFocus
                open()
            } else {
                close()
            }
        }
        onOpened: settingsView.focusCurrent(byKeys ? Qt.TabFocusReason : Qt.PopupFocusReason)
        onClosed: button.presenter.closeChoices()
        background: Rectangle {
            radius: 16
            color: RacerPalette.night
            border.width: 1
            border.color: RacerPalette.edge
        }
        contentItem: RacerPracticeSettings {
            id: settingsView
            presenter: button.presenter
            radius: 16
            onChoose: (operation, level) => button.presenter.choose(operation, level)
            onClose: button.presenter.closeChoices()
        }
    }
}
