import QtQuick
import QtQuick.Layouts
import RacerUI

// The intro shown once per store on each device: the title card, the heading, the three
// step cards and the profiles note; the button that finishes it stands in the hero bar.
ColumnLayout {
    id: intro
    required property RacerShellScreens screens
    readonly property string theme: screens.chrome.theme
    // The height of the scroll view the intro shows in, above the hero bar; 0 when unknown.
    property real viewHeight: 0

    // On a short window the title scene gives up height, down to 180: first so that the
    // whole intro fits above the hero bar, else so that the heading shows whole there with
    // the spacing under it, and the bar's top edge never runs through it.
    readonly property real inset: screens.chrome.edgeInset
    readonly property real naturalScene: RacerTitleArt.sceneLayout(RacerEnvironment.compact, true, -1, width).height
    readonly property real underScene: titleCard.headingHeight + spacing + heading.implicitHeight + spacing
    readonly property real sceneHeight: {
        if (viewHeight <= 0) return -1
        const whole = viewHeight - 2 * inset - underScene - steps.implicitHeight - spacing - note.implicitHeight
        if (whole >= naturalScene) return -1
        if (whole >= 180) return whole
        return Math.min(naturalScene, Math.max(180, viewHeight - inset - underScene))
    }

    objectName: "shell.introScreen"
    spacing: 24

    RacerTitleCard {
        id: titleCard
        sceneHeight: intro.sceneHeight
        theme: intro.theme
        sceneStyle: "clear"
        showsRival: true
        eyebrow: "Earn. Prepare. Race."
        title: "Big adventures start with small answers."
    }
    Text {
        textFormat: Text.PlainText
        id: heading
        objectName: "shell.intro"
        text: qsTr("Make every answer count")
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        font.family: "Quicksand"
        font.weight: Font.Bold
        font.pixelSize: RacerKit.textStyleSize("largeTitle", RacerEnvironment.textScale)
        color: RacerPalette.cream
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    // Adaptive columns of at least 260 points, 16 apart.
    GridLayout {
        id: steps
        Layout.fillWidth: true
        columns: Math.max(1, Math.min(3, Math.floor((width + 16) / (260 + 16))))
        columnSpacing: 16
        rowSpacing: 16
        Repeater {
            model: intro.screens.introSteps
            delegate: RacerIntroStepCard {
                required property var modelData
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 260
                step: modelData.step
                title: modelData.title
                body: modelData.body
                theme: intro.theme
            }
        }
    }
    Text {
        textFormat: Text.PlainText
        id: note
        text: qsTr("Each player has a separate profile. A grown-up sets up profiles and chooses the math.")
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        font.family: "Quicksand"
        font.pixelSize: RacerKit.textStyleSize("body", RacerEnvironment.textScale)
        color: RacerPalette.mist
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
