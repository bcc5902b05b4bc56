import QtQuick
import QtQuick.Layouts
import RacerUI

// Stands in for the grown-ups area until that subsystem exists: its page list as plain titles.
ColumnLayout {
    id: adult
    property string page: ""
    property string profileID: ""
    property bool showsSupportScreen: false
    signal editIdentity()
    signal chooseSave(string profileID)

    objectName: "adult.standIn"
    spacing: 12
    RacerScreenHeading { Layout.fillWidth: true; title: "Grown-ups"; headingID: "adult.title" }
}
