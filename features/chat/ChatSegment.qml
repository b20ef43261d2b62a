import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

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
    color: root.selected ? VeltoColors.tabSoft : (hover.hovered ? VeltoColors.surface2 : VeltoColors.surface)
    border.width: 1
    border.color: VeltoColors.line
    radius: 0
    Accessible.role: Accessible.RadioButton
    Accessible.name: root.label
    Accessible.checkable: true
    Accessible.checked: root.selected
    Accessible.onPressAction: root.chosen()

    // Rounded outer ends: the segment's own corners are drawn by a rounded copy behind it.
    Rectangle {
        z: -1
        anchors.fill: parent
        anchors.leftMargin: root.first ? 0 : -20
        anchors.rightMargin: root.last ? 0 : -20
        visible: root.first || root.last
        radius: 20
        color: root.color
        border.width: 1
        border.color: VeltoColors.line
    }
    RowLayout {
        id: row

        anchors.centerIn: parent
        spacing: 6

        KitIcon {
            glyph: root.glyph
            size: 18
            tone: root.selected ? VeltoColors.tabDark : VeltoColors.muted
        }
        Label {
            text: root.label
            textFormat: Text.PlainText
            color: root.selected ? VeltoColors.tabDark : VeltoColors.text
            font.pixelSize: 14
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
