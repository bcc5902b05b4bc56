import QtQuick
import RacerUI

// The garage's hero band: the hero of the tab in use. The Customize tab has its own hero, the
// pit stop none; otherwise the vehicles hero with the focused vehicle's one button and the
// purchase celebration above it.
Item {
    id: hero
    // The shell model.
    property var model: null
    signal openOffer()

    readonly property alias presenter: heroPresenter

    implicitHeight: choice.item ? choice.item.implicitHeight : 0

    RacerGarageHeroPresenter {
        id: heroPresenter
        model: hero.model ? hero.model.garage : null
        systemReducedMotion: RacerEnvironment.systemReducedMotion
    }

    Loader {
        id: choice
        width: parent.width
        sourceComponent: {
            switch (heroPresenter.hero) {
            case "customize": return customize
            case "none": return null
            default: return vehicles
            }
        }
    }

    Component {
        id: vehicles
        RacerVehiclesHero {
            presenter: heroPresenter
            onOpenOffer: hero.openOffer()
        }
    }
    Component {
        id: customize
        RacerCustomizeHero {
            model: hero.model ? hero.model.looks : null
        }
    }
}
