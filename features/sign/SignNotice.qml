import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable
// A banner of the signing flow: an icon in the accent colour beside a short text.
Rectangle {
    id: root

    property string glyph
    property color tone: VeltoColors.warn
    property color ground: VeltoColors.warnSoft
    property string text

    implicitHeight: row.implicitHeight + 24
    radius: 14
    color: root.ground
    border.width: 1
    border.color: Theme.fade(root.tone, 0.25)
    Accessible.role: Accessible.StaticText
    Accessible.name: root.text

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: 12
        spacing: 10

        KitIcon {
            Layout.alignment: Qt.AlignTop
            glyph: root.glyph
            tone: root.tone
            size: 20
            Accessible.ignored: true
        }
        Label {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.text
        }
    }
}
