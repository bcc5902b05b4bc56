import QtQuick
import QtQuick.Layouts
import RacerUI

// The sync status card: the heading, the overall status (its time kept fresh every 30 seconds),
// "Sync now" and what it does, a row for each racer whose sync state needs saying and the line
// about racers waiting for a newer game. The presenter decides everything; the window binds it
// to the shell's sync side through bindRequested.
RacerCard {
    id: card
    signal bindRequested(var presenter)
    readonly property alias presenter: presenter

    objectName: "sync.statusCard"
    readonly property bool showsSomething: presenter.shown
    visible: showsSomething

    SyncStatusCardPresenter { id: presenter }
    Component.onCompleted: card.bindRequested(presenter)

    // The status's relative time follows the clock while the card shows.
    Timer {
        interval: 30000
        repeat: true
        running: card.visible
        triggeredOnStart: true
        onTriggered: presenter.tick(Date.now())
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        RacerHeadingSymbol { heading: headingText; name: presenter.headingSymbol }
        Text {
            textFormat: Text.PlainText
            id: headingText
            objectName: "sync.title"
            Layout.fillWidth: true
            text: presenter.heading
            wrapMode: Text.WordWrap
            font.family: "Quicksand"
            font.weight: Font.Bold
            font.pixelSize: RacerKit.textStyleSize("title2", RacerEnvironment.textScale)
            color: RacerPalette.cream
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }
    RacerSyncRow {
        line: presenter.statusLine
        rowID: "sync.status"
    }
    RacerGrownUpButton {
        objectName: "sync.now"
        Layout.maximumWidth: card.width - 40
        text: presenter.syncNowText
        symbol: presenter.syncNowSymbol
        enabled: presenter.syncNowEnabled
        onClicked: presenter.syncNow()
    }
    Text {
        textFormat: Text.PlainText
        objectName: "sync.nowDetail"
        Layout.fillWidth: true
        text: presenter.explanation
        wrapMode: Text.WordWrap
        font.family: "Quicksand"
        font.weight: Font.DemiBold
        font.pixelSize: RacerKit.textStyleSize("callout", RacerEnvironment.textScale)
        color: RacerPalette.mist
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Repeater {
        model: presenter.rows
        delegate: ColumnLayout {
            required property var modelData
            Layout.fillWidth: true
            spacing: 16
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: RacerPalette.panelEdge
            }
            RacerSyncRow {
                line: modelData.line
                rowID: modelData.identifier
            }
        }
    }
    Rectangle {
        visible: presenter.showsUpdateLine
        Layout.fillWidth: true
        implicitHeight: 1
        color: RacerPalette.panelEdge
    }
    RacerSyncRow {
        visible: presenter.showsUpdateLine
        line: presenter.updateLine
        rowID: "sync.waitingForUpdate"
    }
}
