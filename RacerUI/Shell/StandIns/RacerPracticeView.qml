import QtQuick
import QtQuick.Layouts
import RacerUI

// Stands in for the practice screen until that subsystem exists: the racer'\''s name and a note that practice is on its way.
ColumnLayout {
    property string racerName: ""
    property bool inputEnabled: true
    property bool isShort: false  // "short" is a reserved word in QML
    signal openGrownUps()
    objectName: "practice.standIn"
    RacerScreenHeading {
        Layout.fillWidth: true
        Layout.margins: 28
        title: "Practice"
        subtitle: parent.racerName
    }
    Item { Layout.fillHeight: true }
}
