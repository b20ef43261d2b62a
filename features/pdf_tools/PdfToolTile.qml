import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// One tool of the hub: its icon, title and line; an unavailable tool says so and still opens.
SoftCard {
    id: root

    // {id, title, line, icon, color, available, accessible}
    property var tool: ({})

    objectName: "pdfTool_" + (root.tool.id ?? "")
    tappable: true
    innerPadding: Theme.spaceM
    accessibleLabel: root.tool.accessible ?? ""

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceS

        PdfToolBadge {
            glyph: root.tool.icon ?? ""
            tone: root.tool.color ?? VeltoColors.text
            muted: !(root.tool.available ?? true)
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: root.tool.title ?? ""
            font: Theme.listTitle
            color: VeltoColors.text
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: root.tool.line ?? ""
            font: Theme.bodySmall
            color: VeltoColors.muted
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 2
        }
    }
}
