import QtQuick
import QtQuick.Layouts
import RacerUI

// The launch pad's call to action in the shell's hero bar: the paused hero, or one or two big
// buttons for what the racer should do next. Two buttons stand in one grid whose columns
// follow the compact layout, so they keep their identity when the window crosses that width.
Item {
    id: hero
    property QtObject model: null   // the home model
    property QtObject shellModel: null   // what the paused hero reads
    readonly property var look: presenter.hero

    objectName: "home.hero"
    implicitHeight: look.paused === true ? paused.implicitHeight : buttons.implicitHeight

    RacerHomePresenter {
        id: presenter
        model: hero.model
        compact: RacerEnvironment.compact
        systemReducedMotion: RacerEnvironment.systemReducedMotion
    }

    RacerPausedHero {
        id: paused
        model: hero.shellModel
        visible: hero.look.paused === true
        width: parent.width
    }
    GridLayout {
        id: buttons
        visible: hero.look.paused !== true
        width: parent.width
        columns: RacerEnvironment.compact ? 1 : Math.max(1, repeater.count)
        columnSpacing: 14
        rowSpacing: 10
        Repeater {
            id: repeater
            model: hero.look.buttons ?? []
            delegate: RacerButtonBase {
                required property var modelData
                objectName: modelData.identifier
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignHCenter
                kind: modelData.hero ? "hero" : "secondaryFill"
                text: modelData.title
                symbol: modelData.symbol
                Accessible.description: modelData.hint
                onClicked: presenter.act(modelData.action)
            }
        }
    }
}
