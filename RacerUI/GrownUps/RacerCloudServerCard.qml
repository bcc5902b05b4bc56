import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import RacerUI

// The "Sync server" card: the heading and intro, the status line, the address, user name and
// password fields with "Connect" while no server is saved, the refusal of the last check, and
// "Forget this server" with its question once one is. The model decides every text and state.
RacerCard {
    id: card
    property alias area: server.area

    readonly property real title2Size: RacerKit.textStyleSize("title2", RacerEnvironment.textScale)
    readonly property real calloutSize: RacerKit.textStyleSize("callout", RacerEnvironment.textScale)
    readonly property real bodySize: RacerKit.textStyleSize("body", RacerEnvironment.textScale)

    CloudServerCardModel { id: server }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        RacerHeadingSymbol { heading: serverHeading; name: "icloud.fill" }
        Text {
            id: serverHeading
            objectName: "settings.syncServer"
            Layout.fillWidth: true
            text: server.heading
            wrapMode: Text.WordWrap
            font.family: "Quicksand"
            font.weight: Font.Bold
            font.pixelSize: card.title2Size
            color: RacerPalette.cream
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }
    RacerText {
        Layout.fillWidth: true
        text: server.intro
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        objectName: "settings.syncServer.status"
        Layout.fillWidth: true
        text: server.statusText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: "Quicksand"
        font.weight: Font.Bold
        font.pixelSize: card.bodySize
        color: RacerPalette.cream
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    component Field: ColumnLayout {
        id: field
        property string label: ""
        property string identifier: ""
        property alias text: input.text
        property alias placeholderText: input.placeholderText
        property alias echoMode: input.echoMode
        signal edited(string text)
        function clear() { input.clear() }
        Layout.fillWidth: true
        spacing: 4
        Text {
            Layout.fillWidth: true
            text: field.label
            wrapMode: Text.WordWrap
            font.family: "Quicksand"
            font.weight: Font.DemiBold
            font.pixelSize: card.calloutSize
            color: RacerPalette.mist
            Accessible.ignored: true
        }
        TextField {
            id: input
            objectName: field.identifier
            Layout.fillWidth: true
            enabled: !server.busy
            font.family: "Quicksand"
            font.pixelSize: 18
            color: RacerPalette.night
            selectedTextColor: RacerPalette.night
            placeholderTextColor: RacerPalette.edge
            passwordCharacter: "\u2022"
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            background: Rectangle {
                radius: 10
                color: RacerPalette.cream
                border.width: input.activeFocus ? 3 : 0
                border.color: RacerPalette.goldLight
            }
            Accessible.name: field.label
            onTextEdited: field.edited(text)
            onAccepted: server.connectServer()
        }
    }

    Field {
        visible: server.showsFields
        label: server.addressLabel
        identifier: "settings.syncServer.address"
        placeholderText: server.addressHint
        text: server.address
        onEdited: text => server.address = text
    }
    Field {
        visible: server.showsFields
        label: server.userLabel
        identifier: "settings.syncServer.user"
        text: server.user
        onEdited: text => server.user = text
    }
    Field {
        id: passwordField
        visible: server.showsFields
        label: server.passwordLabel
        identifier: "settings.syncServer.password"
        echoMode: TextInput.Password
        onEdited: text => server.password = text
        // The model clears its copy once the password is kept; the field follows.
        Connections {
            target: server
            function onFieldsChanged() {
                if (server.password === "" && passwordField.text !== "") passwordField.clear()
            }
        }
    }
    Text {
        objectName: "settings.syncServer.refusal"
        visible: text !== ""
        Layout.fillWidth: true
        text: server.refusalText
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.family: "Quicksand"
        font.weight: Font.Bold
        font.pixelSize: card.calloutSize
        color: RacerPalette.gold
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
    }
    RacerActionButton {
        objectName: "settings.syncServer.connect"
        visible: server.showsFields
        Layout.fillWidth: false
        text: server.connectText
        primary: true
        enabled: server.connectEnabled
        onClicked: server.connectServer()
    }
    RacerActionButton {
        objectName: "settings.syncServer.forget"
        visible: server.showsForget
        Layout.fillWidth: false
        text: server.forgetText
        primary: false
        onCard: true
        enabled: server.forgetEnabled
        onClicked: server.askForget()
    }

    RacerAdultQuestion {
        objectName: "settings.syncServer.forgetQuestion"
        open: server.confirmForget
        title: server.forgetTitle
        message: server.forgetMessage
        actionText: server.forgetText
        actionID: "settings.syncServer.confirmForget"
        cancelID: "settings.syncServer.cancelForget"
        onConfirmed: server.forget()
        onCancelled: server.cancelForget()
    }
}
