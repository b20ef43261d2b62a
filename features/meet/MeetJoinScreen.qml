import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Meet
import Velto.Widgets

// Joining by slug, meeting link or chat hand-off link: a dark waiting page, the error page, or
// the meeting room.
Rectangle {
    id: root

    required property var route

    objectName: "meetJoinScreen"
    color: join.phase === "waiting" ? MeetText.roomBackground : VeltoColors.paper
    Component.onCompleted: join.start(root.route.args ?? {})

    MeetJoinScreenState {
        id: join

        objectName: "joinState"
    }
    BusyIndicator {
        objectName: "joinWaiting"
        anchors.centerIn: parent
        visible: join.phase === "waiting"
        running: visible
        Accessible.name: "Membuka meeting"
    }
    Item {
        anchors.fill: parent
        visible: join.phase === "error"

        BigAppBar {
            id: bar

            width: parent.width
            title: "Gabung meeting"
            canGoBack: true
            onBack: if (!VeltoOneAppState.router.pop())
                VeltoOneAppState.router.go("/")
        }
        EmptyState {
            objectName: "joinError"
            anchors.top: bar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            glyph: "link_off"
            title: "Tidak dapat membuka meeting"
            message: join.failureText
            hasAction: true
            actionLabel: "Kembali"
            actionGlyph: Theme.iconBack
            onAction: if (!VeltoOneAppState.router.pop())
                VeltoOneAppState.router.go("/")
        }
    }
    // The meeting room is not part of this version yet.
    FeatureUnavailablePage {
        objectName: "meetRoom"
        anchors.fill: parent
        visible: join.phase === "room"
        route: root.route
    }
}
