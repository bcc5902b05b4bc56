import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrreryUI

// The maker's other apps as a grid of cards over the catalogue model, or the pulsing
// placeholder grid while the first list loads, or a message when there is nothing to show.
// Each appearance refreshes the list; F5 and Ctrl+R refresh it while the screen shows. A
// card's button opens its link or shows the QR code sheet. The view is as tall as its content
// (a host that scrolls shows it whole) and scrolls when given less.
ScrollView {
    id: view

    property QtObject model: null
    property string thisBundleID: ""
    property string platform: "macos"
    // The accent of the badge, the prominent buttons and the wash behind a card without a glow.
    property color tint: palette.highlight
    // The label colour on the tint (the prominent buttons).
    property color tintText: "#ffffff"
    readonly property alias presenter: screen
    readonly property alias codeSheet: sheet
    readonly property bool dark: OrreryUIEnvironment.darkScheme
    readonly property color primaryText: dark ? "#ffffff" : "#000000"
    readonly property color secondaryText: dark ? Qt.rgba(0.92, 0.92, 0.96, 0.6) : Qt.rgba(0.24, 0.24, 0.26, 0.6)

    objectName: "ourApps.view"
    implicitWidth: 700
    implicitHeight: Math.max(240, Math.ceil(body.implicitHeight))
    contentWidth: availableWidth
    contentHeight: body.implicitHeight
    // Shown whenever there is more than the view holds (a host that gives it its whole height
    // never scrolls it).
    ScrollBar.vertical.policy: contentHeight > availableHeight + 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

    OurAppsPresenter {
        id: screen
        model: view.model
        thisBundleID: view.thisBundleID
        platform: view.platform
    }

    onVisibleChanged: visible ? screen.appeared() : screen.disappeared()
    Component.onCompleted: if (visible) screen.appeared()

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        enabled: view.visible
        onActivated: screen.refresh()
    }

    Item {
        id: body
        width: view.availableWidth
        readonly property bool showsGrid: screen.content === "grid" || screen.content === "placeholder"
        implicitHeight: showsGrid ? cards.implicitHeight + 2 * 16 : message.implicitHeight + 2 * 32

        // --- The cards, or the placeholder grid ----------------------------------------------
        // Made with the grid and gone with it: Qt 6.4's grid layout keeps pointers to items
        // removed while it is hidden, and a later resize reaches them.
        Loader {
            id: cards
            x: 20
            y: 16
            active: body.showsGrid
            sourceComponent: gridComponent
        }
        Component {
            id: gridComponent
        GridLayout {
            id: grid
            readonly property bool placeholder: screen.content === "placeholder"
            readonly property real fullWidth: body.width - 40
            readonly property real cellWidth: (fullWidth - (columns - 1) * columnSpacing) / columns
            // Fewer cards than columns keep their columns' width, from the leading edge.
            readonly property int cards: repeater.count

            objectName: placeholder ? "ourApps.placeholder" : "ourApps.grid"
            width: cards > 0 && cards < columns ? cards * cellWidth + (cards - 1) * columnSpacing : fullWidth
            columns: screen.columns(body.width)
            columnSpacing: 16
            rowSpacing: 16
            enabled: !placeholder
            opacity: !placeholder ? 1 : (OrreryUIEnvironment.reducedMotion ? 0.7 : pulse.level)

            Accessible.role: placeholder ? Accessible.StaticText : Accessible.NoRole
            Accessible.name: placeholder ? screen.placeholderLabel : ""

            Repeater {
                id: repeater
                model: grid.placeholder ? screen.placeholders : screen.cards
                // Like a lazy grid: the first rows are made with the screen, the rest over the
                // next frames, so a long list does not hold up the first frame.
                delegate: Loader {
                    required property var modelData
                    required property int index
                    Layout.preferredWidth: grid.cellWidth
                    Layout.maximumWidth: grid.cellWidth
                    Layout.fillHeight: true
                    Layout.alignment: Qt.AlignTop
                    asynchronous: index >= grid.columns * 3
                    sourceComponent: OurAppRow {
                        app: modelData
                        redacted: grid.placeholder
                        tint: view.tint
                        tintText: view.tintText
                        primaryText: view.primaryText
                        secondaryText: view.secondaryText
                        badgeText: screen.thisAppBadge
                        onPerformed: destination => {
                            if (!grid.placeholder) screen.perform(modelData.id, destination)
                        }
                    }
                }
            }
        }
        }

        // The placeholder grid breathes between full and 45% opacity, 0.9 s each way.
        QtObject {
            id: pulse
            property real level: 1
            readonly property bool running: screen.content === "placeholder" && !OrreryUIEnvironment.reducedMotion
            onRunningChanged: if (!running) level = 1
        }
        SequentialAnimation {
            running: pulse.running
            loops: Animation.Infinite
            NumberAnimation {
                target: pulse; property: "level"; from: 1; to: 0.45; duration: 900
                easing.type: Easing.BezierSpline; easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
            }
            NumberAnimation {
                target: pulse; property: "level"; from: 0.45; to: 1; duration: 900
                easing.type: Easing.BezierSpline; easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
            }
        }

        // --- No apps, or the list could not be loaded ------------------------------------------
        ColumnLayout {
            id: message
            objectName: "ourApps.message"
            visible: screen.content === "empty" || screen.content === "unavailable"
            x: 20
            y: 32
            width: body.width - 40
            spacing: 10

            SupportSymbol {
                Layout.alignment: Qt.AlignHCenter
                name: screen.unavailableSymbol
                pointSize: 44
                color: view.secondaryText
                Accessible.ignored: true
            }
            Label {
                textFormat: Text.PlainText
                objectName: "ourApps.messageTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: screen.unavailableTitle
                wrapMode: Text.Wrap
                color: view.primaryText
                font: OrreryUIEnvironment.font("title2")
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Label {
                textFormat: Text.PlainText
                objectName: "ourApps.messageDescription"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: screen.unavailableDescription
                wrapMode: Text.Wrap
                color: view.secondaryText
                font: OrreryUIEnvironment.font("body")
                Accessible.name: text
            }
            OurAppButton {
                objectName: "ourApps.tryAgain"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 6
                visible: screen.showsTryAgain
                text: screen.tryAgainTitle
                prominent: false
                tint: view.tint
                onClicked: screen.tryAgain()
            }
        }
    }

    QRCodeSheet {
        id: sheet
        presenter: screen
        tint: view.tint
        tintText: view.tintText
    }
}
