import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Operational
import Velto.Core
import Velto.Widgets

// The avatars are delegates that reach the tab by id.
// qmllint disable unqualified

// The project at a glance: progress and deadline, the task figures, the description, the status,
// priority and auto-assign choices, the members in brief and the dates.
Flickable {
    id: root

    required property ProjectDetailState detail
    readonly property var info: root.detail.overview
    readonly property var members: root.detail.members

    signal membersRequested
    signal locationTapped

    objectName: "projectOverview"
    contentHeight: column.implicitHeight + 2 * Theme.spaceL
    clip: true

    PullToRefresh {
        target: root
        onTriggered: root.detail.reload()
    }
    ColumnLayout {
        id: column

        x: Theme.spaceL
        y: Theme.spaceL
        width: root.width - 2 * Theme.spaceL
        spacing: Theme.spaceM

        HeroCard {
            Layout.fillWidth: true

            ColumnLayout {
                width: parent.width
                spacing: Theme.spaceS

                RowLayout {
                    spacing: Theme.spaceS

                    StatusPill {
                        status: root.info.status ?? ""
                    }
                    Badge2 {
                        text: root.info.priorityText ?? ""
                        tone: VeltoColors.kraft
                    }
                }
                Label {
                    objectName: "projectPercent"
                    text: (root.info.percent ?? 0) + "%"
                    textFormat: Text.PlainText
                    color: Theme.textOnDark
                    font: Theme.displaySmall
                    Accessible.name: "Progres " + (root.info.percent ?? 0) + " persen"
                }
                Label {
                    text: root.info.progressText ?? ""
                    textFormat: Text.PlainText
                    color: Theme.textOnDarkMuted
                    font: Theme.caption
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: Theme.spaceS
                    radius: height / 2
                    color: Theme.darkFillStrong

                    Rectangle {
                        objectName: "projectProgressFill"
                        width: parent.width * Math.max(0, Math.min(1, (root.info.percent ?? 0) / 100))
                        height: parent.height
                        radius: height / 2
                        color: Theme.successOnDark
                    }
                }
                Row {
                    spacing: Theme.spaceXs

                    CenterIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "event"
                        size: Theme.sizeIconSmall
                        tone: Theme.textOnDarkMuted
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.info.deadlineText ?? ""
                        textFormat: Text.PlainText
                        color: Theme.textOnDark
                        font: Theme.bodyMedium
                    }
                }
                LocationChip {
                    objectName: "projectLocationChip"
                    visible: (root.info.location ?? "").length > 0 || root.detail.canEdit
                    linked: (root.info.location ?? "").length > 0
                    tappable: root.detail.canEdit || ((root.info.location ?? "").length > 0 && root.detail.canViewLocation)
                    text: (root.info.location ?? "").length > 0 ? root.info.location : "Atur lokasi"
                    onClicked: root.locationTapped()
                }
            }
        }
        KpiGrid {
            visible: root.detail.canViewTasks
            Layout.fillWidth: true
            tiles: root.info.tiles ?? []
        }
        CardSection {
            visible: (root.info.description ?? "").length > 0
            Layout.fillWidth: true
            title: "Deskripsi"

            Label {
                width: parent.width
                text: root.info.description ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.text
                font: Theme.bodyMedium
            }
        }
        CardSection {
            objectName: "projectStatusCard"
            visible: root.detail.canEdit
            Layout.fillWidth: true
            title: "Status proyek"

            FilterChips {
                width: parent.width
                showAll: false
                options: root.detail.statusOptions
                value: root.info.status ?? ""
                onSelected: value => root.detail.updateField("status", value)
            }
            Label {
                text: "PRIORITAS"
                textFormat: Text.PlainText
                color: VeltoColors.muted
                font: Theme.eyebrow
            }
            FilterChips {
                width: parent.width
                showAll: false
                options: root.detail.priorityOptions
                value: root.info.priority ?? ""
                onSelected: value => root.detail.updateField("priority", value)
            }
        }
        CardSection {
            Layout.fillWidth: true
            title: "Auto-assign"

            FilterChips {
                visible: root.detail.canEdit
                width: parent.width
                showAll: false
                options: [
                    {
                        "value": "off",
                        "label": "Nonaktif"
                    },
                    {
                        "value": "round_robin",
                        "label": "Round robin"
                    },
                    {
                        "value": "least_busy",
                        "label": "Beban paling ringan"
                    }
                ]
                value: root.info.autoAssign ?? "off"
                onSelected: value => root.detail.updateField("auto_assign_mode", value)
            }
            Label {
                visible: !root.detail.canEdit
                text: root.info.autoAssignLabel ?? ""
                textFormat: Text.PlainText
                color: VeltoColors.text
                font: Theme.heading
            }
            Label {
                width: parent.width
                text: root.info.autoAssignText ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.muted
                font: Theme.caption
            }
        }
        SoftCard {
            objectName: "projectMembersSummary"
            Layout.fillWidth: true
            innerPadding: Theme.spaceL
            tappable: true
            accessibleLabel: "Anggota"
            onTapped: root.membersRequested()

            RowLayout {
                spacing: Theme.spaceM

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceS

                    Label {
                        text: "ANGGOTA · " + root.members.length
                        textFormat: Text.PlainText
                        color: VeltoColors.muted
                        font: Theme.eyebrow
                    }
                    Label {
                        visible: root.members.length === 0
                        text: "Belum ada anggota."
                        textFormat: Text.PlainText
                        color: VeltoColors.muted
                        font: Theme.bodyMedium
                    }
                    Item {
                        visible: root.members.length > 0
                        readonly property int shown: Math.min(6, root.members.length)
                        implicitWidth: (shown - 1) * 24 + 34 + (root.members.length > 6 ? 24 : 0)
                        implicitHeight: 34

                        Repeater {
                            model: Math.min(6, root.members.length)

                            delegate: Rectangle {
                                id: ring

                                required property int index

                                x: ring.index * 24
                                width: 34
                                height: 34
                                radius: width / 2
                                color: VeltoColors.surface

                                AvatarCircle {
                                    anchors.centerIn: parent
                                    size: 30
                                    initials: root.members[ring.index].initials
                                }
                            }
                        }
                        Rectangle {
                            visible: root.members.length > 6
                            x: 6 * 24
                            width: 34
                            height: 34
                            radius: width / 2
                            color: VeltoColors.surface2
                            border.width: 2
                            border.color: VeltoColors.surface

                            Label {
                                anchors.centerIn: parent
                                text: "+" + (root.members.length - 6)
                                textFormat: Text.PlainText
                                color: VeltoColors.muted
                                font: Theme.badgeLabel
                            }
                        }
                    }
                }
                TextLinkButton {
                    text: root.detail.canManageMembers ? "Kelola" : "Lihat"
                    onClicked: root.membersRequested()
                }
            }
        }
        CardSection {
            Layout.fillWidth: true
            title: "Info"

            InfoRow {
                width: parent.width
                label: "Dibuat"
                value: root.info.created ?? ""
            }
            InfoRow {
                width: parent.width
                label: "Diperbarui"
                value: root.info.updated ?? ""
            }
        }
    }
}
