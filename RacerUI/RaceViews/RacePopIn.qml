import QtQuick

// Shows its content again each time `key` takes a new value: a fade, and under full motion a
// scale from `fromScale` up to 1, so a new lead, banner or number replaces the previous one.
// The key's binding is re-evaluated at every progress update of the race (its presenter has one
// change signal), so a key equal to the one shown starts nothing.
Item {
    id: pop
    property var key
    property var shownKey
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
    onKeyChanged: {
        if (key === shownKey) return
        shownKey = key
        entrance.restart()
    }
    ParallelAnimation {
        id: entrance
        objectName: "popIn.entrance"
        NumberAnimation { target: holder; property: "opacity"; from: 0; to: 1; duration: 200; easing.type: Easing.InOutQuad }
        NumberAnimation {
            target: holder; property: "scale"; from: pop.reducedMotion ? 1 : pop.fromScale; to: 1
            duration: pop.reducedMotion ? 1 : 350; easing.type: Easing.OutBack
        }
    }
}
