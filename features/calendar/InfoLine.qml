// Qt 6.4's linter does not resolve the kit's layout attachments.
// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// A note across the width: an icon and a wrapping text on a soft tint of its colour.
Rectangle {
    id: root

    property string glyph: "info"
    property string text
    property color tone: VeltoColors.info

    implicitHeight: row.implicitHeight + Theme.spaceM * 2
    radius: 12
    color: Qt.alpha(root.tone, 0.1)
    Accessible.role: Accessible.StaticText
    Accessible.name: root.text

    RowLayout {
        id: row

        x: Theme.spaceM
        y: Theme.spaceM
        width: root.width - Theme.spaceM * 2
        spacing: Theme.spaceS

        KitIcon {
            Layout.alignment: Qt.AlignTop
            glyph: root.glyph
            size: 18
            tone: root.tone
        }
        Label {
            Layout.fillWidth: true
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.text
            font: Theme.sans(13.5, Font.Normal, 0)
            lineHeight: 1.35
        }
    }
}
