import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// One stage of the candidate funnel: icon, label, a bar against the largest stage and the count.
ItemDelegate {
    id: root

    required property var modelData

    signal activated(string stage)

    implicitHeight: Math.max(Theme.sizeTap, rowContent.implicitHeight)
    padding: 0
    Accessible.name: root.modelData.a11y
    onClicked: root.activated(root.modelData.key)

    background: Rectangle {
        color: root.hovered ? Theme.hover : Theme.transparent
    }
    contentItem: RowLayout {
        id: rowContent

        spacing: Theme.spaceS

        KitIcon {
            glyph: root.modelData.glyph
            size: Theme.sizeIconSmall
            tone: root.modelData.color
        }
        Label {
            Layout.preferredWidth: Math.max(Theme.sizeLabelColumn * 0.66, implicitWidth)
            text: root.modelData.label
            textFormat: Text.PlainText
            maximumLineCount: 1
            font: Theme.labelLarge
            color: VeltoColors.text
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: Theme.spaceS
            radius: Theme.radiusTiny
            color: VeltoColors.paper2

            Rectangle {
                width: parent.width * root.modelData.fraction
                height: parent.height
                radius: parent.radius
                color: root.modelData.color
            }
        }
        Label {
            Layout.preferredWidth: Math.max(Theme.sizeTap * 0.75, implicitWidth)
            horizontalAlignment: Text.AlignRight
            text: root.modelData.count
            textFormat: Text.PlainText
            font: Theme.count
            color: VeltoColors.text
        }
    }
}
