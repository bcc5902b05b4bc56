import QtQuick
import QtQuick.Layouts
import RacerUI

// The kept backups card: racer by racer, the saves sync kept, each with a Restore that asks
// first, and the note of the last restore. Nothing at all while no racer has a kept backup. The
// presenter decides everything; the window binds it to the shell's sync side and the visit's
// grant through bindRequested.
RacerCard {
    id: card
    signal bindRequested(var presenter)
    readonly property alias presenter: presenter
    readonly property bool showsSomething: presenter.shown

    objectName: "sync.backupsCard"
    visible: showsSomething

    KeptBackupsCardPresenter { id: presenter }
    Component.onCompleted: card.bindRequested(presenter)

    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        FontMetrics { id: headingMetrics; font: headingText.font }
        RacerSymbol {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: Math.max(0, (headingMetrics.height - pointSize) / 2)
            name: "clock.arrow.circlepath"
            pointSize: headingText.font.pixelSize
            color: RacerPalette.cream
            Accessible.ignored: true
        }
        Text {
            textFormat: Text.PlainText
            id: headingText
            objectName: "sync.backups"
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
    Text {
        textFormat: Text.PlainText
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
    RacerSyncNote {
        visible: presenter.showsNote
        line: presenter.note
        rowID: "sync.backups.note"
    }
    Repeater {
        model: presenter.sections
        delegate: ColumnLayout {
            id: section
            required property var modelData
            required property int index
            Layout.fillWidth: true
            spacing: 10
            Text {
                textFormat: Text.PlainText
                objectName: section.modelData.headingIdentifier
                Layout.fillWidth: true
                text: section.modelData.heading
                wrapMode: Text.WordWrap
                font.family: "Quicksand"
                font.weight: Font.Bold
                font.pixelSize: RacerKit.textStyleSize("headline", RacerEnvironment.textScale)
                color: RacerPalette.gold
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                textFormat: Text.PlainText
                visible: text !== ""
                Layout.fillWidth: true
                text: section.modelData.choiceLine
                wrapMode: Text.WordWrap
                font.family: "Quicksand"
                font.weight: Font.DemiBold
                font.pixelSize: RacerKit.textStyleSize("callout", RacerEnvironment.textScale)
                color: RacerPalette.mist
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Repeater {
                model: section.modelData.backups
                delegate: Rectangle {
                    id: backupRow
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    implicitHeight: rowStack.implicitHeight + 24
                    radius: 14
                    color: Qt.rgba(RacerPalette.night.r, RacerPalette.night.g, RacerPalette.night.b, 0.45)
                    ColumnLayout {
                        id: rowStack
                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 6
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 10
                            RacerSymbol {
                                Layout.minimumWidth: 24
                                name: backupRow.modelData.symbol
                                pointSize: fromText.font.pixelSize
                                color: RacerPalette.themeInk(presenter.theme)
                                Accessible.ignored: true
                            }
                            Text {
                                textFormat: Text.PlainText
                                id: fromText
                                Layout.fillWidth: true
                                text: backupRow.modelData.from
                                wrapMode: Text.WordWrap
                                font.family: "Quicksand"
                                font.weight: Font.Bold
                                font.pixelSize: RacerKit.textStyleSize("body", RacerEnvironment.textScale)
                                color: RacerPalette.cream
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                        }
                        Text {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: backupRow.modelData.saved
                            wrapMode: Text.WordWrap
                            font.family: "Quicksand"
                            font.weight: Font.DemiBold
                            font.pixelSize: RacerKit.textStyleSize("callout", RacerEnvironment.textScale)
                            color: RacerPalette.mist
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        Text {
                            textFormat: Text.PlainText
                            objectName: backupRow.modelData.totalsIdentifier
                            Layout.fillWidth: true
                            text: backupRow.modelData.totals
                            wrapMode: Text.WordWrap
                            font.family: "Quicksand"
                            font.weight: Font.DemiBold
                            font.pixelSize: RacerKit.textStyleSize("callout", RacerEnvironment.textScale)
                            color: RacerPalette.cream
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        RacerGrownUpButton {
                            objectName: backupRow.modelData.restoreIdentifier
                            Layout.maximumWidth: rowStack.width
                            text: qsTr("Restore")
                            enabled: backupRow.modelData.restoreEnabled
                            Accessible.name: backupRow.modelData.restoreAccessibleName
                            onClicked: presenter.askRestore(section.index, backupRow.index)
                        }
                    }
                }
            }
        }
    }

    RacerAdultQuestion {
        objectName: "sync.restoreQuestion"
        open: presenter.confirming
        title: presenter.alertTitle
        message: presenter.alertMessage
        actionText: qsTr("Restore")
        actionID: "sync.restore.confirm"
        cancelID: "sync.restore.cancel"
        actionFirst: true
        onConfirmed: presenter.confirmRestore()
        onCancelled: presenter.cancelRestore()
    }
}
