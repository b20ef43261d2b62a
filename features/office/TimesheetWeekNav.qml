import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The week navigator: previous week, the week's name, dates and status (a tap picks a day),
// next week.
SoftCard {
    id: root

    // {title, range, statusLabel, statusTone, canNext}
    required property var nav

    signal previous
    signal next
    signal pick

    innerPadding: Theme.spaceS

    RowLayout {
        width: parent.width
        spacing: Theme.spaceS

        KitToolButton {
            objectName: "previousWeek"
            ToolTip.text: "Minggu sebelumnya"
            ToolTip.visible: hovered
            Accessible.name: ToolTip.text
            onClicked: root.previous()

            contentItem: KitIcon {
                glyph: "chevron_left"
            }
        }
        ItemDelegate {
            id: centre

            objectName: "weekPicker"
            Layout.fillWidth: true
            Accessible.name: root.nav.title + ", " + root.nav.range
            Accessible.description: "Pilih minggu"
            onClicked: root.pick()

            background: Rectangle {
                radius: Theme.radiusControl
                color: centre.down ? Theme.pressed : centre.hovered || centre.visualFocus ? Theme.hover : Theme.transparent
                border.width: centre.visualFocus ? Theme.sizeFocusRing : 0
                border.color: Theme.focusRing
            }
            contentItem: Column {
                spacing: Theme.spaceXxs

                Label {
                    objectName: "weekTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.nav.title ?? ""
                    textFormat: Text.PlainText
                    font: Theme.titleMedium
                    color: VeltoColors.text
                }
                Label {
                    objectName: "weekRange"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.nav.range ?? ""
                    textFormat: Text.PlainText
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Theme.caption.pixelSize / 2
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
                Pill {
                    objectName: "weekStatus"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.nav.statusLabel ?? ""
                    foreground: VeltoColors[root.nav.statusTone ?? "muted"]
                    background: VeltoColors.tint(VeltoColors[root.nav.statusTone ?? "muted"], 0.12)
                }
            }
        }
        KitToolButton {
            objectName: "nextWeek"
            enabled: root.nav.canNext ?? false
            ToolTip.text: "Minggu berikutnya"
            ToolTip.visible: hovered
            Accessible.name: ToolTip.text
            onClicked: root.next()

            contentItem: KitIcon {
                glyph: "chevron_right"
                tone: parent.enabled ? VeltoColors.text : VeltoColors.faint
            }
        }
    }
}
