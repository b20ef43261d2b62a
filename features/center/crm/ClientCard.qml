import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// One client in a list: type, name, place, the primary contact, its counters, tags and owner.
SoftCard {
    id: root

    // What the CRM makes of the client row (see the screen state's clientCard).
    required property var card

    innerPadding: Theme.spaceL
    tappable: true
    accessibleLabel: root.card.name

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceS

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            Rectangle {
                Layout.preferredWidth: Theme.sizeRowIcon
                Layout.preferredHeight: Theme.sizeRowIcon
                radius: Theme.radiusNote
                color: VeltoColors.tint(root.card.color)
                Accessible.ignored: true

                CenterIcon {
                    anchors.centerIn: parent
                    name: root.card.icon
                    tone: root.card.color
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs

                Label {
                    Layout.fillWidth: true
                    text: root.card.name
                    textFormat: Text.PlainText
                    font: Theme.titleSmall
                    color: VeltoColors.text
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Label {
                    Layout.fillWidth: true
                    text: root.card.place
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                    elide: Text.ElideRight
                }
            }
            Badge2 {
                text: root.card.typeLabel
                tone: root.card.color
            }
        }
        RowLayout {
            visible: root.card.primary.length > 0
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            CenterIcon {
                name: "star"
                tone: VeltoColors.warn
                Accessible.name: "Kontak utama"
            }
            Label {
                Layout.fillWidth: true
                text: root.card.primary
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.text
                elide: Text.ElideRight
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            Repeater {
                model: [
                    {
                        "icon": "people",
                        "text": root.card.contacts
                    },
                    {
                        "icon": "trending_up",
                        "text": root.card.leads
                    },
                    {
                        "icon": "history",
                        "text": root.card.last
                    }
                ]

                Row {
                    id: counter

                    required property var modelData

                    spacing: Theme.spaceXxs

                    CenterIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: counter.modelData.icon
                        size: Theme.sizeIconTiny
                        tone: VeltoColors.muted
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: counter.modelData.text
                        textFormat: Text.PlainText
                        font: Theme.badgeLabel
                        color: VeltoColors.muted
                    }
                }
            }
        }
        RowLayout {
            visible: root.card.tags.length > 0 || root.card.owner.length > 0
            Layout.fillWidth: true
            spacing: Theme.spaceS

            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceS

                Repeater {
                    model: root.card.tags

                    Label {
                        required property string modelData

                        text: modelData
                        textFormat: Text.PlainText
                        font: Theme.captionRegular
                        color: VeltoColors.info
                    }
                }
                Label {
                    visible: root.card.moreTags.length > 0
                    text: root.card.moreTags
                    textFormat: Text.PlainText
                    font: Theme.captionRegular
                    color: VeltoColors.info
                    Accessible.name: root.card.moreTagsName
                }
            }
            AvatarCircle {
                visible: root.card.owner.length > 0
                size: Theme.sizeIcon
                initials: root.card.ownerInitials
                ToolTip.text: "PJ: " + root.card.owner
                ToolTip.visible: ownerHover.hovered
                Accessible.name: "PJ: " + root.card.owner

                HoverHandler {
                    id: ownerHover
                }
            }
        }
    }
}
