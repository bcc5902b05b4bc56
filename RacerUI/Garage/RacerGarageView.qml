import QtQuick
import QtQuick.Layouts
import RacerUI

// The garage screen: the heading and the racer's coins, the tabs once the racer can race,
// and in the vehicles area the class banner, the vehicles (a grid of cards beside the focused
// vehicle's panel, or a swipeable carousel above it in the compact layout), the comparison
// with Zarov Edur's machine and the class progress; then a card for each saved vehicle this
// version does not know. Every word and choice is its presenter's.
ColumnLayout {
    id: view
    // The shell model.
    property var model: null
    signal openOffer()
    signal openPitStop()

    readonly property alias presenter: screenPresenter
    readonly property bool compact: RacerEnvironment.compact
    readonly property color ink: RacerPalette.themeInk(screenPresenter.theme)
    readonly property var detail: screenPresenter.detail
    // The focus motion: a spring, or a short ease with reduced motion.
    readonly property var focusSpring: RacerKit.spring(0.3, 0.85)

    objectName: "garage.screen"
    spacing: compact ? 14 : 20

    RacerGarageScreenPresenter {
        id: screenPresenter
        model: view.model ? view.model.garage : null
        compact: view.compact
        largerText: RacerEnvironment.largerText
        textScale: RacerEnvironment.textScale
        systemReducedMotion: RacerEnvironment.systemReducedMotion
    }
    // A look tried on in the Customize tab does not outlive the garage.
    Component.onDestruction: screenPresenter.leave()

    RacerScreenHeading {
        Layout.fillWidth: true
        title: screenPresenter.title
        subtitle: screenPresenter.subtitle
        headingID: "garage.title"
    }
    RacerResourceStrip {
        Layout.fillWidth: true
        coinsID: "garage.coins"
        strip: RacerResourceStripModel {
            theme: screenPresenter.theme
            hasProfile: screenPresenter.hasRacer
            availablePointsUnits: screenPresenter.racerCoinUnits
            chargeUnits: screenPresenter.racerChargeUnits
            completedWins: screenPresenter.racerCompletedWins
        }
    }

    // The tabs, once the racer can race.
    RacerGarageTabs {
        visible: screenPresenter.tabsShown
        Layout.fillWidth: true
    }
    // The Customize tab.
    Loader {
        Layout.fillWidth: true
        active: screenPresenter.tabArea === "customize"
        visible: active
        sourceComponent: RacerCustomizeView {
            model: view.model
        }
    }
    // The pit-stop tab: what the racer holds, and the way into the pit stop.
    RacerPitStopCard {
        visible: screenPresenter.tabArea === "pitStop"
        Layout.fillWidth: true
        model: view.model
        open: function() { view.openPitStop() }
    }

    // --- The vehicles area ----------------------------------------------------------------
    ColumnLayout {
        id: vehicles
        objectName: "garage.vehicles"
        Layout.fillWidth: true
        visible: screenPresenter.showsVehicles && screenPresenter.hasFocus
        spacing: view.spacing

        // The class banner.
        ColumnLayout {
            visible: screenPresenter.banner.label !== undefined
            spacing: 8
            RowLayout {
                objectName: screenPresenter.banner.identifier || ""
                spacing: 8
                Accessible.role: Accessible.StaticText
                Accessible.name: screenPresenter.banner.label || ""
                property string text: screenPresenter.banner.label || ""
                RacerSymbol {
                    name: "checkmark.seal.fill"
                    pointSize: bannerText.font.pixelSize
                    color: view.ink
                    Accessible.ignored: true
                }
                RacerText {
                    id: bannerText
                    text: screenPresenter.banner.label || ""
                    base: 18
                    font.weight: Font.ExtraBold
                    color: view.ink
                    Accessible.ignored: true
                }
            }
            RacerQuietButton {
                objectName: screenPresenter.banner.seeIdentifier || ""
                visible: screenPresenter.banner.showsSee === true
                text: screenPresenter.banner.seeTitle || ""
                onClicked: screenPresenter.seeClass()
            }
        }

        // Compact: the carousel and its dots above the panel.
        ColumnLayout {
            Layout.fillWidth: true
            visible: view.compact
            spacing: 10
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                RacerCircleButton {
                    objectName: "garage.previous"
                    symbol: "chevron.left"
                    Accessible.name: screenPresenter.previousLabel
                    onClicked: screenPresenter.move(-1)
                }
                Item {
                    id: art
                    objectName: "garage.art"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 150
                    Accessible.role: Accessible.Graphic
                    Accessible.name: screenPresenter.focusedName
                    Accessible.description: screenPresenter.artHint
                    RacerArtStage {
                        anchors.fill: parent
                        accent: view.ink
                        endRadius: 150
                    }
                    // The picture of the focused vehicle cross-fades when the focus moves (a
                    // new delegate per focus); nothing is made while the carousel is hidden.
                    Repeater {
                        model: view.compact ? [screenPresenter.focusedVehicleID] : []
                        delegate: Item {
                            required property string modelData
                            anchors.centerIn: parent
                            width: art.width - 24
                            height: 134
                            opacity: 0
                            Component.onCompleted: opacity = 1
                            Behavior on opacity {
                                NumberAnimation { duration: screenPresenter.reducedMotion ? 200 : 300; easing.type: Easing.InOutQuad }
                            }
                            RacerLookVehicleArt {
                                id: carouselLook
                                anchors.fill: parent
                                theme: screenPresenter.theme
                                vehicleID: modelData
                                look: screenPresenter.looks[modelData]
                                thumbnail: false
                                motion: !screenPresenter.reducedMotion
                                Accessible.ignored: true
                            }
                        }
                    }
                    DragHandler {
                        id: drag
                        target: null
                        dragThreshold: 24
                        grabPermissions: PointerHandler.CanTakeOverFromAnything | PointerHandler.ApprovesTakeOverByAnything
                        onActiveChanged: if (!active) screenPresenter.swipe(translation.x, translation.y)
                    }
                }
                RacerCircleButton {
                    objectName: "garage.next"
                    symbol: "chevron.right"
                    Accessible.name: screenPresenter.nextLabel
                    onClicked: screenPresenter.move(1)
                }
            }
            Row {
                Layout.alignment: Qt.AlignHCenter
                spacing: 6
                Accessible.ignored: true
                Repeater {
                    model: screenPresenter.cards.length
                    delegate: Rectangle {
                        required property int index
                        readonly property var modelData: screenPresenter.cards[index] || ({})
                        height: 8
                        width: modelData.focused ? 22 : 8
                        radius: 4
                        color: modelData.owned ? view.ink : RacerPalette.edge
                        Behavior on width {
                            enabled: !screenPresenter.reducedMotion
                            SpringAnimation { spring: view.focusSpring.spring; damping: view.focusSpring.damping; epsilon: 0.1 }
                        }
                    }
                }
            }
        }

        // The cards beside the panel, or the panel alone under the carousel.
        RowLayout {
            Layout.fillWidth: true
            spacing: 20
            RacerCardGrid {
                id: grid
                objectName: "garage.grid"
                visible: !view.compact
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                Layout.preferredHeight: implicitHeight
                minimumCardWidth: screenPresenter.cardMinimumWidth
                spacing: 14
                // By count, so a new reading restyles the cards in place.
                Repeater {
                    model: view.compact ? 0 : screenPresenter.cards.length
                    delegate: RacerGarageCard {
                        required property int index
                        card: screenPresenter.cards[index] || ({})
                        theme: screenPresenter.theme
                        ink: view.ink
                        reducedMotion: screenPresenter.reducedMotion
                        onClicked: screenPresenter.focusCard(card.id)
                    }
                }
            }
            RacerCard {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                RacerGarageDetailPanel {
                    Layout.fillWidth: true
                    detail: view.detail
                    theme: screenPresenter.theme
                    ink: view.ink
                    onUpgrade: key => { if (screenPresenter.upgrade(key)) view.openOffer() }
                }
            }
        }

        // On a card, so the bars' night tracks stand out from the screen behind.
        RacerCard {
            Layout.fillWidth: true
            visible: screenPresenter.hasTape
            RacerTaleOfTheTape {
                Layout.fillWidth: true
                tape: screenPresenter.tape
                theme: screenPresenter.theme
                ink: view.ink
            }
        }

        RacerClassProgressCard {
            readonly property var value: view.model && view.model.collections ? view.model.collections.classProgress
                                                                               : undefined
            Layout.fillWidth: true
            visible: value !== undefined && value !== null
            progress: value || ({})
            theme: screenPresenter.theme
        }
    }

    // The vehicles a saved game holds that this version does not know.
    Repeater {
        model: screenPresenter.showsVehicles ? screenPresenter.unavailable : []
        delegate: RacerCard {
            required property string modelData
            objectName: "garage.unavailable." + modelData
            Accessible.role: Accessible.StaticText
            Accessible.name: "Unavailable. " + screenPresenter.unavailableText
            RowLayout {
                spacing: 8
                RacerSymbol {
                    name: "questionmark.square.dashed"
                    pointSize: unavailableTitle.font.pixelSize
                    color: RacerPalette.cream
                    Accessible.ignored: true
                }
                RacerText {
                    id: unavailableTitle
                    text: "Unavailable"
                    base: 22
                    font.weight: Font.ExtraBold
                    Accessible.ignored: true
                }
            }
            RacerText {
                Layout.fillWidth: true
                text: screenPresenter.unavailableText
                base: 16
                font.weight: Font.DemiBold
                color: RacerPalette.mist
                wrapMode: Text.WordWrap
                Accessible.ignored: true
            }
        }
    }
}
