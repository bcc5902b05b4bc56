import QtQuick
import QtQuick.Layouts
import RacerUI

// The top bar: back button or edition icon, the title lockup, and the Profiles and
// Grown-ups buttons, all as `screens.chrome` decides.
Rectangle {
    id: bar
    required property RacerShellScreens screens
    readonly property var chrome: screens.chrome

    objectName: "shell.topBar"
    color: RacerPalette.night
    implicitHeight: row.implicitHeight + 28
    implicitWidth: row.implicitWidth + 2 * chrome.barPadding

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: bar.chrome.barPadding
        anchors.rightMargin: bar.chrome.barPadding
        anchors.topMargin: 14
        anchors.bottomMargin: 14
        spacing: bar.chrome.barSpacing

        RacerCircleButton {
            objectName: "nav.home"
            visible: bar.chrome.leading === "backButton"
            symbol: "chevron.left"
            Accessible.name: bar.chrome.backLabel
            onClicked: bar.screens.back()
        }
        RacerSymbol {
            visible: bar.chrome.leading === "editionIcon"
            name: bar.chrome.editionIcon
            pointSize: RacerKit.textStyleSize("title2", RacerEnvironment.textScale)
            color: RacerPalette.gold
            Accessible.ignored: true
        }
        RacerTitleLockup {
            visible: bar.chrome.showsTitle
            theme: bar.chrome.theme
            size: "bar"
            identifier: "shell.title"
        }
        Item {
            Layout.fillWidth: true
            Layout.minimumWidth: 8
        }
        RacerActionButton {
            id: profiles
            objectName: "shell.profiles"
            visible: bar.chrome.showsProfilesButton
            primary: false
            text: bar.chrome.iconOnly ? "" : bar.chrome.profilesName
            Layout.maximumWidth: Math.max(120, bar.width / 3)
            Accessible.name: bar.chrome.profilesLabel
            onClicked: bar.screens.showProfiles()
            contentItem: RowLayout {
                spacing: 8
                RacerProfileAvatar {
                    objectName: "shell.profiles.avatar"
                    avatarID: bar.chrome.profileAvatar
                    frame: bar.chrome.profileFrame
                    badge: bar.chrome.profileBadge
                    helmet: bar.chrome.profileHelmet
                    outfit: bar.chrome.profileOutfit
                    theme: bar.chrome.theme
                    size: 26
                    Layout.preferredWidth: bar.chrome.iconOnly ? 22 : 26
                    Layout.preferredHeight: bar.chrome.iconOnly ? 22 : 26
                }
                Text {
                    textFormat: Text.PlainText
                    visible: !bar.chrome.iconOnly
                    text: bar.chrome.profilesName
                    Layout.fillWidth: true
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: "Quicksand"
                    font.weight: Font.Bold
                    font.pixelSize: profiles.labelSize
                    color: profiles.look.foreground
                    Accessible.ignored: true
                }
            }
        }
        RacerActionButton {
            objectName: "shell.adult"
            primary: false
            symbol: "gearshape.fill"
            text: bar.chrome.iconOnly ? "" : qsTr("Grown-ups")
            Accessible.name: qsTr("Grown-ups")
            onClicked: bar.screens.openGrownUps()
        }
    }
}
