import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// A small round icon button of a page tile, named by its tooltip. The grid holds dozens of
// tiles at once, so it is a plain item rather than a control.
Item {
    id: root

    property string glyph
    property string tooltip
    property color tone: VeltoColors.text
    property color fill: Theme.transparent

    signal clicked

    implicitWidth: 30
    implicitHeight: 30
    opacity: root.enabled ? 1 : 0.38
    Accessible.role: Accessible.Button
    Accessible.name: root.tooltip
    Accessible.onPressAction: root.clicked()
    ToolTip.visible: area.containsMouse && !area.pressed && root.tooltip.length > 0
    ToolTip.text: root.tooltip
    ToolTip.delay: Theme.motionTooltipDelay

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: area.containsMouse ? Theme.hover : root.fill
    }
    KitIcon {
        anchors.centerIn: parent
        glyph: root.glyph
        size: Theme.sizeIconSmall
        tone: root.tone
    }
    // Takes the press, so the tile under it sees no tap.
    MouseArea {
        id: area

        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
