import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// A project linked to a location: the priority bar, its name, status and deadline, and with the
// right to edit the button that unlinks it (a chevron otherwise).
ItemDelegate {
    id: root

    property var project: ({})
    property bool canEdit: false

    signal unlinkRequested
    signal tapped

    padding: Theme.spaceS
    Accessible.name: root.project.name ?? ""
    onClicked: root.tapped()

    background: Rectangle {
        radius: Theme.radiusNote
        color: root.hovered ? Theme.hover : Theme.transparent
    }
    contentItem: RowLayout {
        spacing: Theme.spaceM

        Rectangle {
            Layout.preferredWidth: Theme.spaceXs
            Layout.preferredHeight: Theme.sizeChip
            radius: Theme.radiusTiny
            color: CenterUi.statusColor(root.project.priority ?? "")
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            Label {
                Layout.fillWidth: true
                text: root.project.name ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: VeltoColors.text
                font: Theme.sans(14.5, Font.Bold, 0)
            }
            RowLayout {
                spacing: Theme.spaceS

                StatusPill {
                    status: root.project.status ?? ""
                }
                Label {
                    Layout.fillWidth: true
                    text: root.project.deadline ?? ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: VeltoColors.muted
                    font: Theme.caption
                }
            }
        }
        KitToolButton {
            visible: root.canEdit
            contentItem: CenterIcon {
                name: "link_off"
                tone: VeltoColors.muted
            }
            ToolTip.text: "Lepas dari lokasi"
            ToolTip.visible: hovered
            Accessible.name: "Lepas dari lokasi"
            onClicked: root.unlinkRequested()
        }
        CenterIcon {
            visible: !root.canEdit
            name: "chevron_right"
            tone: VeltoColors.muted
        }
    }
}
