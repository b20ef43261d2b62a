import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// The frame of an engagement screen: the large app bar and a column that scrolls and can always be
// pulled to refresh.
Rectangle {
    id: root

    property string title
    property bool refreshing: false
    // A camera's page: black, with its bar's title and icons in white.
    property bool dark: false
    default property alias content: body.data
    property alias actions: bar.actions
    property alias flick: list

    signal refresh

    // Over the whole window, not this page: a form's "sent" or "deleted" comes just as its page
    // gives way to the next one, and must still be read there.
    function toast(message: string, bad: bool) {
        VeltoOneAppState.showToast(message, bad, "", "");
    }
    function go(location: string) {
        VeltoOneAppState.router?.push(location);
    }

    color: root.dark ? Theme.cameraPage : VeltoColors.paper

    BigAppBar {
        id: bar

        width: parent.width
        title: root.title
        fill: root.color
        ink: root.dark ? Theme.cameraInk : VeltoColors.text
        canGoBack: true
        onBack: VeltoOneAppState.back()
    }
    Flickable {
        id: list

        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: body.implicitHeight + Theme.spaceXxxl * 2
        clip: true
        boundsBehavior: Flickable.DragOverBounds

        PullToRefresh {
            parent: list.parent
            target: list
            running: root.refreshing
            onTriggered: root.refresh()
        }
        Column {
            id: body

            x: Math.max(Theme.spaceL, (list.width - width) / 2)
            y: Theme.spaceXs
            width: Math.min(list.width - 2 * Theme.spaceL, Theme.sizeFormWidth + Theme.sizeColumnWidth / 2)
            spacing: Theme.spaceM
        }
    }
}
