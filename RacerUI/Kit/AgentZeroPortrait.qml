import QtQuick
import RacerUI

// Zarov Edur's portrait in a square of `size`: the game's picture of his mood, scaled to fit,
// when it carries one, else his drawing. One accessibility element: an image described by
// his mood.
Item {
    id: portrait
    property string mood: "taunt"   // "taunt", "defeated" or "victory"
    property string theme: "street"
    property real size: 120
    property bool exposed: true

    readonly property var look: RacerKit.agentZeroPortrait(mood)

    implicitWidth: size
    implicitHeight: size
    Accessible.role: exposed ? Accessible.Graphic : Accessible.NoRole
    Accessible.name: exposed ? look.label : ""
    Accessible.ignored: !exposed

    Image {
        visible: portrait.look.imageSource !== ""
        source: portrait.look.imageSource
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        smooth: true
        Accessible.ignored: true
    }
    AgentZeroDrawing {
        visible: portrait.look.imageSource === ""
        anchors.fill: parent
        mood: portrait.look.mood
        theme: portrait.theme
        Accessible.ignored: true
    }
}
