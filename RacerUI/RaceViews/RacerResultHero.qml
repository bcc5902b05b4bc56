import QtQuick
import RacerUI

// The result route's one big button: save again, collect the trophy, power up, race again or
// go back to the launch pad. It asks the host to act (actionRequested with the presenter's
// action name); the presenter decides its words, symbol and whether it can be pressed from the
// race screens' model (`model`).
RacerHeroButton {
    id: hero
    property QtObject model: null
    property alias presenter: look
    signal actionRequested(string action)

    objectName: "result.hero"
    text: look.look.text
    symbol: look.look.symbol
    enabled: look.look.enabled
    Accessible.description: look.look.hint
    onClicked: actionRequested(look.look.action)

    RaceResultHeroPresenter { id: look; model: hero.model }
}
