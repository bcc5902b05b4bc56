import QtQuick
import QtQuick.Layouts
import RacerUI

// The title scene above the hero heading on card blue, clipped to a rounded rectangle. The
// scene takes `sceneHeight` when it is positive, else its own.
Rectangle {
    id: card
    property string theme: "street"
    property string sceneStyle: "clear"
    property bool showsRival: false
    property string eyebrow: ""
    property string title: ""
    property real sceneHeight: -1
    // The card's height without the scene.
    readonly property real headingHeight: heading.implicitHeight + 40

    Layout.fillWidth: true
    implicitHeight: column.implicitHeight
    radius: 24
    color: RacerPalette.card
    clip: true

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 0
        RacerTitleScene {
            Layout.fillWidth: true
            theme: card.theme
            sceneStyle: card.sceneStyle
            showsRival: card.showsRival
            fixedHeight: card.sceneHeight
        }
        RacerHeroHeading {
            id: heading
            Layout.fillWidth: true
            Layout.margins: 20
            eyebrow: card.eyebrow
            title: card.title
            theme: card.theme
        }
    }
}
