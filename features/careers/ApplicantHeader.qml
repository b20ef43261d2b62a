import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// Who applied: initials, name, position and town, the pills and the contact buttons.
SoftCard {
    id: root

    required property var header

    signal openLink(string url)

    implicitHeight: body.implicitHeight + 2 * Theme.spaceL

    ColumnLayout {
        id: body

        x: Theme.spaceL
        y: Theme.spaceL
        width: root.width - 2 * Theme.spaceL
        spacing: Theme.spaceS

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            AvatarCircle {
                initials: root.header.initials ?? ""
                size: Theme.sizeAvatarProfile
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    Layout.fillWidth: true
                    text: root.header.name ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.titleLarge
                    color: VeltoColors.text
                    Accessible.role: Accessible.Heading
                }
                Label {
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: root.header.subtitle ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.muted
                }
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            Badge2 {
                visible: root.header.alumni === true
                text: "Alumni VELTO"
                tone: VeltoColors.kraft
            }
            Badge2 {
                visible: (root.header.score ?? "") !== ""
                text: "Skor AI " + (root.header.score ?? "")
                tone: VeltoColors.accentAi
            }
            Badge2 {
                visible: (root.header.rating ?? "") !== ""
                text: "★ " + (root.header.rating ?? "") + "/5"
                tone: VeltoColors.kraft
            }
        }
        RowLayout {
            spacing: Theme.spaceS

            Repeater {
                model: root.header.contacts ?? []

                TextLinkButton {
                    id: contact

                    required property var modelData

                    text: contact.modelData.label
                    glyph: contact.modelData.glyph
                    onClicked: root.openLink(contact.modelData.url)
                }
            }
        }
    }
}
