import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// A panel with an icon in a colour and a text on a soft background.
Rectangle {
    id: root

    property string glyph
    property color tone: VeltoColors.text
    property color fill: VeltoColors.surface
    property string text

    implicitHeight: row.implicitHeight + 2 * Theme.spaceL
    radius: Theme.radiusCard
    color: root.fill

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: Theme.spaceL
        spacing: Theme.spaceM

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
