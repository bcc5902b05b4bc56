import QtQuick
import RacerUI

// The big button that stands in place of a screen's main action while the racer's saves wait
// for a grown-up: it opens Grown-ups, where the grown-up question comes first.
RacerButtonBase {
    id: button
    property QtObject model: null   // the shell model
    readonly property var look: presenter.hero

    objectName: look.identifier
    kind: "hero"
    text: look.title
    symbol: look.symbol
    Accessible.description: look.hint
    onClicked: presenter.askGrownUp()

    RacerPausedPresenter {
        id: presenter
        model: button.model
        compact: button.compact
    }
}
