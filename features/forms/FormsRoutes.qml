import QtQuick
import Velto.Widgets
import Velto.Forms

// qmllint disable

// The pages under "/forms", one per router page, chosen by the location.
Item {
    id: root

    required property var route
    readonly property var target: FormsRoutes.target(String(root.route.location ?? "/forms"))

    objectName: "formsRoutes"

    Loader {
        anchors.fill: parent
        sourceComponent: unknownPage
    }
    Component {
        id: unknownPage

        FeatureUnavailablePage {
            route: root.route
        }
    }
}
