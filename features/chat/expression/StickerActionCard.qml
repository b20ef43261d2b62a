import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// One of the manager's action cards: a tinted circle with the icon over its label.
AbstractButton {
    id: root

    property string glyph
    property string label
    // The circle's tint and the icon's colour.
    property color tone: VeltoColors.accentChat

    signal tapped

    implicitHeight: Math.max(96, content.implicitHeight + 2 * Theme.spaceM)
    Accessible.role: Accessible.Button
    Accessible.name: root.label
    onClicked: root.tapped()

    background: Rectangle {
        radius: 14
        color: root.hovered ? VeltoColors.surface2 : VeltoColors.surface
        border.color: VeltoColors.line
        border.width: 1
    }
    contentItem: Item {}

    Column {
        id: content

        anchors.centerIn: parent
        width: parent.width - 2 * Theme.spaceS
        spacing: Theme.spaceS

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 44
            height: 44
            radius: 22
            color: VeltoColors.tint(root.tone)

            Label {
                anchors.centerIn: parent
                text: root.glyph
                textFormat: Text.PlainText
                font.family: Theme.iconFamily
                font.pixelSize: Theme.sizeIcon
                color: root.tone
                Accessible.ignored: true
            }
        }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.label
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            color: VeltoColors.text
        }
    }
}
