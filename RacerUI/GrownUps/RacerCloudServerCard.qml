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

    // The keys stay in the card while its controls come and go: the fields and "Connect" go once
    // the server is kept, "Forget this server" goes once it is forgotten, and Qt leaves the focus
    // on none of the card's controls then. Once the card has settled after a change, the keys go
    // back to the control they were on when it is on show and usable again (after a refusal),
    // else on to the first of the card's controls on show: the address once the server is
    // forgotten, "Forget this server" once it is kept. Only while the keys were last in the card
    // (typing in a field, or a control showing the ring) and are nowhere now.
    RacerCardKeys {
        id: keys
        card: card
        controls: [addressField.input, userField.input, passwordField.input, connectButton, forgetButton]
        onward: [addressField.input, connectButton, forgetButton]
        returnsToReached: true
    }
    Connections {
        target: server
        function onChanged() { keys.settle() }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        RacerHeadingSymbol { heading: serverHeading; name: "icloud.fill" }
        Text {
            textFormat: Text.PlainText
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
        readonly property alias input: input
        signal edited(string text)
        function clear() { input.clear() }
        Layout.fillWidth: true
        spacing: 4
        Text {
            textFormat: Text.PlainText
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
            onActiveFocusChanged: keys.reach(input)
        }
    }

    Field {
        id: addressField
        visible: server.showsFields
        label: server.addressLabel
        identifier: "settings.syncServer.address"
        placeholderText: server.addressHint
        text: server.address
        onEdited: text => server.address = text
    }
    Field {
        id: userField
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
        id: connectButton
        objectName: "settings.syncServer.connect"
        visible: server.showsFields
        Layout.fillWidth: false
        text: server.connectText
        primary: true
        enabled: server.connectEnabled
        onClicked: server.connectServer()
        onVisualFocusChanged: keys.reach(connectButton)
    }
    RacerActionButton {
        id: forgetButton
        objectName: "settings.syncServer.forget"
        visible: server.showsForget
        Layout.fillWidth: false
        text: server.forgetText
        primary: false
        onCard: true
        enabled: server.forgetEnabled
        onClicked: server.askForget()
        onVisualFocusChanged: keys.reach(forgetButton)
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
