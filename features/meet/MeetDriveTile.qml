import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// A file of the meeting kept in VelDrive: icon, name, a line about it, and a chevron; a tap
// opens it.
ItemDelegate {
    id: root

    property string glyph
    property string title
    property string subtitle

    padding: Theme.spaceM
    Accessible.role: Accessible.Button
    Accessible.name: root.title

    background: Rectangle {
        radius: Theme.radiusCard
        color: root.pressed ? Theme.pressed : (root.hovered ? Theme.hover : VeltoColors.surface)
        border.color: VeltoColors.line
        border.width: Theme.sizeHairline
    }
    contentItem: RowLayout {
        spacing: Theme.spaceM

        Rectangle {
            implicitWidth: 40
            implicitHeight: 40
            radius: Theme.radiusSmall
            color: VeltoColors.tint(VeltoColors.info, 0.11)

            KitIcon {
                anchors.centerIn: parent
                glyph: root.glyph
                tone: VeltoColors.info
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            Label {
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.titleMedium
                color: VeltoColors.text
            }
            Label {
                objectName: "driveTileLine"
                Layout.fillWidth: true
                text: root.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
        }
        KitIcon {
            glyph: Theme.iconChevron
            tone: VeltoColors.faint
        }
    }
}
