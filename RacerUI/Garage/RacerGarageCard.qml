import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import RacerUI

// One vehicle card of the garage's grid: its picture, name, price or ownership badges and
// upgrade pips. The focused card is slate with a thick border in the edition accent; the
// keyboard's focus is the kit's ring, so it shows on the focused card too. One accessibility
// element; a click focuses the vehicle.
T.AbstractButton {
    id: button
    // A card of the screen presenter's list.
    property var card: ({})
    property string theme: "street"
    property color ink: RacerPalette.cream
    property bool reducedMotion: false

    objectName: card.identifier || ""
    focusPolicy: Qt.StrongFocus
    padding: 12
    implicitWidth: 150
    implicitHeight: content.implicitHeight + topPadding + bottomPadding
    Accessible.role: Accessible.Button
    Accessible.name: card.accessibilityLabel || ""
    Accessible.selected: card.focused === true
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: 20
        color: button.card.focused ? RacerPalette.raised : RacerPalette.card
        border.color: button.card.focused ? button.ink : RacerPalette.edge
        border.width: button.card.focused ? 3 : 1
        Behavior on color {
            ColorAnimation { duration: button.reducedMotion ? 200 : 300; easing.type: Easing.InOutQuad }
        }
    }

    RacerFocusRing { target: button; cornerRadius: 20 }

    contentItem: ColumnLayout {
        id: content
        spacing: 8
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 92
            RacerLookVehicleArt {
                id: look
                anchors.fill: parent
                theme: button.theme
                vehicleID: button.card.id || "balanced"
                look: button.card.look
                thumbnail: true
                motion: !button.reducedMotion
                Accessible.ignored: true
            }
        }
        RacerText {
            Layout.fillWidth: true
            text: button.card.name || ""
            base: 20
            font.weight: Font.ExtraBold
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            Accessible.ignored: true
        }
        RacerGarageBadges {
            Layout.fillWidth: true
            badges: button.card.badges || []
            shortBadges: button.card.shortBadges || []
            ink: button.ink
            panel: false
        }
        Item { Layout.fillHeight: true }
        RacerPipStrip {
            Layout.fillWidth: true
            levels: button.card.levels || ({})
            theme: button.theme
            count: button.card.pipCount || 0
            turboFrom: button.card.turboFrom
            turboLocked: button.card.turboLocked === true
        }
    }
}
