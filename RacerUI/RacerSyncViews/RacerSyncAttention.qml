import QtQuick
import QtQuick.Layouts
import RacerUI

// What needs a grown-up first: the sync notice and the account notice, each with an OK that
// dismisses it, and a gold-edged card for every racer whose saves wait for a choice, whose
// "Compare and choose" asks for the save choice of that racer (`choose`). The presenter decides
// everything; the window binds it to the shell's sync side through bindRequested.
ColumnLayout {
    id: attention
    signal bindRequested(var presenter)
    signal choose(string profileID)
    readonly property alias presenter: presenter

    objectName: "sync.attention"
    Layout.fillWidth: true
    spacing: 20
    // Whether the card has anything to show; it takes no room otherwise.
    readonly property bool showsSomething: presenter.shown && (presenter.showsSyncNotice || presenter.showsAccountNotice
                                                               || presenter.choices.length > 0)
    visible: showsSomething

    SyncAttentionPresenter { id: presenter }
    Component.onCompleted: attention.bindRequested(presenter)

    RacerCard {
        visible: presenter.showsSyncNotice
        RacerSyncRow {
            line: presenter.syncNoticeLine
            rowID: "sync.done"
        }
        RacerGrownUpButton {
            objectName: "sync.done.ok"
            // A save chosen by keys from a racer's card: the notice that replaces the card is
            // where they go on.
            readonly property string takesKeysFrom: "sync.choose."
            text: presenter.okText
            Accessible.name: presenter.okAccessibleName
            onClicked: presenter.dismissSyncNotice()
        }
    }
    RacerCard {
        visible: presenter.showsAccountNotice
        RacerSyncRow {
            line: presenter.accountNoticeLine
            rowID: "sync.notice"
            titleStyle: "title3"
        }
        RacerGrownUpButton {
            objectName: "sync.notice.ok"
            text: presenter.okText
            Accessible.name: presenter.okAccessibleName
            onClicked: presenter.dismissAccountNotice()
        }
    }
    Repeater {
        model: presenter.choices
        delegate: RacerCard {
            id: choiceCard
            required property var modelData
            // The card's gold edge, inside its corners.
            border.width: 1.5
            border.color: Qt.rgba(RacerPalette.gold.r, RacerPalette.gold.g, RacerPalette.gold.b, 0.7)
            RacerSyncRow {
                line: choiceCard.modelData.line
                rowID: choiceCard.modelData.rowIdentifier
                titleStyle: "title3"
            }
            RacerGrownUpButton {
                objectName: choiceCard.modelData.buttonIdentifier
                // Without the notice, another racer's card waiting for a choice.
                readonly property string takesKeysFrom: "sync.choose."
                Layout.maximumWidth: choiceCard.width - 40
                text: presenter.chooseText
                Accessible.name: choiceCard.modelData.buttonAccessibleName
                onClicked: attention.choose(choiceCard.modelData.profileID)
            }
        }
    }
}
