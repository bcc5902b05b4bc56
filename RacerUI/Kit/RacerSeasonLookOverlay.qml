import QtQuick

// Stands in until the collections subsystem draws a race look's atmosphere: draws nothing.
Item {
    property string look: "day"
    property string theme: "street"
    Accessible.ignored: true
}
