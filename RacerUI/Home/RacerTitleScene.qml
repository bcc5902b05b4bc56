import QtQuick
import QtQuick.Layouts
import RacerUI

// Stands in for the drawn title scene until that subsystem exists: a band of the edition colours.
Rectangle {
    id: scene
    property string theme: "street"
    property string sceneStyle: "clear"
    property bool showsRival: false
    property real fixedHeight: -1
    implicitHeight: fixedHeight > 0 ? fixedHeight : 120
    Accessible.ignored: true
    gradient: Gradient {
        GradientStop { position: 0; color: RacerPalette.raised }
        GradientStop { position: 1; color: Qt.darker(RacerPalette.themeInk(scene.theme), 1.6) }
    }
}
