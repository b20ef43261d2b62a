import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// The layer over the runner's body while the answers go in.
Rectangle {
    color: Theme.fade(VeltoColors.paper, 0.85)
    Accessible.role: Accessible.AlertMessage
    Accessible.name: "Mengumpulkan jawaban"

    MouseArea {
        anchors.fill: parent
    }
    Column {
        anchors.centerIn: parent
        spacing: Theme.spaceM

        ArcSpinner {
            anchors.horizontalCenter: parent.horizontalCenter
        }
        Label {
            text: "Mengumpulkan jawaban…"
            font: Theme.titleSmall
            color: VeltoColors.text
        }
    }
}
