import QtQuick
import QtQuick.Layouts
import OrreryUI
import RacerUI

// The Grown-ups area: its page list, or the frame of one page (back, title, subtitle) with the
// page's content, every part one item of one column 20 apart. The presenter decides every text
// and choice; the window binds it to the visit when the view is made. The two questions of the
// saved-data page sit over whatever page is open.
ColumnLayout {
    id: area
    // The open page's raw value ("" for the list), and whether the support screen may show.
    property string page: ""
    property bool showsSupportScreen: false
    // Asks the window to bind the presenter to the visit, and to show a page ("" for the list).
    signal bindRequested(var presenter)
    signal pageRequested(string page)
    signal editIdentity()
    signal chooseSave(string profileID)
    // The Support page's file chooser opened (true) or closed (false): the window keeps the
    // visit while the desktop's chooser has the focus.
    signal fileChooserChanged(bool open)

    objectName: "settings.area"
    spacing: 20

    readonly property real titleSize: RacerKit.textStyleSize("largeTitle", RacerEnvironment.textScale)
    readonly property real title2Size: RacerKit.textStyleSize("title2", RacerEnvironment.textScale)
    readonly property real calloutSize: RacerKit.textStyleSize("callout", RacerEnvironment.textScale)
    readonly property string content: presenter.pageContent
    readonly property bool choosingFiles: supportScreen.item ? supportScreen.item.choosingFiles : false
    onChoosingFilesChanged: {
        area.fileChooserChanged(choosingFiles)
        // The support composer's chooser is Qt's own dialog here: in the game's colours.
        if (choosingFiles)
            RacerKit.dressFileDialogs(area.Window.window, RacerPalette.night)
    }

    AdultSettingsPresenter {
        id: presenter
        page: area.page
        showsSupportScreen: area.showsSupportScreen
    }
    Component.onCompleted: {
        area.bindRequested(presenter)
        presenter.appeared()
    }

    // --- The page list ----------------------------------------------------------------------
    Text {
        textFormat: Text.PlainText
        objectName: "settings.title"
        visible: !presenter.showsPage
        Layout.fillWidth: true
        text: presenter.title
        wrapMode: Text.WordWrap
        font.family: "Quicksand"
        font.weight: Font.Bold
        font.pixelSize: area.titleSize
        color: RacerPalette.cream
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Text {
        objectName: "settings.line"
        visible: !presenter.showsPage
        Layout.fillWidth: true
        text: presenter.listLine
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.family: "Quicksand"
        font.weight: Font.DemiBold
        font.pixelSize: RacerKit.textStyleSize("body", RacerEnvironment.textScale)
        color: RacerPalette.mist
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    // What needs a grown-up first: the notices and the racers waiting for a save choice.
    Loader {
        Layout.fillWidth: true
        active: !presenter.showsPage && presenter.hasSync
        visible: active && item !== null && item.showsSomething
        sourceComponent: attentionCard
    }
    RacerAdaptiveGrid {
        objectName: "settings.pages"
        visible: !presenter.showsPage
        Layout.fillWidth: true
        Layout.preferredHeight: implicitHeight
        minimum: 280
        spacing: 16
        Repeater {
            model: presenter.showsPage ? [] : presenter.pages
            delegate: RacerAdultPageCard {
                required property var modelData
                objectName: modelData.identifier
                symbol: modelData.symbol
                title: modelData.title
                subtitle: modelData.subtitle
                onClicked: area.pageRequested(modelData.page)
            }
        }
    }

    // --- The frame of an open page ------------------------------------------------------------
    RacerActionButton {
        objectName: "settings.back"
        visible: presenter.showsPage
        Layout.fillWidth: false
        text: qsTr("Grown-ups")
        symbol: "chevron.left"
        primary: false
        onClicked: area.pageRequested("")
    }
    Text {
        textFormat: Text.PlainText
        objectName: "settings.pageTitle"
        visible: presenter.showsPage
        Layout.fillWidth: true
        text: presenter.pageTitle
        wrapMode: Text.WordWrap
        font.family: "Quicksand"
        font.weight: Font.Bold
        font.pixelSize: area.titleSize
        color: RacerPalette.cream
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Text {
        textFormat: Text.PlainText
        objectName: "settings.pageSubtitle"
        visible: presenter.showsPage && text !== ""
        Layout.fillWidth: true
        text: presenter.pageSubtitle
        wrapMode: Text.WordWrap
        font.family: "Quicksand"
        font.weight: Font.DemiBold
        font.pixelSize: RacerKit.textStyleSize("body", RacerEnvironment.textScale)
        color: RacerPalette.mist
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    // --- Name and symbol ----------------------------------------------------------------------
    RacerCard {
        objectName: "settings.profileCard"
        visible: area.content === "profile"
        RacerAdultHeading { symbol: "person.crop.circle"; text: qsTr("Name and symbol") }
        RowLayout {
            objectName: "settings.identity"
            visible: presenter.hasRacer
            Layout.fillWidth: true
            spacing: 10
            Accessible.role: Accessible.StaticText
            Accessible.name: presenter.racerName
            RacerAvatarGlyph {
                avatarID: presenter.racerAvatar
                theme: presenter.theme
                size: 28
            }
            Text {
                Layout.fillWidth: true
                text: presenter.racerName
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: "Quicksand"
                font.weight: Font.Bold
                font.pixelSize: RacerKit.textStyleSize("title3", RacerEnvironment.textScale)
                color: RacerPalette.cream
                Accessible.ignored: true
            }
        }
        RacerAdultNote {
            text: qsTr("A racer's name is changed here. The child can pick a new racer or symbol on the launch pad. Coins, vehicles, and trophies stay with this profile.")
        }
        RacerActionButton {
            objectName: "settings.editIdentity"
            Layout.fillWidth: false
            text: qsTr("Change name or symbol")
            primary: false
            onCard: true
            onClicked: area.editIdentity()
        }
        RacerAdultSwitch {
            id: namePlate
            objectName: "settings.namePlate"
            text: presenter.namePlateLabel
            checked: presenter.namePlateShown
            onToggled: {
                presenter.setNamePlateShown(checked)
                // Back to what is stored, also after a write that failed.
                checked = Qt.binding(() => presenter.namePlateShown)
            }
        }
        RacerAdultNote { text: presenter.namePlateNote }
    }

    // --- Sound and accessibility ------------------------------------------------------------
    RacerCard {
        objectName: "settings.preferencesCard"
        visible: area.content === "preferences"
        RacerAdultHeading { symbol: "speaker.wave.2.fill"; text: qsTr("Sound and accessibility") }
        Repeater {
            model: presenter.preferenceSwitches
            delegate: RacerAdultSwitch {
                required property var modelData
                objectName: modelData.identifier
                text: modelData.label
                checked: presenter.preferences[modelData.key] === true
                onToggled: {
                    presenter.setPreference(modelData.key, checked)
                    checked = Qt.binding(() => presenter.preferences[modelData.key] === true)
                }
            }
        }
        RacerAdultNote { text: presenter.preferencesNote }
        RacerActionButton {
            objectName: "settings.savePreferences"
            Layout.fillWidth: false
            text: qsTr("Save preferences")
            primary: true
            onClicked: presenter.savePreferences()
        }
    }

    // --- Math and effort ------------------------------------------------------------------------
    RacerCard {
        objectName: "settings.mathCard"
        visible: area.content === "math"
        RacerAdultHeading { symbol: "plus.forwardslash.minus"; text: qsTr("Math and effort") }
        RacerAdultPicker {
            objectName: "settings.age"
            label: qsTr("Age band")
            model: presenter.ageLabels
            currentIndex: presenter.age
            onActivated: index => presenter.age = index
        }
        RacerAdultNote {
            text: qsTr("Changing the age band does not silently change the effort. Use the age default below if you want it.")
        }
        RacerAdultStepper {
            objectName: "settings.effort"
            label: presenter.effortLabel
            from: 2
            to: 12
            value: presenter.effort
            onValueModified: next => presenter.effort = next
        }
        RacerAdultNote { objectName: "settings.meterAnswers"; text: presenter.meterAnswers }
        RacerAdultNote {
            text: qsTr("Higher values need less practice for the same coins and Energy or Fuel. Lower values need more. Answer speed never changes rewards.")
        }
        RacerActionButton {
            objectName: "settings.ageDefault"
            Layout.fillWidth: false
            text: qsTr("Use age default")
            primary: false
            onCard: true
            onClicked: presenter.useAgeDefault()
        }
        Repeater {
            model: presenter.limitGroups
            delegate: ColumnLayout {
                required property var modelData
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.bottomMargin: 8
                spacing: 10
                Text {
                    textFormat: Text.PlainText
                    text: modelData.title
                    font.family: "Quicksand"
                    font.weight: Font.Bold
                    font.pixelSize: RacerKit.textStyleSize("headline", RacerEnvironment.textScale)
                    color: RacerPalette.cream
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Repeater {
                    model: modelData.toggles
                    delegate: RacerAdultSwitch {
                        required property var modelData
                        objectName: modelData.identifier
                        text: modelData.title
                        Accessible.name: modelData.label
                        checked: presenter.limits[modelData.identifier] === true
                        onToggled: {
                            presenter.setLimit(modelData.identifier, checked)
                            checked = Qt.binding(() => presenter.limits[modelData.identifier] === true)
                        }
                    }
                }
            }
        }
        Text {
            textFormat: Text.PlainText
            objectName: "settings.limitsWarning"
            visible: presenter.allowedEmpty
            Layout.fillWidth: true
            text: qsTr("Choose at least one operation and level before saving.")
            wrapMode: Text.WordWrap
            font.family: "Quicksand"
            font.weight: Font.DemiBold
            font.pixelSize: RacerKit.textStyleSize("body", RacerEnvironment.textScale)
            color: RacerPalette.gold
        }
        RacerActionButton {
            objectName: "settings.saveRestrictions"
            Layout.fillWidth: false
            text: qsTr("Save math limits")
            primary: true
            enabled: !presenter.allowedEmpty
            onClicked: presenter.saveRestrictions()
        }
    }

    // Sending racers to another computer, made afresh each time the page opens.
    Loader {
        objectName: "settings.send"
        active: area.content === "send"
        visible: active
        Layout.fillWidth: true
        Layout.preferredHeight: item ? item.implicitHeight : 0
        sourceComponent: RacerSendPage {
            onBindRequested: presenter => area.bindRequested(presenter)
        }
    }
    // What the racer has done, and the grown-up's account.
    RacerProgressPage {
        objectName: "settings.progress"
        visible: area.content === "progress"
        Layout.fillWidth: true
        area: presenter
    }
    RacerAccountCard {
        objectName: "settings.account"
        visible: area.content === "account"
        area: presenter
    }
    // The maker's other apps, over the shell's catalogue model, made afresh each time the page
    // opens (each appearance refreshes the list). Only this edition's card says "This app".
    Loader {
        id: ourApps
        // (The view's own `presenter` hides the area's inside it.)
        readonly property QtObject catalogue: presenter.ourAppsModel
        readonly property string bundleID: presenter.ourAppsBundleID
        objectName: "settings.ourApps"
        active: area.content === "catalogue"
        visible: active
        Layout.fillWidth: true
        Layout.minimumHeight: 240
        Layout.preferredHeight: item ? item.implicitHeight : 240
        sourceComponent: OurAppsView {
            model: ourApps.catalogue
            thisBundleID: ourApps.bundleID
            platform: "macos"
            tint: RacerPalette.gold
            tintText: RacerPalette.night
        }
    }
    // The Support page's support desk, or its diagnostics page without a desk.
    Loader {
        id: supportScreen
        objectName: "settings.supportScreen"
        active: area.content === "support" || area.content === "diagnostics"
        visible: active
        Layout.fillWidth: true
        // Given the area's height, the support desk scrolls within it.
        Layout.fillHeight: area.showsSupportScreen
        sourceComponent: RacerSupportPage {
            area: presenter
            support: presenter.pageContent === "support"
        }
    }
    // Our Apps or Support when their services did not start.
    RacerCard {
        visible: area.content === "ourAppsUnavailable" || area.content === "supportUnavailable"
        RacerText {
            objectName: area.content === "ourAppsUnavailable" ? "ourApps.unavailable" : "settings.supportUnavailable"
            Layout.fillWidth: true
            text: presenter.unavailableText
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    // --- The saved-data page -----------------------------------------------------------------
    // The family's sync server, always first on this page.
    RacerCloudServerCard {
        objectName: "settings.cloudServerCard"
        visible: area.content === "saves"
        area: presenter
    }
    // With a sync controller: what needs a grown-up first, then the sync status.
    Loader {
        Layout.fillWidth: true
        active: area.content === "saves" && presenter.hasSync
        visible: active && item !== null && item.showsSomething
        sourceComponent: attentionCard
    }
    Loader {
        Layout.fillWidth: true
        active: area.content === "saves" && presenter.hasSync
        visible: active && item !== null && item.showsSomething
        sourceComponent: RacerSyncStatusCard {
            onBindRequested: card => area.bindRequested(card)
        }
    }
    RacerAdultPageCard {
        objectName: "settings.sendPointer"
        visible: area.content === "saves" && presenter.hasSync
        Layout.fillWidth: true
        symbol: "ipad.and.arrow.forward"
        title: qsTr("Send to another device")
        subtitle: qsTr("To move a racer to a device on another sync account, use Send to another device.")
        onClicked: area.pageRequested("send")
    }
    // With a sync controller: the racers set aside from another sync account, then the kept
    // backups. Each card's question and note live as long as the page shows it.
    Loader {
        Layout.fillWidth: true
        active: area.content === "saves" && presenter.hasSync
        visible: active && item !== null && item.showsSomething
        sourceComponent: RacerSetAsideCard {
            onBindRequested: card => area.bindRequested(card)
        }
    }
    Loader {
        Layout.fillWidth: true
        active: area.content === "saves" && presenter.hasSync
        visible: active && item !== null && item.showsSomething
        sourceComponent: RacerKeptBackupsCard {
            onBindRequested: card => area.bindRequested(card)
        }
    }
    RacerCard {
        objectName: "settings.localCard"
        visible: area.content === "saves"
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            RacerHeadingSymbol { heading: localHeading; name: "externaldrive.fill" }
            Text {
                textFormat: Text.PlainText
                id: localHeading
                objectName: "settings.localHeading"
                Layout.fillWidth: true
                text: qsTr("Saved profiles on this device")
                wrapMode: Text.WordWrap
                font.family: "Quicksand"
                font.weight: Font.Bold
                font.pixelSize: area.title2Size
                color: RacerPalette.cream
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
        }
        RacerText {
            Layout.fillWidth: true
            text: qsTr("Changes save on this device first. A local backup is saved as you play and when the app closes.")
            wrapMode: Text.WordWrap
        }
        RacerActionButton {
            objectName: "settings.recovery"
            Layout.fillWidth: false
            text: qsTr("Recover local backup")
            primary: false
            onCard: true
            onClicked: presenter.askRecovery()
        }
        Text {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: qsTr("Recovery opens a separate copy and keeps the original save. It does not combine coins from competing versions.")
            wrapMode: Text.WordWrap
            font.family: "Quicksand"
            font.weight: Font.DemiBold
            font.pixelSize: area.calloutSize
            color: RacerPalette.mist
        }
        RacerActionButton {
            objectName: "settings.delete"
            visible: presenter.showsDelete
            Layout.fillWidth: false
            text: qsTr("Delete this profile")
            primary: false
            onCard: true
            onClicked: presenter.askDelete()
        }
    }

    Component {
        id: attentionCard
        RacerSyncAttention {
            onBindRequested: card => area.bindRequested(card)
            onChoose: profileID => area.chooseSave(profileID)
        }
    }

    // --- The saved-data page's questions, over any page ----------------------------------------
    RacerAdultQuestion {
        objectName: "settings.deleteQuestion"
        open: presenter.confirmDelete
        title: presenter.deleteTitle
        message: qsTr("This erases their coins, vehicles, and trophies.")
        actionText: qsTr("Delete")
        destructive: true
        actionID: "settings.confirmDelete"
        cancelID: "settings.cancelDelete"
        onConfirmed: presenter.deleteProfile()
        onCancelled: presenter.cancelDelete()
    }
    RacerAdultQuestion {
        objectName: "settings.recoveryQuestion"
        open: presenter.confirmRecovery
        title: qsTr("Open the last local backup?")
        message: qsTr("This opens a separate copy of the saved backup. The original database stays on this device. Check recovered progress before continuing.")
        actionText: qsTr("Recover local backup")
        actionID: "settings.confirmRecovery"
        cancelID: "settings.cancelRecovery"
        actionFirst: true
        onConfirmed: presenter.recoverLocalBackup()
        onCancelled: presenter.cancelRecovery()
    }
}
