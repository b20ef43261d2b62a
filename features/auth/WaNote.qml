import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// A note of the WhatsApp panel: an icon and small text on a ground tinted with the note's colour,
// read out when it appears.
Rectangle {
    id: root

    property alias text: body.text
    property string glyph
    property color tone: VeltoColors.info

    implicitHeight: row.implicitHeight + 2 * Theme.spaceM
    radius: Theme.radiusControl
    color: Theme.fade(root.tone, VeltoColors.isDark ? 0.16 : 0.08)
    Accessible.role: Accessible.AlertMessage
    Accessible.name: body.text

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: Theme.spaceM
        spacing: Theme.spaceS + Theme.spaceXxs

        KitIcon {
            Layout.alignment: Qt.AlignTop // qmllint disable
            glyph: root.glyph
            size: Theme.sizeIconSmall
            tone: root.tone
        }
        Label {
            id: body

            Layout.fillWidth: true
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: VeltoColors.text
            font: Theme.bodySmall
        }
    }
}
