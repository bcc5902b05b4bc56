import QtQuick
import RacerUI

// Plays the horn or engine the vehicle wears or tries on; disabled until there is one.
RacerQuietButton {
    id: soundButton
    // The looks model and the slot's raw value ("horn" or "engine").
    property var model: null
    property string slot: "horn"

    objectName: "customize.sound.play"
    symbol: "play.circle.fill"
    text: soundPresenter.title
    enabled: soundPresenter.enabled
    Accessible.name: soundPresenter.label
    onClicked: soundPresenter.play()

    RacerSoundButtonPresenter {
        id: soundPresenter
        model: soundButton.model
        slot: soundButton.slot
    }
}
