import QtQuick
import QtQuick.Layouts
import RacerUI

// Stands in for the sticker book until that subsystem exists: its title only.
ColumnLayout {
    objectName: "stickers.standIn"
    RacerScreenHeading { Layout.fillWidth: true; title: "Stickers" }
}
