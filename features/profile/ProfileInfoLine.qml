import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums and easing groups, nor
// members of maps and lists handed over from C++.
// qmllint disable

// One read-only line of a card: the label in a fixed column and the value beside it, with an
// optional lock before the label and a hairline below unless it is the last line.
Item {
    id: root

    property string label
    property string value
    property real labelWidth: Theme.sizeLabelColumn
    property bool locked: false
    property bool last: false

    implicitHeight: line.implicitHeight + 2 * Theme.spaceM

    RowLayout {
        id: line

        anchors.fill: parent
        anchors.leftMargin: Theme.spaceL
        anchors.rightMargin: Theme.spaceL
        spacing: Theme.spaceS

        KitIcon {
            visible: root.locked
            glyph: Theme.iconLock
            size: Theme.sizeIconTiny
            tone: VeltoColors.faint
        }
        Label {
            Layout.preferredWidth: root.labelWidth
            text: root.label
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.muted
            font: Theme.captionRegular
        }
        Label {
            Layout.fillWidth: true
            text: root.value
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.text
            font: Theme.listTitle
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Theme.spaceL
        height: Theme.sizeHairline
        visible: !root.last
        color: VeltoColors.lineSoft
    }
}
