import QtQuick
import QtQuick.Layouts
import RacerUI

// The title scene above the hero heading on card blue, clipped to a rounded rectangle.
Rectangle {
    id: card
    property string theme: "street"
    property string sceneStyle: "clear"
    property bool showsRival: false
    property string eyebrow: ""
    property string title: ""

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
        }
        RacerHeroHeading {
            Layout.fillWidth: true
            Layout.margins: 20
            eyebrow: card.eyebrow
            title: card.title
            theme: card.theme
        }
    }
}
