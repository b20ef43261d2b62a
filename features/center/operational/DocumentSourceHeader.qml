import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// What an add form is about, above its fields: the picture's preview, then the source's icon, its
// name and a second line.
ColumnLayout {
    id: root

    // {icon, tone, title, subtitle, preview}
    required property var head

    spacing: Theme.spaceM

    DocumentPreview {
        visible: (root.head.preview ?? "").length > 0
        Layout.fillWidth: true
        Layout.preferredHeight: 200
        source: root.head.preview ?? ""
    }
    SoftCard {
        id: card

        Layout.fillWidth: true
        innerPadding: Theme.spaceML

        RowLayout {
            width: card.availableWidth
            spacing: Theme.spaceM

            Rectangle {
                Layout.preferredWidth: 44
                Layout.preferredHeight: 44
                radius: Theme.radiusNote
                color: VeltoColors.tint(CenterUi.tone(root.head.tone ?? "info"))

                CenterIcon {
                    anchors.centerIn: parent
                    name: root.head.icon ?? ""
                    tone: CenterUi.tone(root.head.tone ?? "info")
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs

                Label {
                    Layout.fillWidth: true
                    text: root.head.title ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: VeltoColors.text
                    font: Theme.sans(14, Font.Bold, 0)
                }
                Label {
                    Layout.fillWidth: true
                    text: root.head.subtitle ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.muted
                    font: Theme.caption
                }
            }
        }
    }
}
