import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Marketing
import Velto.Core
import Velto.Widgets

// The upload button is made by the attachment card, which a bound component refuses: it reaches
// the body by id.
// qmllint disable unqualified

// What a loaded campaign shows: the header card, the details, the brief, the attachments and the
// history.
Column {
    id: root

    required property CampaignDetailState detail
    readonly property var head: root.detail.header

    signal uploadRequested
    // An attachment row: {id, path, fileName, mime}.
    signal opened(var file)
    signal deleteRequested(var file)

    spacing: Theme.spaceL

    HeroCard {
        width: parent.width

        ColumnLayout {
            width: parent.width
            spacing: Theme.spaceS

            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceXs

                Badge2 {
                    text: root.head.channel ?? ""
                    tone: root.head.channelTone ?? VeltoColors.muted
                }
                StatusPill {
                    status: root.head.status ?? ""
                    label: root.head.statusLabel ?? ""
                }
                Badge2 {
                    visible: (root.head.column ?? "").length > 0
                    text: root.head.column ?? ""
                    tone: Theme.textOnDark
                }
            }
            Label {
                objectName: "campaignBudget"
                Layout.fillWidth: true
                text: root.head.budget ?? ""
                textFormat: Text.PlainText
                font: Theme.displaySmall
                color: Theme.textOnDark
                wrapMode: Text.Wrap
            }
            Label {
                Layout.fillWidth: true
                text: root.head.period ?? ""
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: Theme.textOnDark
                opacity: 0.72
                wrapMode: Text.Wrap
            }
        }
    }
    CardSection {
        width: parent.width
        title: "Detail"

        Repeater {
            model: root.detail.details

            InfoRow {
                id: infoRow

                required property var modelData

                width: parent.width
                label: infoRow.modelData.label
                value: infoRow.modelData.value
            }
        }
    }
    CardSection {
        visible: (root.head.brief ?? "").length > 0
        width: parent.width
        title: "Brief"

        TextEdit {
            width: parent.width
            text: root.head.brief ?? ""
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            color: VeltoColors.text
            font: Theme.bodyMedium
        }
    }
    CardSection {
        objectName: "campaignAttachments"
        width: parent.width
        title: "Lampiran · " + root.detail.attachments.length
        trailing: root.detail.canEdit ? uploadButton : null

        Label {
            visible: root.detail.attachments.length === 0
            text: "Belum ada lampiran."
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        Repeater {
            model: root.detail.attachments

            ItemDelegate {
                id: file

                required property var modelData

                width: parent.width
                Accessible.name: file.modelData.title
                onClicked: root.opened(file.modelData)

                background: Rectangle {
                    radius: Theme.radiusControl
                    color: VeltoColors.text
                    opacity: file.hovered ? 0.04 : 0
                }
                contentItem: RowLayout {
                    spacing: Theme.spaceM

                    CenterIcon {
                        name: file.modelData.glyph
                        tone: VeltoColors.info
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceXxs

                        Label {
                            Layout.fillWidth: true
                            text: file.modelData.title
                            textFormat: Text.PlainText
                            font: Theme.listTitle
                            color: VeltoColors.text
                            elide: Text.ElideRight
                        }
                        Label {
                            Layout.fillWidth: true
                            text: file.modelData.subtitle
                            textFormat: Text.PlainText
                            font: Theme.captionRegular
                            color: VeltoColors.muted
                            elide: Text.ElideRight
                        }
                    }
                    KitToolButton {
                        visible: root.detail.canDelete
                        contentItem: CenterIcon {
                            name: "delete"
                            tone: VeltoColors.muted
                        }
                        ToolTip.text: "Hapus lampiran"
                        ToolTip.visible: hovered
                        Accessible.name: "Hapus lampiran"
                        onClicked: root.deleteRequested(file.modelData)
                    }
                }
            }
        }
    }
    Component {
        id: uploadButton

        TextLinkButton {
            objectName: "campaignUpload"
            text: "Unggah"
            glyph: "upload"
            onClicked: root.uploadRequested()
        }
    }
    SectionHeader {
        visible: root.detail.activities.length > 0
        width: parent.width
        title: "Aktivitas"
    }
    Repeater {
        model: root.detail.activities

        RowCard {
            id: activity

            required property var modelData

            width: root.width
            icon: "history"
            color: VeltoColors.ink3
            title: activity.modelData.title
            subtitle: activity.modelData.subtitle
            meta: activity.modelData.meta
        }
    }
}
