import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// A page of the community: the app bar with its title and actions over the content. A dark page
// (the reels) is a full-bleed black player: its content runs under a see-through bar with a white
// title and icons, and barHeight tells the content how much of its top the bar covers.
Rectangle {
    id: root

    property string title
    default property alias content: body.data
    property alias actions: bar.actions
    property bool dark: false
    readonly property real barHeight: bar.height

    signal backRequested

    color: root.dark ? Theme.nearBlack : VeltoColors.paper

    BigAppBar {
        id: bar

        z: 2
        width: parent.width
        fill: root.dark ? Theme.transparent : VeltoColors.paper
        titleShadow: root.dark
        ink: root.dark ? Theme.textOnDark : VeltoColors.text
        title: root.title
        canGoBack: true
        onBack: root.backRequested()
    }
    Item {
        id: body

        anchors.top: root.dark ? parent.top : bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
}
