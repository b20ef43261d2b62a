import QtQuick
import QtQuick.Controls
import Velto.Core

// A small status label in a colour on a tint of it.
Rectangle {
    id: root

    required property string text
    property color tone: VeltoColors.info

    implicitWidth: label.implicitWidth + 14
    implicitHeight: label.implicitHeight + 6
    radius: Theme.radiusTag
    color: Theme.fade(root.tone, VeltoColors.isDark ? 0.2 : 0.11)

    Label {
        id: label

        anchors.centerIn: parent
        width: Math.min(implicitWidth, Math.max(0, root.width - 14))
        text: root.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: root.tone
        font: Theme.badgeLabel
        lineHeight: 1.2
    }
}
