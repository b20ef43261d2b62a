import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// One ads metric entry in full: its figures, and "Hapus" or "Ubah" for those who may. finished
// carries "edit", "delete" or nothing.
VeltoSheet {
    id: root

    // {title, subtitle, rows: [{label, value}]}.
    property var entry: ({})
    property bool canEdit: false
    property bool canDelete: false

    objectName: "adsEntrySheet"

    ColumnLayout {
        x: Theme.spaceXl
        width: root.width - 2 * Theme.spaceXl
        spacing: Theme.spaceS

        Label {
            Layout.fillWidth: true
            text: root.entry.title ?? ""
            textFormat: Text.PlainText
            font: Theme.titleLarge
            color: VeltoColors.text
            wrapMode: Text.Wrap
        }
        Label {
            Layout.fillWidth: true
            text: root.entry.subtitle ?? ""
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        Repeater {
            model: root.entry.rows ?? []

            InfoRow {
                required property var modelData

                Layout.fillWidth: true
                label: modelData.label
                value: modelData.value
            }
        }
        RowLayout {
            visible: root.canEdit || root.canDelete
            Layout.fillWidth: true
            Layout.topMargin: Theme.spaceS
            spacing: Theme.spaceS

            KitButton {
                visible: root.canDelete
                Layout.fillWidth: true
                text: "Hapus"
                ink: VeltoColors.bad
                onClicked: root.closeWith("delete")
            }
            KitButton {
                visible: root.canEdit
                Layout.fillWidth: true
                text: "Ubah"
                fill: Theme.accent
                ink: Theme.textOnAccent
                onClicked: root.closeWith("edit")
            }
        }
    }
}
