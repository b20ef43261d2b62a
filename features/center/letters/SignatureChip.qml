import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// A translucent pill of the signature header: a small icon and at most two lines of text.
Rectangle {
    id: root

    property string glyph
    property string text
    property real maxWidth: Theme.sizeSheetWidth

    implicitWidth: Math.min(root.maxWidth, row.implicitWidth + 2 * Theme.spaceM)
    implicitHeight: row.implicitHeight + 2 * Theme.spaceXsS
    width: root.implicitWidth
    height: root.implicitHeight
    radius: Theme.radiusPill
    color: Theme.fade(Theme.textOnDark, 0.16)

    Row {
        id: row

        x: Theme.spaceM
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spaceXsS

        KitIcon {
            anchors.verticalCenter: parent.verticalCenter
            glyph: root.glyph
            size: Theme.sizeIconTiny
            tone: Theme.textOnDark
        }
        Label {
            width: Math.min(implicitWidth, root.maxWidth - 2 * Theme.spaceM - Theme.sizeIconTiny - Theme.spaceXsS)
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: Theme.caption
            color: Theme.textOnDark
        }
    }
}
