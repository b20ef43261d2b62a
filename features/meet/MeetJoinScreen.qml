import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Meet
import Velto.Widgets

// The room's arguments read the page's state from inside the loader's component, which Qt 6.4's
// linter takes for unqualified access.
// qmllint disable unqualified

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
        // The panel stands in the middle of the page below the bar.
        EmptyState {
            objectName: "joinError"
            y: bar.height + Math.max(0, (parent.height - bar.height - height) / 2)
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
    Loader {
        objectName: "meetRoom"
        anchors.fill: parent
        active: join.phase === "room"

        sourceComponent: MeetRoomScreen {
            args: ({
                    "slug": join.slug,
                    "audio": join.audioOnly,
                    "direct": join.direct
                })
        }
    }
}
