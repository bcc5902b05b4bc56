import QtQuick
import QtQuick.Layouts
import RacerUI

// Stands in for the paused screen of a racer whose saves wait for a choice until that subsystem exists: one sentence.
ColumnLayout {
    objectName: "paused.standIn"
    RacerScreenHeading {
        Layout.fillWidth: true
        title: "Needs a grown-up"
        subtitle: "This racer has two saves. Ask a grown-up to choose one."
    }
}
