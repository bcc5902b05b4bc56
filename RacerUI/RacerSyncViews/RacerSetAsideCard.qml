import QtQuick
import QtQuick.Layouts
import RacerUI

// The set-aside profiles card: the racers kept on this computer for another sync account (or
// made here before any), account by account, each with a Copy that asks first, and the note of
// the last copy. Nothing at all while no account is set aside. The presenter decides
// everything; the window binds it to the shell's sync side and the visit's grant through
// bindRequested.
RacerCard {
    id: card
    signal bindRequested(var presenter)
    readonly property alias presenter: presenter
    readonly property bool showsSomething: presenter.shown

    objectName: "sync.setAsideCard"
    visible: showsSomething

    SetAsideCardPresenter { id: presenter }
    Component.onCompleted: card.bindRequested(presenter)

    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        FontMetrics { id: headingMetrics; font: headingText.font }
        RacerSymbol {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: Math.max(0, (headingMetrics.height - pointSize) / 2)
            name: "person.2.circle"
            pointSize: headingText.font.pixelSize
            color: RacerPalette.cream
            Accessible.ignored: true
        }
        Text {
            textFormat: Text.PlainText
            id: headingText
            objectName: "sync.setAside"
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
        rowID: "sync.setAside.note"
    }
    Repeater {
        model: presenter.accounts
        delegate: ColumnLayout {
            id: account
            required property var modelData
            required property int index
            Layout.fillWidth: true
            spacing: 10
            Text {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: account.modelData.title
                wrapMode: Text.WordWrap
                font.family: "Quicksand"
                font.weight: Font.Bold
                font.pixelSize: RacerKit.textStyleSize("headline", RacerEnvironment.textScale)
                color: RacerPalette.gold
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Repeater {
                model: account.modelData.profiles
                delegate: ColumnLayout {
                    id: profileRow
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    Layout.bottomMargin: 4
                    spacing: 8
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        Item {
                            implicitWidth: 38
                            implicitHeight: 38
                            RacerAvatarGlyph {
                                anchors.centerIn: parent
                                avatarID: profileRow.modelData.avatar
                                size: 36
                                theme: presenter.theme
                                symbolColor: RacerPalette.themeInk(presenter.theme)
                                Accessible.ignored: true
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                objectName: profileRow.modelData.nameIdentifier
                                Layout.fillWidth: true
                                text: profileRow.modelData.name
                                textFormat: Text.PlainText
                                wrapMode: Text.WordWrap
                                font.family: "Quicksand"
                                font.weight: Font.Bold
                                font.pixelSize: RacerKit.textStyleSize("title3", RacerEnvironment.textScale)
                                color: RacerPalette.cream
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                            Text {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: profileRow.modelData.detail
                                wrapMode: Text.WordWrap
                                font.family: "Quicksand"
                                font.weight: Font.DemiBold
                                font.pixelSize: RacerKit.textStyleSize("callout", RacerEnvironment.textScale)
                                color: RacerPalette.mist
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                        }
                    }
                    RacerGrownUpButton {
                        objectName: profileRow.modelData.copyIdentifier
                        Layout.maximumWidth: profileRow.width
                        text: profileRow.modelData.copyText
                        Accessible.name: profileRow.modelData.copyAccessibleName
                        onClicked: presenter.askCopy(account.index, profileRow.index)
                    }
                }
            }
        }
    }

    RacerAdultQuestion {
        objectName: "sync.copyQuestion"
        open: presenter.confirming
        title: presenter.alertTitle
        message: presenter.alertMessage
        actionText: qsTr("Make a copy")
        actionID: "sync.copy.confirm"
        cancelID: "sync.copy.cancel"
        actionFirst: true
        onConfirmed: presenter.confirmCopy()
        onCancelled: presenter.cancelCopy()
    }
}
