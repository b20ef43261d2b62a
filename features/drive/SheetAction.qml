import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// One action row of a storage sheet: a tinted square with the icon, the label and an optional
// subtitle; destructive rows come in the error colour.
ItemDelegate {
    id: root

    property string glyph
    property string label
    property string subtitle
    property color tone: VeltoColors.ink3
    property bool plain: true

    objectName: "sheetAction_" + root.label
    leftPadding: 20
    rightPadding: 20
    Accessible.name: root.label

    background: Rectangle {
        color: root.down ? Theme.pressed : (root.hovered || root.visualFocus ? Theme.hover : Theme.transparent)
        border.width: root.visualFocus ? Theme.sizeFocusRing : 0
        border.color: Theme.focusRing
    }
    contentItem: RowLayout {
        spacing: Theme.spaceM

        Rectangle {
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36
            radius: 10
            color: Qt.alpha(root.tone, VeltoColors.isDark ? 0.16 : 0.1)

            KitIcon {
                anchors.centerIn: parent
                glyph: root.glyph
                size: 19
                tone: root.tone
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            Label {
                Layout.fillWidth: true
                text: root.label
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Theme.listTitle
                color: root.plain ? VeltoColors.text : root.tone
            }
            Label {
                Layout.fillWidth: true
                visible: root.subtitle !== ""
                text: root.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
        }
    }
}
