import QtQuick
import QtQuick.Window
import RacerUI

Window {
    id: window
    property string pageName: "small"
    property var pageProperties: ({})
    visible: true
    color: RacerPalette.night
    title: "Race views"

    Loader {
        id: loader
        anchors.fill: parent
        Component.onCompleted: {
            const pages = { small: "SmallViews.qml", race: "RaceScreenPage.qml", waiting: "RaceScreenPage.qml" }
            const props = Object.assign({ page: window.pageName }, window.pageProperties)
            setSource(pages[window.pageName] || (window.pageName + ".qml"), props)
        }
    }
}
