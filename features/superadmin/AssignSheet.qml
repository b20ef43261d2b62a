import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Superadmin

// qmllint disable

// Assigning a role: find the person in the Center, then choose the module. Closes with
// {member, moduleId}, or undefined when dismissed.
VeltoSheet {
    id: root

    property string roleName
    property var picked: null
    property string moduleId: ""
    readonly property var modules: Array.isArray(modules.data) ? modules.data : []

    objectName: "assignSheet"
    title: "Tetapkan \"" + root.roleName + "\""
    onAboutToShow: {
        root.picked = null;
        root.moduleId = "";
        field.text = "";
        candidates.search("");
        modules.load();
        field.forceActiveFocus();
    }
    onClosed: candidates.cancel()

    SuperadminLoad {
        id: candidates

        kind: "candidates"
    }
    SuperadminLoad {
        id: modules

        kind: "modules"
    }
    ColumnLayout {
        x: Theme.spaceL
        width: parent ? parent.width - 2 * Theme.spaceL : 0
        spacing: Theme.spaceS

        ColumnLayout {
            Layout.fillWidth: true
            visible: root.picked === null
            spacing: Theme.spaceS

            KitTextField {
                id: field

                objectName: "assignSearch"
                Layout.fillWidth: true
                hint: "Cari nama atau email di Center"
                glyph: "search"
                onTextEdited: candidates.search(field.text)
            }
            ProgressBar {
                Layout.fillWidth: true
                Layout.preferredHeight: 2
                indeterminate: true
                visible: candidates.loading
            }
            Repeater {
                model: Array.isArray(candidates.data) ? candidates.data : []

                delegate: KitItemDelegate {
                    id: candidate

                    required property var modelData
                    readonly property var user: candidate.modelData.user ?? {}

                    objectName: "candidate_" + String(candidate.user.id ?? "")
                    Layout.fillWidth: true
                    Accessible.name: String(candidate.user.full_name ?? "")
                    onClicked: root.picked = candidate.modelData
                    contentItem: ColumnLayout {
                        spacing: 0

                        Label {
                            Layout.fillWidth: true
                            text: String(candidate.user.full_name ?? "")
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: VeltoColors.text
                            font: Theme.listTitle
                        }
                        Label {
                            Layout.fillWidth: true
                            text: String(candidate.user.email ?? "")
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: VeltoColors.muted
                            font: Theme.bodySmall
                        }
                    }
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            visible: root.picked !== null
            spacing: Theme.spaceS

            Label {
                objectName: "assignPicked"
                Layout.fillWidth: true
                text: String(((root.picked ?? {}).user ?? {}).full_name ?? "")
                textFormat: Text.PlainText
                color: VeltoColors.text
                font: Theme.titleMedium
            }
            Label {
                Layout.fillWidth: true
                text: "Peran Center ditetapkan per modul. Pilih modul:"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.muted
                font: Theme.bodySmall
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceS

                Repeater {
                    model: root.modules

                    delegate: KitChip {
                        required property var modelData
                        readonly property string moduleKey: String(modelData.id ?? "")

                        objectName: "module_" + moduleKey
                        text: String(modelData.name ?? modelData.id ?? "")
                        chosen: root.moduleId === moduleKey
                        onClicked: root.moduleId = moduleKey
                    }
                }
            }
            Label {
                visible: root.modules.length === 0 && !modules.loading
                text: "Daftar modul tidak bisa dimuat."
                textFormat: Text.PlainText
                color: VeltoColors.muted
                font: Theme.bodySmall
            }
            AccentButton {
                objectName: "assignConfirm"
                Layout.fillWidth: true
                text: "Tetapkan peran"
                glyph: "check"
                enabled: root.moduleId.length > 0
                onClicked: root.closeWith({
                        "member": root.picked,
                        "moduleId": root.moduleId
                    })
            }
            TextLinkButton {
                text: "Pilih orang lain"
                onClicked: root.picked = null
            }
        }
        Item {
            Layout.preferredHeight: Theme.spaceL + Qt.inputMethod.keyboardRectangle.height
        }
    }
}
