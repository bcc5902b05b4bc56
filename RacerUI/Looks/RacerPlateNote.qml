import QtQuick
import QtQuick.Layouts
import RacerUI

// What the name plate shows: the racer's name as the plate writes it, or that a grown-up
// turned it off on this device.
RowLayout {
    id: plateNote
    // The looks model.
    property var model: null

    objectName: "customize.plate.note"
    spacing: 8
    Accessible.role: Accessible.StaticText
    Accessible.name: notePresenter.text

    RacerPlateNotePresenter {
        id: notePresenter
        model: plateNote.model
    }
    RacerSymbol {
        Layout.alignment: Qt.AlignTop
        name: notePresenter.symbol
        pointSize: noteText.font.pixelSize
        color: RacerPalette.mist
        Accessible.ignored: true
    }
    RacerText {
        id: noteText
        Layout.fillWidth: true
        text: notePresenter.text
        textFormat: Text.PlainText
        base: 15
        font.weight: Font.Bold
        color: RacerPalette.mist
        wrapMode: Text.WordWrap
        Accessible.ignored: true
    }
}
