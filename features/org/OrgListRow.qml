pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// One position of the list view, indented by its depth, with its holders as chips.
Item {
    id: root

    required property var modelData

    signal toggled(string id)
    signal holderTapped(string id, int holder)

    implicitHeight: card.implicitHeight + Theme.spaceS

    SoftCard {
        id: card

        objectName: "row_" + root.modelData.id
        x: Theme.spaceL + Theme.spaceL * root.modelData.depth
        width: root.width - x - Theme.spaceL
        innerPadding: Theme.spaceM
        tone: root.modelData.hit ? VeltoColors.tint(VeltoColors.focus, 0.08) : VeltoColors.surface

        RowLayout {
            width: parent.width
            spacing: Theme.spaceS

            KitIcon {
                visible: root.modelData.depth > 0
                Layout.alignment: Qt.AlignTop
                glyph: root.modelData.dotted ? "more_vert" : "subdirectory_arrow_right"
                tone: VeltoColors.faint
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs

                Label {
                    Layout.fillWidth: true
                    text: root.modelData.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.titleSmall
                    color: VeltoColors.text
                }
                Label {
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: root.modelData.unit
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.bodySmall
                    color: VeltoColors.ink3
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: Theme.spaceS

                    Repeater {
                        model: root.modelData.holders

                        KitChip {
                            required property var modelData

                            text: modelData.kind.length > 0 ? modelData.kind + " " + modelData.name : modelData.name
                            avatar: modelData.avatarUrl
                            avatarInitials: modelData.initials
                            avatarSize: Theme.sizeChipAvatarLarge
                            enabled: modelData.hasCard
                            onClicked: root.holderTapped(root.modelData.id, modelData.index)
                        }
                    }
                    Pill {
                        visible: root.modelData.holders.length === 0
                        text: "Kosong · perlu ditunjuk"
                        tone: UiKit.Warn
                    }
                }
            }
            RoundIconButton {
                visible: root.modelData.hasChildren
                glyph: root.modelData.expanded ? "keyboard_arrow_up" : "keyboard_arrow_down"
                tooltip: root.modelData.expanded ? "Ciutkan" : "Bentangkan"
                Accessible.name: root.modelData.expanded ? "Ciutkan" : "Bentangkan"
                onClicked: root.toggled(root.modelData.id)
            }
        }
    }
}
