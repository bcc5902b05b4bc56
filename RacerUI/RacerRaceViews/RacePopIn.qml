import QtQuick

// Shows its content again each time `key` changes: a fade, and under full motion a scale
// from `fromScale` up to 1, so a new lead, banner or number replaces the previous one.
Item {
    id: pop
    property var key
    property real fromScale: 0.85
    property bool reducedMotion: false
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
        transformOrigin: Item.Center
    }
    onKeyChanged: entrance.restart()
    ParallelAnimation {
        id: entrance
        NumberAnimation { target: holder; property: "opacity"; from: 0; to: 1; duration: 200; easing.type: Easing.InOutQuad }
        NumberAnimation {
            target: holder; property: "scale"; from: pop.reducedMotion ? 1 : pop.fromScale; to: 1
            duration: pop.reducedMotion ? 1 : 350; easing.type: Easing.OutBack
        }
    }
}
