import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Org

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// The list view of the structure: one indented card per visible position, then the project
// staff groups; pulling it down reloads the structure.
KitListView {
    id: root

    required property OrgStructureState state

    // Where the screen's header (own card, summary card, search) stands while the list is shown,
    // so that it scrolls with the rows.
    property Item headerSlot: null

    signal profileRequested(string positionId, int holder)
    signal leaderRequested(int group, int leader)

    sidePadding: 0
    refreshing: root.state.refreshing
    onRefreshRequested: root.state.refresh()
    headerContent: Item {
        id: slot

        implicitHeight: slot.children.length > 0 ? slot.children[0].implicitHeight : 0
        Component.onCompleted: root.headerSlot = slot
    }
    model: root.state.rows
    delegate: OrgListRow {
        width: root.width
        onToggled: id => root.state.toggle(id)
        onHolderTapped: (id, holder) => root.profileRequested(id, holder)
    }
    footer: Column {
        id: projects

        x: Theme.spaceL
        width: root.width - 2 * Theme.spaceL
        spacing: Theme.spaceS

        SectionHeader {
            width: parent.width
            visible: root.state.projects.length > 0
            padTop: Theme.spaceXxlXxxl
            padBottom: Theme.spaceSM
            title: "Karyawan projek"
        }
        Label {
            width: parent.width
            visible: root.state.projects.length > 0
            text: "Operator, QC, dan staf projek per lokasi (di bawah Project Leader masing-masing)."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.ink3
        }
        Repeater {
            model: root.state.projects

            SoftCard {
                id: group

                required property var modelData

                width: parent.width
                innerPadding: Theme.spaceM

                RowLayout {
                    width: parent.width
                    spacing: Theme.spaceM

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceXs

                        Label {
                            text: group.modelData.name
                            textFormat: Text.PlainText
                            font: Theme.titleSmall
                            color: VeltoColors.text
                        }
                        Flow {
                            Layout.fillWidth: true
                            spacing: Theme.spaceS

                            Repeater {
                                model: group.modelData.leaders

                                KitChip {
                                    required property var modelData

                                    text: modelData.name
                                    avatar: modelData.avatarUrl
                                    avatarInitials: modelData.initials
                                    avatarSize: Theme.sizeChipAvatarSmall
                                    onClicked: root.leaderRequested(modelData.group, modelData.index)
                                }
                            }
                        }
                    }
                    Label {
                        text: group.modelData.count + " orang"
                        textFormat: Text.PlainText
                        font: Theme.tabular(Theme.stat)
                        color: VeltoColors.text
                    }
                }
            }
        }
        Item {
            width: 1
            height: Theme.spaceXxxxl - parent.spacing
        }
    }
}
