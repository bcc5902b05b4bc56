import QtQuick
import QtQuick.Layouts
import RacerUI

// Who is playing: the title card, the heading, the welcome card while there is no racer,
// one tile per racer, "New profile" and the footnote.
ColumnLayout {
    id: chooser
    required property RacerShellScreens screens
    readonly property string theme: screens.chrome.theme
    readonly property var content: screens.chooser
    // The height of the scroll view the chooser shows in; 0 when unknown.
    property real viewHeight: 0

    // On a short window the title scene gives up height, down to 130 (the title still whole),
    // so that the profiles and "New profile" come into view without scrolling where they can.
    readonly property real naturalScene: RacerTitleArt.sceneLayout(RacerEnvironment.compact, false, -1, width).height
    readonly property real underScene: titleCard.headingHeight + spacing + title.implicitHeight + spacing
                                       + (welcome.visible ? welcome.implicitHeight + spacing : 0)
                                       + (grid.visible ? grid.implicitHeight + spacing : 0)
                                       + create.implicitHeight
    readonly property real sceneHeight: {
        if (viewHeight <= 0) return -1
        const room = viewHeight - 2 * screens.chrome.edgeInset - underScene
        return room >= naturalScene ? -1 : Math.max(130, room)
    }

    objectName: "shell.chooser"
    spacing: 22

    RacerTitleCard {
        id: titleCard
        sceneHeight: chooser.sceneHeight
        theme: chooser.theme
        sceneStyle: "turns"
        showsRival: false
        eyebrow: "YOUR ADVENTURE • YOUR PROGRESS"
        title: "Who’s ready to race?"
    }
    Text {
        textFormat: Text.PlainText
        id: title
        objectName: "profiles.title"
        text: qsTr("Choose a profile")
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        font.family: "Quicksand"
        font.weight: Font.Bold
        font.pixelSize: RacerKit.textStyleSize("largeTitle", RacerEnvironment.textScale)
        color: RacerPalette.cream
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    RacerCard {
        id: welcome
        objectName: "profiles.welcome"
        visible: chooser.content.showsWelcome === true
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Accessible.role: Accessible.Heading
            Accessible.name: welcomeTitle.text
            RacerSymbol {
                name: "person.crop.circle.badge.plus"
                pointSize: welcomeTitle.font.pixelSize
                color: RacerPalette.cream
                Accessible.ignored: true
            }
            Text {
                textFormat: Text.PlainText
                id: welcomeTitle
                text: qsTr("Your first adventure")
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                font.family: "Quicksand"
                font.weight: Font.Bold
                font.pixelSize: RacerKit.textStyleSize("title2", RacerEnvironment.textScale)
                color: RacerPalette.cream
                Accessible.ignored: true
            }
        }
        Text {
            textFormat: Text.PlainText
            text: chooser.content.welcomeText || ""
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            font.family: "Quicksand"
            font.pixelSize: RacerKit.textStyleSize("body", RacerEnvironment.textScale)
            color: RacerPalette.cream
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    // Adaptive columns of at least 230 points, 16 apart; tiles told apart by the racer's id.
    GridLayout {
        id: grid
        Layout.fillWidth: true
        // Explicit, or the tiles' maximum widths would cap the grid at one column.
        Layout.maximumWidth: Number.POSITIVE_INFINITY
        visible: tiles.count > 0
        readonly property real minimumCellWidth: 230
        columns: Math.max(1, Math.floor((width + columnSpacing) / (minimumCellWidth + columnSpacing)))
        // Every tile takes one column's width, also when a row is not full.
        readonly property real cellWidth: (width - (columns - 1) * columnSpacing) / columns
        readonly property real maximumCellWidth: Math.max(minimumCellWidth, cellWidth)
        columnSpacing: 16
        rowSpacing: 16
        Repeater {
            id: tiles
            model: chooser.content.tiles || []
            delegate: RacerProfileTile {
                required property var modelData
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: grid.minimumCellWidth
                Layout.maximumWidth: grid.maximumCellWidth
                tile: modelData
                theme: chooser.theme
                onClicked: chooser.screens.pickProfile(modelData.id)
            }
        }
        // The empty cells of a first row that is not full, so its columns keep their width
        // and the tiles stand in the first cells instead of spreading over the row.
        Repeater {
            model: Math.max(0, grid.columns - tiles.count)
            delegate: Item {
                Layout.fillWidth: true
                Layout.preferredWidth: grid.minimumCellWidth
                Layout.maximumWidth: grid.maximumCellWidth
            }
        }
    }
    RacerActionButton {
        id: create
        objectName: "profiles.create"
        primary: true
        symbol: "plus.circle.fill"
        text: qsTr("New profile")
        onClicked: chooser.screens.createProfile()
    }
    Text {
        textFormat: Text.PlainText
        text: qsTr("Profiles stay separate in each game.")
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        font.family: "Quicksand"
        font.pixelSize: RacerKit.textStyleSize("callout", RacerEnvironment.textScale)
        color: RacerPalette.mist
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
