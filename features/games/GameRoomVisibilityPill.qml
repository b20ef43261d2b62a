import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// "Room Tertutup" or "Room Terbuka": whether a room takes only the people who were invited.
Rectangle {
    id: root

    property bool isPrivate: false
    property bool compact: false

    readonly property color tone: root.isPrivate ? Theme.gamePrivateInk : VeltoColors.ok

    implicitWidth: row.implicitWidth + (root.compact ? 14 : 18)
    implicitHeight: row.implicitHeight + (root.compact ? 4 : 6)
    radius: height / 2
    color: root.isPrivate ? Theme.gamePrivateGround : VeltoColors.okSoft
    Accessible.role: Accessible.StaticText
    Accessible.name: root.isPrivate ? "Room Tertutup, khusus undangan" : "Room Terbuka"

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 4

        KitIcon {
            anchors.verticalCenter: parent.verticalCenter
            glyph: root.isPrivate ? "lock" : "public"
            size: root.compact ? 12 : 14
            tone: root.tone
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: root.isPrivate ? "Room Tertutup" : "Room Terbuka"
            textFormat: Text.PlainText
            font: root.compact ? Theme.badge : Theme.gamePill
            color: root.tone
        }
    }
}
