import QtQuick

// Stands in until the looks subsystem draws meter skin patterns: draws nothing.
Item {
    property string pattern: ""
}
