import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Core
import Velto.Meet
import Velto.Widgets

// The room's arguments read the page's state from inside the loader's component, which Qt 6.4's
// linter takes for unqualified access.
// qmllint disable unqualified

// The Qt 6.4 linter resolves neither Qt's enums, the QtQml types nor the roles of the state's
// maps here.
// qmllint disable

// An instant meeting: created on the spot, announced in the chat it came from, then the room.
Rectangle {
    id: root

    required property var route

    objectName: "meetInstantScreen"
    color: instant.phase === "error" ? VeltoColors.paper : MeetText.roomBackground
    Component.onCompleted: instant.start(root.route.args ?? {})

    MeetInstantScreenState {
        id: instant

        objectName: "instantState"
    }
    Item {
        anchors.fill: parent
        visible: instant.phase === "waiting"

        RoundIconButton {
            objectName: "instantClose"
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.margins: Theme.spaceM
            glyph: Theme.iconClose
            tooltip: "Batal"
            fill: Theme.transparent
            ink: MeetText.roomText
            outlineWidth: 0
            onClicked: VeltoOneAppState.router.pop()
        }
        ColumnLayout {
            anchors.centerIn: parent
            spacing: Theme.spaceL

            BusyIndicator {
                Layout.alignment: Qt.AlignHCenter
                running: instant.phase === "waiting"
                Material.accent: MeetText.roomAccent
            }
            Label {
                objectName: "instantWaiting"
                Layout.alignment: Qt.AlignHCenter
                text: instant.waitingText
                textFormat: Text.PlainText
                color: MeetText.roomText
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
        }
    }
    Item {
        anchors.fill: parent
        visible: instant.phase === "error"

        BigAppBar {
            id: bar

            width: parent.width
            title: "Meeting sekarang"
            canGoBack: true
            onBack: VeltoOneAppState.router.pop()
        }
        ErrorState {
            objectName: "instantError"
            anchors.top: bar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            error: instant.failureText
            defaultTitle: "Meeting belum bisa dibuat"
            canRetry: true
            onRetry: instant.retry()
        }
    }
    // The room joins at once with the remembered microphone and camera, then offers the invite.
    Loader {
        objectName: "meetRoom"
        anchors.fill: parent
        active: instant.phase === "room"

        sourceComponent: MeetRoomScreen {
            args: ({
                    "slug": instant.slug,
                    "direct": true,
                    "remember": true,
                    "invite": true,
                    "notice": instant.inviteNotice
                })
        }
    }
}
