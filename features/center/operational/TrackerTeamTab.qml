import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Operational
import Velto.Core
import Velto.Widgets

// "Tim": the team's figures over the range, its members (each opens their report), today's
// productive and unproductive domains, and the consent audit.
TrackerPage {
    id: root

    signal memberOpened(string userId, string name, int days)

    tab: team

    TrackerTeamState {
        id: team

        objectName: "trackerTeamState"
    }
    FilterChips {
        Layout.fillWidth: true
        showAll: false
        options: team.rangeOptions
        value: String(team.days)
        onSelected: value => team.days = Number(value)
    }
    KpiGrid {
        Layout.fillWidth: true
        tiles: team.tiles
    }
    SectionHeader {
        Layout.fillWidth: true
        title: "Anggota tim"
    }
    EmptyNote {
        visible: team.members.length === 0
        Layout.fillWidth: true
        glyph: CenterUi.glyph("person_search")
        title: "Belum ada data"
        message: "Belum ada anggota yang terlacak pada rentang ini."
    }
    Repeater {
        model: team.members

        delegate: SoftCard {
            id: member

            required property var modelData

            objectName: "teamMember_" + member.modelData.name
            Layout.fillWidth: true
            innerPadding: Theme.spaceML
            tappable: true
            accessibleLabel: member.modelData.name
            onTapped: root.memberOpened(member.modelData.userId, member.modelData.name, team.days) // qmllint disable unqualified

            RowLayout {
                width: member.availableWidth
                spacing: Theme.spaceM

                AvatarCircle {
                    size: Theme.sizeRowIcon
                    initials: member.modelData.initials
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceXxs

                    Label {
                        Layout.fillWidth: true
                        text: member.modelData.name
                        textFormat: Text.PlainText
                        font: Theme.listTitle
                        color: VeltoColors.text
                        elide: Text.ElideRight
                    }
                    Label {
                        Layout.fillWidth: true
                        text: member.modelData.subtitle
                        textFormat: Text.PlainText
                        font: Theme.bodySmall
                        color: VeltoColors.ink3
                        elide: Text.ElideRight
                    }
                    Label {
                        visible: member.modelData.meta.length > 0
                        Layout.fillWidth: true
                        text: member.modelData.meta
                        textFormat: Text.PlainText
                        font: Theme.captionRegular
                        color: VeltoColors.muted
                        elide: Text.ElideRight
                    }
                }
                Label {
                    text: member.modelData.score
                    textFormat: Text.PlainText
                    font: Theme.listTitle
                    color: VeltoColors.ok
                }
            }
        }
    }
    SectionHeader {
        visible: team.productive.length > 0 || team.unproductive.length > 0
        Layout.fillWidth: true
        title: "Domain hari ini"
    }
    CardSection {
        visible: team.productive.length > 0 || team.unproductive.length > 0
        Layout.fillWidth: true
        title: "Produktif"

        HBarList {
            width: parent.width
            items: team.productive
            color: VeltoColors.ok
        }
    }
    CardSection {
        visible: team.productive.length > 0 || team.unproductive.length > 0
        Layout.fillWidth: true
        title: "Tidak produktif"

        HBarList {
            width: parent.width
            items: team.unproductive
            color: VeltoColors.bad
        }
    }
    SectionHeader {
        Layout.fillWidth: true
        title: "Audit persetujuan"
    }
    EmptyNote {
        visible: team.audit.length === 0
        Layout.fillWidth: true
        glyph: CenterUi.glyph("shield")
        title: "Belum ada data persetujuan"
        message: "Status persetujuan anggota tim tampil di sini."
    }
    Repeater {
        model: team.audit

        delegate: RowCard {
            required property var modelData

            Layout.fillWidth: true
            icon: modelData.consented ? "verified_user" : "gpp_maybe"
            color: modelData.consented ? VeltoColors.ok : VeltoColors.warn
            title: modelData.name
            subtitle: modelData.subtitle
            meta: modelData.meta
        }
    }
}
