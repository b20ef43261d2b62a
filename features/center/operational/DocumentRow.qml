import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// One project document: the stored picture or the glyph of its kind, the title with the source's
// badge, the file or host line, who added it and when, and the options button.
SoftCard {
    id: root

    required property var row

    signal menuRequested

    innerPadding: Theme.spaceML
    tappable: true
    longPressable: true
    accessibleLabel: root.row.title
    onLongPressed: root.menuRequested()

    RowLayout {
        width: root.availableWidth
        spacing: Theme.spaceM

        Item {
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            Layout.alignment: Qt.AlignTop // qmllint disable

            ProtectedImage {
                visible: root.row.thumb.length > 0
                anchors.fill: parent
                path: visible ? root.row.thumb : ""
                radius: 13
                semanticLabel: root.row.title
            }
            Rectangle {
                visible: root.row.thumb.length === 0
                anchors.fill: parent
                radius: 13
                color: VeltoColors.tint(CenterUi.tone(root.row.tone))

                CenterIcon {
                    anchors.centerIn: parent
                    name: root.row.icon
                    tone: CenterUi.tone(root.row.tone)
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceS

                Label {
                    Layout.fillWidth: true
                    text: root.row.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: VeltoColors.text
                    font: Theme.listTitle
                }
                Badge2 {
                    visible: root.row.badge.length > 0
                    text: root.row.badge
                    tone: CenterUi.tone(root.row.badgeTone)
                }
            }
            Label {
                visible: text.length > 0
                Layout.fillWidth: true
                text: root.row.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: VeltoColors.muted
                font: Theme.bodySmall
            }
            Label {
                visible: text.length > 0
                Layout.fillWidth: true
                text: root.row.meta
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: VeltoColors.faint
                font: Theme.caption
            }
        }
        KitToolButton {
            objectName: "docMenu_" + root.row.title
            Layout.alignment: Qt.AlignTop // qmllint disable
            contentItem: CenterIcon {
                name: "more_vert"
                tone: VeltoColors.muted
            }
            ToolTip.text: "Opsi dokumen"
            ToolTip.visible: hovered
            Accessible.name: "Opsi dokumen"
            onClicked: root.menuRequested()
        }
    }
}
