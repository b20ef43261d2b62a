import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// Qt 6.4's linter does not resolve every type and property used here.
// qmllint disable

// A note on an event in one tone: an icon and a text on the tone's tint.
Rectangle {
    id: root

    property string glyph
    property string text
    property color tone: VeltoColors.info

    implicitHeight: row.implicitHeight + 2 * Theme.spaceM
    radius: Theme.radiusNote
    color: VeltoColors.tint(root.tone, 0.12)

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: Theme.spaceM
        spacing: Theme.spaceS

        KitIcon {
            Layout.alignment: Qt.AlignTop
            glyph: root.glyph
            tone: root.tone
        }
        Label {
            Layout.fillWidth: true
            text: root.text
            textFormat: Text.PlainText
            font: Theme.bodyMedium
            color: VeltoColors.text
            wrapMode: Text.Wrap
        }
    }
}
