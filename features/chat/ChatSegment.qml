import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// One segment of a segmented choice: an icon and a label, filled when selected.
Rectangle {
    id: root

    required property string label
    required property string glyph
    required property bool selected
    property bool first: false
    property bool last: false

    signal chosen

    implicitHeight: 40
    implicitWidth: row.implicitWidth + 24
    // The outer ends follow the frame's round corners.
    radius: root.first || root.last ? 19 : 0
    color: root.selected ? VeltoColors.tabSoft : (hover.hovered ? VeltoColors.surface2 : VeltoColors.surface)

    // Squares the inner side of an end segment.
    Rectangle {
        visible: root.first || root.last
        width: parent.width / 2
        height: parent.height
        x: root.first ? parent.width / 2 : 0
        color: parent.color
    }
    // The line between two segments.
    Rectangle {
        visible: !root.last
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: VeltoColors.line
        z: 1
    }
    Accessible.role: Accessible.RadioButton
    Accessible.name: root.label
    Accessible.checkable: true
    Accessible.checked: root.selected
    Accessible.onPressAction: root.chosen()

    RowLayout {
        id: row

        anchors.centerIn: parent
        spacing: Theme.spaceXsS

        KitIcon {
            glyph: root.glyph
            size: 18
            tone: root.selected ? VeltoColors.tabDark : VeltoColors.muted
        }
        Label {
            text: root.label
            textFormat: Text.PlainText
            color: root.selected ? VeltoColors.tabDark : VeltoColors.text
            font.pointSize: Theme.bodyCompact.pointSize
            font.weight: root.selected ? Font.DemiBold : Font.Normal
        }
    }
    TapHandler {
        onTapped: root.chosen()
    }
    HoverHandler {
        id: hover

        cursorShape: Qt.PointingHandCursor
    }
}
