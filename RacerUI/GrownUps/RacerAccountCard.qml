import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import RacerUI

// The "Account and access" card: the header row with "Sign out" while an account is stored,
// the account's notice with its "OK", the availability line, the running operation, the
// "Sign in" button while signed out, and the sentence for account services that could not
// start; and the sign-out question over the window. A running sign-in shows with "Cancel",
// which ends the browser's wait. The presenter decides every part.
RacerCard {
    id: card
    property alias area: account.area

    readonly property real title2Size: RacerKit.textStyleSize("title2", RacerEnvironment.textScale)
    readonly property real calloutSize: RacerKit.textStyleSize("callout", RacerEnvironment.textScale)
    readonly property real headlineSize: RacerKit.textStyleSize("headline", RacerEnvironment.textScale)

    AccountCardPresenter { id: account }

    // The keys stay in the card while its controls come and go: "Sign in" greys out as the
    // sign-in starts, "Cancel" goes as it ends, "OK" goes with its notice, and Qt leaves the
    // focus on none of the card's controls then. Once the card has settled after a change, the
    // keys go on to the first of its controls on show: "Cancel", "OK", "Sign in", "Sign out".
    // Only while the keys were last in the card (its controls show the ring) and are nowhere now.
    RacerCardKeys {
        id: keys
        card: card
        controls: [busy.item ? busy.item.cancel : null, noticeOK, signIn, signOutButton]
    }
    Connections {
        target: account
        function onChanged() { keys.settle() }
    }

    RowLayout {
        visible: account.showsHeader
        Layout.fillWidth: true
        spacing: 12
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            RacerHeadingSymbol { heading: accountHeading; name: "lock.open.fill" }
            Text {
                textFormat: Text.PlainText
                id: accountHeading
                objectName: "account.title"
                Layout.fillWidth: true
                text: account.title
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.round(card.title2Size * 0.7)
                font.family: "Quicksand"
                font.weight: Font.Bold
                font.pixelSize: card.title2Size
                color: RacerPalette.cream
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
        }
        RacerActionButton {
            id: signOutButton
            objectName: "account.signOut"
            visible: account.showsSignOut
            onVisualFocusChanged: keys.reach(this)
            Layout.fillWidth: false
            Layout.leftMargin: 8
            text: qsTr("Sign out")
            primary: false
            onCard: true
            enabled: account.signOutEnabled
            onClicked: account.askSignOut()
        }
    }

    ColumnLayout {
        objectName: "account.notice"
        visible: account.showsNotice
        Layout.fillWidth: true
        spacing: 8
        Accessible.role: Accessible.Grouping
        Accessible.name: account.noticeTitle
        Text {
            Layout.fillWidth: true
            text: account.noticeTitle
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.family: "Quicksand"
            font.weight: Font.Bold
            font.pixelSize: card.headlineSize
            color: RacerPalette.cream
        }
        Text {
            Layout.fillWidth: true
            text: account.noticeText
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.family: "Quicksand"
            font.weight: Font.DemiBold
            font.pixelSize: card.calloutSize
            color: RacerPalette.cream
        }
        RacerActionButton {
            id: noticeOK
            objectName: "account.noticeOK"
            onVisualFocusChanged: keys.reach(this)
            Layout.fillWidth: false
            text: qsTr("OK")
            primary: false
            onCard: true
            onClicked: account.dismissNotice()
        }
    }

    Text {
        textFormat: Text.PlainText
        objectName: account.availabilityIdentifier
        visible: text !== ""
        Layout.fillWidth: true
        text: account.availabilityText
        wrapMode: Text.WordWrap
        font.family: "Quicksand"
        font.weight: Font.DemiBold
        font.pixelSize: card.calloutSize
        color: Qt.rgba(0.792, 0.812, 0.851, 1)
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    // Made afresh each time an operation starts rather than shown and hidden: a hidden row
    // could keep the arrangement it last made for an empty label, its words then under "Cancel".
    Loader {
        id: busy
        objectName: "account.busy"
        active: account.busyText !== ""
        visible: active
        sourceComponent: RowLayout {
            readonly property Item cancel: cancelSignIn
            spacing: 10
            RowLayout {
                spacing: 10
                Accessible.role: Accessible.ProgressBar
                Accessible.name: account.busyText
                // An hourglass while the operation runs: its end shows as the card changes.
                RacerSymbol {
                    name: "hourglass"
                    pointSize: card.calloutSize
                    color: RacerPalette.cream
                    Accessible.ignored: true
                }
                Text {
                    textFormat: Text.PlainText
                    text: account.busyText
                    font.family: "Quicksand"
                    font.weight: Font.DemiBold
                    font.pixelSize: card.calloutSize
                    color: RacerPalette.cream
                    Accessible.ignored: true
                }
            }
            RacerActionButton {
                id: cancelSignIn
                objectName: "account.cancelSignIn"
                onVisualFocusChanged: keys.reach(this)
                visible: account.showsCancelSignIn
                Layout.fillWidth: false
                Layout.leftMargin: 8
                text: qsTr("Cancel")
                primary: false
                onCard: true
                onClicked: account.cancelSignIn()
            }
        }
    }

    // "Sign in": a white button at most 360 wide and 50 high; the sign-in runs in the browser.
    T.AbstractButton {
        id: signIn
        objectName: "account.signIn"
        visible: account.showsSignIn
        enabled: account.signInEnabled
        Layout.fillWidth: true
        Layout.maximumWidth: 360
        Layout.preferredHeight: 50
        implicitHeight: 50
        implicitWidth: 360
        text: qsTr("Sign in")
        focusPolicy: Qt.StrongFocus
        onVisualFocusChanged: keys.reach(this)
        opacity: enabled ? 1 : 0.45
        Accessible.role: Accessible.Button
        Accessible.name: text
        Keys.onReturnPressed: event => { if (signIn.visualFocus) signIn.clicked(); else event.accepted = false }
        Keys.onEnterPressed: event => { if (signIn.visualFocus) signIn.clicked(); else event.accepted = false }
        onClicked: account.signIn(signIn)
        // Where the keyboard's focus is.
        RacerFocusRing { target: signIn; cornerRadius: 10 }
        background: Rectangle {
            radius: 10
            color: signIn.down ? Qt.darker(RacerPalette.racerCream, 1.08) : RacerPalette.racerCream
        }
        contentItem: Text {
            text: signIn.text
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            font.family: "Quicksand"
            font.weight: Font.Bold
            font.pixelSize: Math.min(card.headlineSize, 22)
            color: RacerPalette.racerDeepNavy
        }
    }

    Text {
        textFormat: Text.PlainText
        objectName: "account.unavailable"
        visible: text !== ""
        Layout.fillWidth: true
        text: account.unavailableText
        wrapMode: Text.WordWrap
        font.family: "Quicksand"
        font.weight: Font.DemiBold
        font.pixelSize: card.calloutSize
        color: RacerPalette.cream
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    RacerAdultQuestion {
        objectName: "account.signOutQuestion"
        open: account.confirmSignOut
        title: qsTr("Sign out of Sumvale?")
        message: qsTr("This signs out on this device. Profiles and game progress stay.")
        actionText: qsTr("Sign out")
        destructive: true
        actionID: "account.confirmSignOut"
        cancelID: "account.cancelSignOut"
        actionFirst: true
        onConfirmed: account.signOut()
        onCancelled: account.cancelSignOut()
    }
}
