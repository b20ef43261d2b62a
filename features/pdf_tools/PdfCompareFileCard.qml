import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// One side of the comparison: its letter badge, "Versi lama" or "Versi baru", the chosen file's
// name or "Pilih PDF", and a swap icon; a tap asks for another file.
ItemDelegate {
    id: root

    required property string letter
    required property string label
    required property string fileName
    required property color tone

    Accessible.name: root.label + ": " + (root.fileName.length > 0 ? root.fileName : "Pilih PDF")
    padding: Theme.spaceL

    background: Rectangle {
        radius: Theme.radiusCard
        color: root.hovered ? VeltoColors.paper2 : VeltoColors.surface
        border.color: VeltoColors.line
        border.width: 1
    }
    contentItem: RowLayout {
        spacing: Theme.spaceM

        Rectangle {
            Layout.preferredWidth: Theme.spaceXxxxl
            Layout.preferredHeight: Theme.spaceXxxxl
            radius: width / 2
            color: VeltoColors.tint(root.tone, 0.12)

            Label {
                anchors.centerIn: parent
                text: root.letter
                textFormat: Text.PlainText
                font.family: Theme.titleLarge.family
                font.pixelSize: Theme.titleLarge.pixelSize
                font.weight: Font.ExtraBold
                color: root.tone
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            Label {
                Layout.fillWidth: true
                text: root.label
                textFormat: Text.PlainText
                font: Theme.labelSmall
                color: VeltoColors.muted
            }
            Label {
                Layout.fillWidth: true
                text: root.fileName.length > 0 ? root.fileName : "Pilih PDF"
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.listTitle
                color: VeltoColors.text
            }
        }
        KitIcon {
            glyph: "swap_horiz"
            tone: VeltoColors.muted
        }
    }
}
