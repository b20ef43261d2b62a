import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// A pushed page of the console: its app bar with the way back over a console list.
Rectangle {
    id: root

    property string title
    // Where the way back leads when the page is the first of its area.
    property string home: "/superadmin"
    default property alias content: list.content
    property alias refreshing: list.refreshing
    property alias actions: bar.actions

    signal refreshRequested

    color: VeltoColors.paper

    BigAppBar {
        id: bar

        width: parent.width
        title: root.title
        canGoBack: true
        onBack: {
            if (!VeltoOneAppState.back())
                VeltoOneAppState.router.go(root.home);
        }
    }
    ConsoleList {
        id: list

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        onRefreshRequested: root.refreshRequested()
    }
}
