import QtQuick

// Stands in for the savings-goal chip until the garage and its coin shop exist: it takes no
// room and shows nothing.
Item {
    implicitWidth: 0
    implicitHeight: 0
}
