import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Recorder
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the layouts' attached properties nor the
// members of the state's maps here.
// qmllint disable

// A chip of the live page: an icon and one line of text.
AbstractButton {
    id: root

    property string glyph
    property real maxWidth: Theme.sizeSheetWidth
    property string tip

    implicitHeight: Theme.sizeChip
    implicitWidth: Math.min(row.implicitWidth + 2 * Theme.spaceM, root.maxWidth)
    Accessible.name: root.text
    ToolTip.visible: root.tip.length > 0 && root.hovered
    ToolTip.text: root.tip

    background: Rectangle {
        radius: Theme.radiusPill
        color: RecorderUi.tone("liveChip", true)
    }
    contentItem: RowLayout {
        id: row

        spacing: Theme.spaceXs

        KitIcon {
            glyph: root.glyph
            size: Theme.sizeIconSmall
            tone: RecorderUi.tone("livePlace", true)
        }
        Label {
            Layout.fillWidth: true
            text: root.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.chip
            color: RecorderUi.tone("liveText", true)
        }
    }
}
