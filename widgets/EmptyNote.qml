import QtQuick
import QtQuick.Controls
import Velto.Core

// The compact empty note inside a card: a round icon, a heading, a message and an optional
// action control.
Rectangle {
    id: root

    property string glyph
    property string title
    property string message
    property Component actionControl: null

    implicitHeight: column.implicitHeight + 2 * Theme.spaceXxl
    radius: Theme.radiusControl
    color: VeltoColors.tint(VeltoColors.surface, VeltoColors.isDark ? 0.6 / 1.6 : 0.7)
    border.width: 1
    border.color: VeltoColors.line

    Column {
        id: column

        anchors.centerIn: parent
        width: parent.width - 2 * Theme.spaceXl
        spacing: 0

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 52
            height: 52
            radius: width / 2
            color: VeltoColors.paper2

            KitIcon {
                anchors.centerIn: parent
                glyph: root.glyph
                size: 26
                tone: VeltoColors.muted
            }
        }
        Item {
            width: 1
            height: Theme.spaceM
        }
        Label {
            objectName: "noteTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.text
            font: Theme.titleMedium
            Accessible.role: Accessible.Heading
        }
        Item {
            width: 1
            height: Theme.spaceXs
        }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.muted
            font: Theme.bodySmall
        }
        Item {
            visible: root.actionControl !== null
            width: 1
            height: Theme.spaceML
        }
        Loader {
            anchors.horizontalCenter: parent.horizontalCenter
            sourceComponent: root.actionControl
        }
    }
}
