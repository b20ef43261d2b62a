import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// A page of the community: the app bar with its title and actions over the content.
Rectangle {
    id: root

    property string title
    default property alias content: body.data
    property alias actions: bar.actions
    property bool dark: false

    signal backRequested

    color: root.dark ? Theme.nearBlack : VeltoColors.paper

    BigAppBar {
        id: bar

        width: parent.width
        title: root.title
        canGoBack: true
        onBack: root.backRequested()
    }
    Item {
        id: body

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
}
