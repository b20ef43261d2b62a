import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// The integrity warning of the server under the progress row, with its close button.
Rectangle {
    id: root

    property string text

    signal closed

    implicitHeight: row.implicitHeight + 2 * Theme.spaceM
    radius: 14
    color: VeltoColors.badSoft
    border.width: 1
    border.color: VeltoColors.tint(VeltoColors.bad, 0.3)
    objectName: "runnerWarning"

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: Theme.spaceM
        anchors.rightMargin: Theme.spaceXs
        spacing: Theme.spaceS

        KitIcon {
            glyph: "warning"
            size: 20
            tone: VeltoColors.bad
        }
        Label {
            Layout.fillWidth: true
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.sans(13, Font.DemiBold, 0)
            lineHeight: 1.35
            color: AsmStyle.bannerInk(VeltoColors.isDark)
        }
        IconToolButton {
            glyph: "close"
            tooltip: "Tutup"
            tone: VeltoColors.bad
            onClicked: root.closed()
        }
    }
}
