import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Crm
import Velto.Core
import Velto.Widgets

// One contact person: avatar, name, title, number and e-mail, with call, WhatsApp, e-mail and
// (when given) options buttons.
SoftCard {
    id: root

    // {name, initials, primary, sub, line, tel, wa, mail}
    required property var card
    property bool hasMenu: false

    signal menu

    innerPadding: Theme.spaceM
    tappable: true
    longPressable: root.hasMenu
    accessibleLabel: root.card.name
    onLongPressed: root.menu()

    RowLayout {
        width: parent.width
        spacing: Theme.spaceM

        Item {
            Layout.preferredWidth: Theme.sizeRowIcon
            Layout.preferredHeight: Theme.sizeRowIcon

            AvatarCircle {
                size: Theme.sizeRowIcon
                initials: root.card.initials
            }
            Rectangle {
                visible: root.card.primary
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                width: Theme.sizeIconSmall
                height: Theme.sizeIconSmall
                radius: width / 2
                color: VeltoColors.surface

                CenterIcon {
                    anchors.centerIn: parent
                    name: "star"
                    tone: VeltoColors.warn
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceS

                Label {
                    Layout.fillWidth: true
                    text: root.card.name
                    textFormat: Text.PlainText
                    font: Theme.titleSmall
                    color: VeltoColors.text
                    elide: Text.ElideRight
                }
                Badge2 {
                    visible: root.card.primary
                    text: "Utama"
                    tone: VeltoColors.warn
                }
            }
            Label {
                visible: text.length > 0
                Layout.fillWidth: true
                text: root.card.sub
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.text
                elide: Text.ElideRight
            }
            Label {
                visible: text.length > 0
                Layout.fillWidth: true
                text: root.card.line
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
                elide: Text.ElideRight
            }
        }
        Repeater {
            model: [
                {
                    "tip": "Telepon",
                    "icon": "call",
                    "tone": VeltoColors.info,
                    "link": root.card.tel
                },
                {
                    "tip": "WhatsApp",
                    "icon": "chat",
                    "tone": Theme.whatsApp,
                    "link": root.card.wa
                },
                {
                    "tip": "Email",
                    "icon": "mail_outline",
                    "tone": VeltoColors.kraftDark,
                    "link": root.card.mail
                }
            ]

            RoundIconButton {
                id: action

                required property var modelData

                visible: action.modelData.link.length > 0
                implicitWidth: Theme.sizeMark
                implicitHeight: Theme.sizeMark
                glyph: action.modelData.icon
                tooltip: action.modelData.tip
                ink: action.modelData.tone
                fill: VeltoColors.tint(action.modelData.tone, 0.1)
                outlineWidth: 0
                Accessible.name: action.modelData.tip
                onClicked: CrmUi.openLink(action.modelData.link)
            }
        }
        RoundIconButton {
            visible: root.hasMenu
            implicitWidth: Theme.sizeMark
            implicitHeight: Theme.sizeMark
            glyph: "more_vert"
            tooltip: "Opsi kontak"
            ink: VeltoColors.muted
            fill: VeltoColors.tint(VeltoColors.muted, 0.1)
            outlineWidth: 0
            Accessible.name: "Opsi kontak"
            onClicked: root.menu()
        }
    }
}
