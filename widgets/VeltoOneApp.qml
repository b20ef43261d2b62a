import QtQuick
import Velto.Core
import Velto.Widgets

// The application root: the router's pages inside the application's layers.
Item {
    id: root

    objectName: "veltoOneApp"

    RouterView {
        anchors.fill: parent
        visible: VeltoOneAppState.router !== null
        router: VeltoOneAppState.router
    }
}
