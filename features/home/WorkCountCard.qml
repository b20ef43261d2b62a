import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The count of open work items that need the user's action; no height at 0.
Item {
    id: root

    required property int count

    signal tapped

    objectName: "workCountCard"
    implicitHeight: root.count !== 0 ? card.implicitHeight : 0
    clip: true
    visible: root.implicitHeight > 0

    Behavior on implicitHeight  {
        NumberAnimation {
            duration: Theme.motionReduced ? 0 : 220
            easing.type: Easing.OutCubic // qmllint disable
        }
    }

    SoftCard {
        id: card

        width: root.width
        innerPadding: Theme.spaceL
        tappable: true
        accessibleLabel: root.count + " hal perlu tindakan"
        onTapped: root.tapped()

        RowLayout {
            width: parent.width
            spacing: Theme.spaceM

            KitIcon {
                glyph: "task_alt"
                size: Theme.sizeIcon
                tone: Theme.accent
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs

                Label {
                    objectName: "workCountTitle"
                    Layout.fillWidth: true
                    text: root.count + " hal perlu tindakan"
                    textFormat: Text.PlainText
                    font: Theme.titleMediumBold
                    color: VeltoColors.text
                    elide: Text.ElideRight
                }
                Label {
                    Layout.fillWidth: true
                    text: "Persetujuan, tanda tangan, tugas, pengingat"
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                    elide: Text.ElideRight
                }
            }
            KitIcon {
                glyph: Theme.iconChevron
                size: Theme.sizeIconSmall
                tone: VeltoColors.faint
            }
        }
    }
}
