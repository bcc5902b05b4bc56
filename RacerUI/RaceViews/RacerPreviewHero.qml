import QtQuick
import RacerUI

// The preview route's one big button, chosen by the race readiness: start the race (through
// the confirmation sheet), finish the captured race, practise, or get the first vehicle. It
// asks the host to act (actionRequested with the presenter's action name) and rests while a
// race command runs. The presenter reads the race screens' model (`model`).
RacerHeroButton {
    id: hero
    property QtObject model: null
    property alias presenter: look
    signal actionRequested(string action)

    objectName: "preview.hero"
    text: look.look.text
    symbol: look.look.symbol
    enabled: look.look.enabled
    Accessible.description: look.look.hint
    onClicked: actionRequested(look.look.action)

    RacePreviewHeroPresenter { id: look; model: hero.model }
}
