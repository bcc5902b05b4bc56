import QtQuick
import QtQuick.Layouts
import RacerUI

// Stands in for the launch pad's hero until that subsystem exists: an empty bar, but for the
// way back to a captured race, which must be reachable now ("Finish your race!").
Item {
    id: hero
    property bool offersSavedRace: false
    signal finishRace()

    objectName: "home.hero"
    implicitHeight: offersSavedRace ? finish.implicitHeight : 8

    RacerHeroButton {
        id: finish
        objectName: "home.finish"
        visible: hero.offersSavedRace
        width: parent.width
        text: "Finish your race!"
        symbol: "play.fill"
        Accessible.description: "Your saved race plays from the start. Its result is already decided."
        onClicked: hero.finishRace()
    }
}
