import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Home

// A filter chip: a pill, filled while selected, with an optional leading glyph.
AbstractButton {
    id: root

    property string label
    property string glyph
    property color tone: VeltoColors.text
    property bool selected: false

    text: root.label
    implicitHeight: Theme.sizeChip
    implicitWidth: chipRow.implicitWidth + 2 * Theme.spaceM
    focusPolicy: Qt.StrongFocus // qmllint disable
    checkable: false
    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.checkable: true
    Accessible.checked: root.selected

    background: Rectangle {
        radius: Theme.radiusPill
        color: root.selected ? HomeMetrics.chipSelectedFill : VeltoColors.surface
        border.width: 1
        border.color: root.selected ? HomeMetrics.chipSelectedFill : VeltoColors.line

        Behavior on color  {
            ColorAnimation {
                duration: Theme.motionNormal
            }
        }
    }
    contentItem: Item { // qmllint disable
        RowLayout {
            id: chipRow

            anchors.centerIn: parent
            spacing: Theme.spaceXsS

            KitIcon {
                visible: root.glyph.length > 0
                glyph: root.glyph
                size: Theme.sizeIconTiny
                tone: root.selected ? HomeMetrics.chipSelectedInk : root.tone
            }
            Label {
                text: root.label
                textFormat: Text.PlainText
                font: Theme.chip
                color: root.selected ? HomeMetrics.chipSelectedInk : VeltoColors.text
            }
        }
    }
}
