import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// A compact figure over its label on a faint tile of its colour; read out as one line, never a
// button.
Rectangle {
    id: root

    property string value
    property string label
    property color tone: VeltoColors.info

    implicitWidth: Math.max(valueText.implicitWidth, labelText.implicitWidth) + 2 * Theme.spaceM
    implicitHeight: column.implicitHeight + 2 * Theme.spaceM
    radius: Theme.radiusNote
    color: VeltoColors.tint(root.tone, 0.08)
    Accessible.role: Accessible.StaticText
    Accessible.name: root.label + ": " + root.value

    Column {
        id: column

        anchors.centerIn: parent
        width: parent.width - 2 * Theme.spaceS

        Label {
            id: valueText

            width: parent.width
            text: root.value
            textFormat: Text.PlainText
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10
            font: Theme.stat
            color: root.tone
            Accessible.ignored: true
        }
        Label {
            id: labelText

            width: parent.width
            text: root.label
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            font: Theme.captionRegular
            color: VeltoColors.muted
            Accessible.ignored: true
        }
    }
}
