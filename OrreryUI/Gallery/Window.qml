import QtQuick
import QtQuick.Controls
import OrreryUI

ApplicationWindow {
    id: window

    property string pageName: "view"
    property bool styled: false
    property QtObject model: null
    property QtObject account: null
    property string state: ""
    property QtObject catalogue: null
    property string platform: "macos"
    // "<app id>.<destination>": the button pressed once the cards show.
    property string shownCode: ""
    property QtObject desk: null
    // The ticket the conversation page opens.
    property string ticketID: ""
    readonly property bool deskPage: pageName === "desk" || pageName === "composer" || pageName === "conversation"
    readonly property bool accountPage: pageName === "account" || pageName === "support"
    readonly property bool ourAppsPage: pageName === "ourApps"

    visible: true
    title: "OrreryUI gallery"
    // The dark scheme comes with the application's dark palette, which the cards read.
    color: styled ? "#f6e3c3" : (OrreryUIEnvironment.darkScheme ? system.window : palette.window)

    SystemPalette { id: system }
    SampleStyle { id: sample }

    DiagnosticSupportView {
        id: view
        visible: !window.accountPage && !window.ourAppsPage && !window.deskPage
        x: 24
        y: 24
        width: Math.min(520, window.width - 48)
        model: window.model
        style: window.styled ? sample.style : null
    }

    Loader {
        anchors.fill: parent
        active: window.accountPage
        sourceComponent: AccountPage {
            pageName: window.pageName
            account: window.account
            state: window.state
            confirmsDeletion: window.state === "deletion"
        }
    }

    Loader {
        anchors.fill: parent
        active: window.ourAppsPage
        sourceComponent: OurAppsView {
            id: ourApps
            model: window.catalogue
            platform: window.platform
            thisBundleID: "com.tindle.Sumvale.Kerbdash"
            Timer {
                interval: 200
                running: window.shownCode !== ""
                onTriggered: {
                    const dot = window.shownCode.indexOf(".")
                    ourApps.presenter.perform(window.shownCode.slice(0, dot), window.shownCode.slice(dot + 1))
                }
            }
        }
    }

    Loader {
        anchors.fill: parent
        active: window.deskPage
        sourceComponent: Item {
            SupportView {
                id: supportView
                anchors.fill: parent
                model: window.desk
                style: window.styled ? sample.style : null
                visible: window.pageName === "desk" || window.pageName === "conversation"
            }
            Timer {
                interval: 100
                running: window.pageName === "conversation"
                onTriggered: {
                    supportView.presenter.openTicket(window.ticketID)
                    if (window.state === "question" || window.state === "reply")
                        converse.start()
                }
            }
            Timer {
                id: converse
                interval: 300
                onTriggered: {
                    if (window.state === "question")
                        supportView.sheet.closeOrReopen()
                    else
                        supportView.sheet.reply()
                }
            }
            SupportComposer {
                id: reply
                model: window.desk
                style: window.styled ? sample.style : null
                isNew: false
            }
            Timer {
                interval: 100
                running: window.pageName === "composer"
                onTriggered: {
                    if (window.state === "reply") {
                        reply.open()
                        return
                    }
                    supportView.presenter.newTicket()
                    if (window.state === "keepDraft")
                        keep.start()
                    if (window.state === "error")
                        failSend.start()
                }
            }
            Timer {
                id: failSend
                interval: 100
                onTriggered: supportView.sheet.presenter.send()
            }
            Timer {
                id: keep
                interval: 300
                onTriggered: supportView.sheet.cancel()
            }
        }
    }

    Component.onCompleted: if (pageName === "sheet") view.sendSheet.open()
}
