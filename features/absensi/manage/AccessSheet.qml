pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi.Manage
import Velto.Core
import Velto.Widgets

// "Akses & role": the employee's role and an optional new password. The sheet stays open until
// the server took them, so a refusal keeps what was entered.
VeltoSheet {
    id: root

    required property EmployeeDetailState detail
    property string selected

    // Opens the sheet on the employee's role with an empty password.
    function start() {
        root.selected = root.detail.currentRole;
        password.text = "";
        password.hidden = true;
        root.open();
    }

    objectName: "accessSheet"
    parent: Overlay.overlay
    title: "Akses & role"

    ColumnLayout {
        width: root.width
        spacing: Theme.spaceS

        Label {
            objectName: "accessLine"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            text: root.detail.accessLine
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
            elide: Text.ElideRight
        }
        Repeater {
            model: root.detail.roleRows

            delegate: ItemDelegate {
                id: roleRow

                required property var modelData
                readonly property bool chosen: roleRow.modelData.id === root.selected

                objectName: "roleRow"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceL
                Layout.rightMargin: Theme.spaceL
                Accessible.role: Accessible.RadioButton
                Accessible.checked: roleRow.chosen
                Accessible.name: roleRow.modelData.name
                onClicked: root.selected = roleRow.modelData.id

                // Return and Enter press it as Space does, as they press every button at the desk.
                Keys.onReturnPressed: event => ManageKit.pressFromKeys(roleRow, event)
                Keys.onEnterPressed: event => ManageKit.pressFromKeys(roleRow, event)
                background: Rectangle {
                    radius: Theme.radiusControl
                    color: roleRow.chosen ? VeltoColors.tint(Theme.accent, 0.11) : roleRow.hovered ? Theme.hover : Theme.transparent
                }
                contentItem: RowLayout {
                    spacing: Theme.spaceM

                    KitIcon {
                        glyph: roleRow.chosen ? "radio_button_checked" : "radio_button_unchecked"
                        size: Theme.sizeIconSmall
                        tone: roleRow.chosen ? Theme.accent : VeltoColors.faint
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Label {
                            Layout.fillWidth: true
                            text: roleRow.modelData.name
                            textFormat: Text.PlainText
                            font: Theme.titleSmall
                            color: VeltoColors.text
                            elide: Text.ElideRight
                        }
                        Label {
                            Layout.fillWidth: true
                            text: roleRow.modelData.description
                            textFormat: Text.PlainText
                            font: Theme.bodySmall
                            color: VeltoColors.muted
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
        FormTextField {
            id: password

            objectName: "accessPassword"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            label: "Kata sandi baru (opsional, min. 8)"
            password: true
            onEdited: value => password.text = value
        }
        AccentButton {
            objectName: "accessSave"
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            Layout.bottomMargin: Theme.spaceXl
            text: "Simpan akses"
            busy: root.detail.busy
            onClicked: root.detail.saveAccess(root.selected, password.text)
        }
    }
}
