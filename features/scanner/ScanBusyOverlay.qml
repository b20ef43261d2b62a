import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// Covers the review while a long step runs and says which.
Rectangle {
    id: root

    property string status

    color: VeltoColors.scrim

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
    }
    SoftCard {
        anchors.centerIn: parent
        innerPadding: Theme.spaceXl

        Column {
            spacing: 12

            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                running: root.visible
            }
            Label {
                objectName: "scanBusyStatus"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.status
                textFormat: Text.PlainText
                font: Theme.bodyMedium
                color: VeltoColors.text
                Accessible.role: Accessible.AlertMessage
                Accessible.name: root.status
            }
        }
    }
}
