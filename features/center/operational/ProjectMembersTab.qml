import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Operational
import Velto.Core
import Velto.Widgets

// The header and the rows are made by the list view's loaders, which a bound component refuses:
// they reach the tab by id.
// qmllint disable unqualified

// The project's members with their roles; with the right to manage them, members are added,
// given another role or removed.
CenterListView {
    id: root

    required property ProjectDetailState detail

    signal addRequested
    signal memberMenuOpened(var member)

    objectName: "projectMembers"
    rowGap: Theme.spaceSM
    placeholder: root.detail.members.length === 0 ? "empty" : ""
    failure: ({})
    emptyGlyph: CenterUi.glyph("group")
    emptyTitle: "Belum ada anggota"
    emptyMessage: "Anggota projek bisa ditugaskan ke kartu kanban dan ikut dibagi lewat auto-assign."
    model: root.detail.members.length
    onRefreshRequested: root.detail.reload()
    headerContent: SoftCard {
        id: summary

        width: root.width - 2 * Theme.spaceL
        innerPadding: Theme.spaceL

        RowLayout {
            width: summary.availableWidth
            spacing: Theme.spaceM

            Rectangle {
                width: 44
                height: 44
                radius: Theme.radiusControl
                color: VeltoColors.infoSoft

                CenterIcon {
                    anchors.centerIn: parent
                    name: "group"
                    tone: VeltoColors.info
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs

                Label {
                    text: root.detail.members.length + " anggota"
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                    font: Theme.titleSmall
                }
                Label {
                    Layout.fillWidth: true
                    text: root.detail.roleSummary
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.muted
                    font: Theme.caption
                }
            }
            KitButton {
                objectName: "membersAdd"
                visible: root.detail.canManageMembers
                text: "Tambah anggota"
                glyph: "person_add"
                onClicked: root.addRequested()
            }
        }
    }

    delegate: Item {
        id: cell

        required property int index
        readonly property var member: root.detail.members[cell.index]

        width: root.width
        height: row.implicitHeight

        RowCard {
            id: row

            objectName: "member_" + cell.member.title
            x: Theme.spaceL
            width: parent.width - 2 * Theme.spaceL
            icon: "person"
            title: cell.member.title
            subtitle: cell.member.subtitle
            meta: cell.member.meta
            badge: cell.member.roleLabel
            badgeColor: cell.member.lead ? VeltoColors.tabDark : VeltoColors.info
            trailing: root.detail.canManageMembers ? "⋯" : ""
            tappable: root.detail.canManageMembers
            Accessible.description: root.detail.canManageMembers ? "Opsi anggota" : ""
            onTapped: root.memberMenuOpened(cell.member)
        }
    }
}
