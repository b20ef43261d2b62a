import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// A new member's invitation: an e-mail or a WhatsApp number, the role and how many days the
// one-time link stays valid. The sheet checks nothing: the service says what it refuses.
VeltoSheet {
    id: root

    required property DriveTeamState team
    property string role: "editor"
    property int days: 7

    objectName: "driveInviteSheet"
    title: "Undang anggota"
    onAboutToShow: {
        email.text = "";
        phone.text = "";
        root.role = "editor";
        root.days = 7;
    }
    onOpened: email.forceActiveFocus()
    onFinished: value => {
        if (value === true)
            root.team.invite(email.text, phone.text, root.role, root.days);
    }

    ColumnLayout {
        x: Theme.spaceXl
        width: root.width - 2 * Theme.spaceXl
        spacing: Theme.spaceM

        Label {
            Layout.fillWidth: true
            text: "Isi email atau nomor WhatsApp. Tautan undangan sekali pakai."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        KitTextField {
            id: email

            objectName: "driveInviteEmail"
            Layout.fillWidth: true
            label: "Email"
            color: VeltoColors.text
            inputMethodHints: Qt.ImhEmailCharactersOnly
            onAccepted: phone.forceActiveFocus()
        }
        KitTextField {
            id: phone

            objectName: "driveInvitePhone"
            Layout.fillWidth: true
            label: "WhatsApp (opsional)"
            color: VeltoColors.text
            inputMethodHints: Qt.ImhDialableCharactersOnly
        }
        SegmentedControl {
            objectName: "driveInviteRole"
            Layout.fillWidth: true
            options: [{
                    "value": "admin",
                    "label": "Admin"
                }, {
                    "value": "editor",
                    "label": "Editor"
                }, {
                    "value": "viewer",
                    "label": "Viewer"
                }]
            value: root.role
            onSelected: value => root.role = value
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            Label {
                text: "Berlaku"
                textFormat: Text.PlainText
                font: Theme.fieldLabel
                color: VeltoColors.text
            }
            KitComboBox {
                objectName: "driveInviteDays"
                Layout.fillWidth: true
                textRole: "label"
                valueRole: "value"
                Accessible.name: "Berlaku"
                model: [1, 3, 7, 14, 30].map(d => ({
                                "value": d,
                                "label": d + " hari"
                            }))
                currentIndex: [1, 3, 7, 14, 30].indexOf(root.days)
                onActivated: root.days = currentValue
            }
        }
        KitButton {
            objectName: "driveInviteSend"
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.spaceL
            glyph: "send"
            text: "Kirim undangan"
            fill: Theme.accent
            ink: Theme.textOnAccent
            onClicked: root.closeWith(true)
        }
    }
}
