import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrreryUI
import RacerUI
import SumvaleSupport

// The Support page's screens in the game's look: the grown-up pages' card as the panel, the
// action button as the primary button, the capsule button as the secondary one, cream text,
// and sheets over the Grown-ups background. `area` is the Grown-ups presenter; `support`
// shows the support desk, otherwise the diagnostics page.
SumvaleSupportView {
    id: page

    property var area: null
    property bool support: false

    Layout.fillWidth: true
    supportModel: support && area ? area.supportModel : null
    diagnosticsModel: !support && area ? area.diagnosticsModel : null
    requests: area ? area.supportRequests : null

    // The support desk scrolls inside itself on the full-height page: Tab keeps the control it
    // moves to in view there.
    FocusFollower {
        area: page.screen?.scrollArea ?? null
    }

    foreground: RacerPalette.cream
    plainButtonColor: RacerPalette.raised
    plainButtonTextColor: RacerPalette.cream
    fontFamily: "Quicksand"

    panel: Component {
        Item {
            id: frame
            required property Item content
            implicitWidth: card.implicitWidth
            implicitHeight: card.implicitHeight
            RacerCard {
                id: card
                anchors.fill: parent
            }
            Component.onCompleted: {
                content.parent = card.children[0]
                content.Layout.fillWidth = true
            }
        }
    }
    primaryButton: Component {
        RacerSupportButtonLook { kind: "actionPrimary" }
    }
    secondaryButton: Component {
        RacerSupportButtonLook { kind: "secondary" }
    }
    background: Component {
        Rectangle { color: RacerPalette.night }
    }
}
