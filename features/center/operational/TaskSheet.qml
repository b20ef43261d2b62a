import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// The assignee row is drawn by the info row's loader, which a bound component refuses: it reaches
// the sheet by id.
// qmllint disable unqualified

// One task in full: its column and priority, title, label, assignee, dates and description;
// with the right to edit, chips that move it to another column and "Ubah kartu"; with the right
// to delete, "Hapus kartu". finished carries "edit", "delete" or "move:" and a column id.
VeltoSheet {
    id: root

    // What ProjectDetailState.taskDetails gives.
    property var details: ({})
    property bool canEdit: false
    property bool canDelete: false

    objectName: "taskSheet"
    openFraction: 0.62
    maxFraction: 0.92

    ColumnLayout {
        objectName: "taskSheetContent"
        // The sheet's side margins, as every sheet of the program keeps them.
        x: Theme.spaceXl
        width: parent.width - 2 * Theme.spaceXl
        spacing: Theme.spaceM

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            Rectangle {
                width: Theme.sizeDot
                height: Theme.sizeDot
                radius: width / 2
                color: root.details.columnColor ?? VeltoColors.muted
            }
            Label {
                Layout.fillWidth: true
                text: root.details.columnName ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: VeltoColors.text
                font: Theme.badgeLabel
            }
            StatusPill {
                status: root.details.priority ?? ""
                label: root.details.priorityText ?? ""
            }
        }
        Label {
            Layout.fillWidth: true
            text: root.details.title ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.text
            font: Theme.headlineSmall
        }
        Badge2 {
            visible: (root.details.label ?? "").length > 0
            text: root.details.label ?? ""
            tone: VeltoColors.accentCenter
        }
        InfoRow {
            Layout.fillWidth: true
            label: "Penanggung jawab"
            value: root.details.assignee ?? ""
            valueView: Row {
                spacing: Theme.spaceS

                AvatarCircle {
                    anchors.verticalCenter: parent.verticalCenter
                    size: 26
                    initials: root.details.initials ?? "?"
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.details.assignee ?? ""
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                    font: Theme.bodyMedium
                }
                Badge2 {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.details.auto === true
                    text: "auto"
                    tone: VeltoColors.info
                }
            }
        }
        InfoRow {
            Layout.fillWidth: true
            label: "Jatuh tempo"
            value: root.details.due ?? ""
        }
        InfoRow {
            Layout.fillWidth: true
            label: "Dibuat"
            value: root.details.created ?? ""
        }
        InfoRow {
            Layout.fillWidth: true
            label: "Diperbarui"
            value: root.details.updated ?? ""
        }
        Label {
            text: "DESKRIPSI"
            textFormat: Text.PlainText
            color: VeltoColors.muted
            font: Theme.eyebrow
        }
        Label {
            Layout.fillWidth: true
            text: root.details.description ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.text
            font: Theme.bodyMedium
        }
        Label {
            visible: root.canEdit
            text: "PINDAHKAN KE"
            textFormat: Text.PlainText
            color: VeltoColors.muted
            font: Theme.eyebrow
        }
        Flow {
            visible: root.canEdit
            Layout.fillWidth: true
            spacing: Theme.spaceS

            Repeater {
                model: root.details.columns ?? []

                delegate: KitChip {
                    id: chip

                    required property var modelData

                    objectName: "moveTo_" + chip.modelData.label
                    text: chip.modelData.label
                    // The column's colour as a small dot before its name.
                    glyph: "fiber_manual_record"
                    iconTone: chip.modelData.color
                    chosen: chip.modelData.selected
                    Accessible.name: "Pindahkan ke " + chip.modelData.label
                    onClicked: root.closeWith("move:" + chip.modelData.id)
                }
            }
        }
        KitButton {
            visible: root.canEdit
            text: "Ubah kartu"
            glyph: "edit"
            onClicked: root.closeWith("edit")
        }
        TextLinkButton {
            visible: root.canDelete
            text: "Hapus kartu"
            ink: VeltoColors.bad
            onClicked: root.closeWith("delete")
        }
    }
}
