import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// Who applied, on the hero card: initials, name, position and town, the pills and the contact
// tiles (Telepon, WhatsApp, Email, each only with its value), equally wide.
HeroCard {
    id: root

    required property var header
    readonly property var contacts: root.header.contacts ?? []

    signal openLink(string url)

    innerPadding: Theme.spaceL

    ColumnLayout {
        width: root.availableWidth
        spacing: Theme.spaceM

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            AvatarCircle {
                initials: root.header.initials ?? ""
                size: 54
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    objectName: "applicantHeaderName"
                    Layout.fillWidth: true
                    text: root.header.name ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: Theme.titleLarge
                    color: Theme.textOnDark
                    Accessible.role: Accessible.Heading
                }
                Label {
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: root.header.subtitle ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: Theme.textOnDarkMuted
                }
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: 6

            Repeater {
                model: [{
                        "show": (root.header.stage ?? "") !== "",
                        "text": root.header.stage ?? "",
                        "tone": root.header.stageColor ?? VeltoColors.muted
                    }, {
                        "show": root.header.alumni === true,
                        "text": "Alumni VELTO",
                        "tone": VeltoColors.kraft
                    }, {
                        "show": (root.header.score ?? "") !== "",
                        "text": "Skor AI " + (root.header.score ?? ""),
                        "tone": VeltoColors.accentAi
                    }, {
                        "show": (root.header.rating ?? "") !== "",
                        "text": "★ " + (root.header.rating ?? "") + "/5",
                        "tone": VeltoColors.kraft
                    }].filter(pill => pill.show)

                Rectangle {
                    id: pill

                    required property var modelData

                    width: pillText.implicitWidth + 2 * Theme.spaceM
                    height: pillText.implicitHeight + Theme.spaceXs * 2
                    radius: height / 2
                    color: Theme.fade(pill.modelData.tone, 0.22)
                    border.width: 1
                    border.color: Theme.fade(pill.modelData.tone, 0.5)

                    Label {
                        id: pillText

                        anchors.centerIn: parent
                        text: pill.modelData.text
                        textFormat: Text.PlainText
                        font: Theme.badgeLabel
                        color: Theme.textOnDark
                    }
                }
            }
        }
        Row {
            id: contactRow

            Layout.fillWidth: true
            visible: root.contacts.length > 0
            spacing: Theme.spaceS

            Repeater {
                model: root.contacts

                AbstractButton {
                    id: contact

                    required property var modelData

                    objectName: "applicantContact_" + contact.modelData.label
                    width: (contactRow.width - contactRow.spacing * (root.contacts.length - 1)) / Math.max(1, root.contacts.length)
                    height: tile.implicitHeight + 2 * Theme.spaceS
                    hoverEnabled: true
                    Accessible.role: Accessible.Button
                    Accessible.name: contact.modelData.label
                    onClicked: root.openLink(contact.modelData.url)

                    background: Rectangle {
                        radius: Theme.radiusNote
                        color: Theme.fade(Theme.textOnDark, contact.hovered ? 0.16 : 0.1)
                    }
                    contentItem: Column {
                        id: tile

                        spacing: 2

                        KitIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            glyph: contact.modelData.glyph
                            tone: Theme.textOnDark
                        }
                        Label {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: contact.modelData.label
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.labelMedium
                            color: Theme.textOnDark
                        }
                    }
                }
            }
        }
    }
}
