pragma ComponentBehavior: Bound

import QtQuick
import Velto.Core
import Velto.Widgets

// The router's host: the root stack of full-window pages and the shell, driven by SafeGoRouter.
Item {
    id: root

    required property SafeGoRouter router

    RouterStack {
        objectName: "rootStack"
        anchors.fill: parent
        router: root.router
        stackIndex: root.router.rootStack

        shellSource: Qt.resolvedUrl("AppShell.qml")
    }
}
