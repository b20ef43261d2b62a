import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// One queued clock-in: its state icon, title with the state badge, the detail line and, for
// finished entries, the close button.
Item {
    id: root

    // {id, title, badge, tone, glyph, spinning, detail, removable}
    required property var row

    readonly property color tone: VeltoColors[root.row.tone]

    signal remove(string id)

    implicitHeight: content.implicitHeight + Theme.spaceS

    Rectangle {
        width: root.width
        height: Theme.sizeHairline
        color: VeltoColors.lineSoft
    }
    RowLayout {
        id: content

        y: Theme.spaceS
        width: root.width
        spacing: Theme.spaceSM

        Item {
            Layout.preferredWidth: 22
            Layout.preferredHeight: 22
            Layout.alignment: Qt.AlignTop // qmllint disable

            BusyIndicator {
                anchors.fill: parent
                visible: root.row.spinning
                running: root.row.spinning
            }
            KitIcon {
                anchors.centerIn: parent
                visible: !root.row.spinning
                glyph: root.row.glyph
                size: 20
                tone: root.tone
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceXsS

                Label {
                    objectName: "entryTitle"
                    text: root.row.title
                    textFormat: Text.PlainText
                    font: Theme.listTitle
                    color: VeltoColors.text
                }
                Badge2 {
                    objectName: "entryBadge"
                    text: root.row.badge
                    tone: root.tone
                }
            }
            Label {
                objectName: "entryDetail"
                Layout.fillWidth: true
                text: root.row.detail
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
            }
        }
        RoundIconButton {
            objectName: "entryRemove"
            visible: root.row.removable
            glyph: Theme.iconClose
            tooltip: "Hapus dari daftar"
            onClicked: root.remove(root.row.id)
        }
    }
}
