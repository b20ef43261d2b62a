pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Home

// The explorer: one card per category with its first four features; the row opens the category
// in the catalogue.
ColumnLayout {
    id: root

    required property var groups

    spacing: Theme.spaceM
    visible: root.groups.length > 0

    SectionHeader {
        objectName: "exploreHeader"
        Layout.fillWidth: true
        title: "Jelajahi"
        actionLabel: "Semua fitur"
        onAction: FeatureKit.push("/apps")
    }
    Repeater {
        model: root.groups

        SoftCard {
            id: group

            required property var modelData

            Layout.fillWidth: true
            innerPadding: Theme.spaceM

            ColumnLayout {
                width: parent.width
                spacing: Theme.spaceS

                KitItemDelegate {
                    objectName: "exploreRow_" + group.modelData.category
                    Layout.fillWidth: true
                    padding: Theme.spaceXs
                    Accessible.name: group.modelData.label
                    onClicked: FeatureKit.push("/apps?category=" + encodeURIComponent(group.modelData.category))

                    contentItem: RowLayout {
                        spacing: Theme.spaceSM

                        KitIcon {
                            glyph: group.modelData.glyph
                            size: Theme.sizeIconSmall
                            tone: VeltoColors.isDark ? group.modelData.colorDark : group.modelData.colorLight
                        }
                        Label {
                            Layout.fillWidth: true
                            text: group.modelData.label
                            textFormat: Text.PlainText
                            font: Theme.titleSmall
                            color: VeltoColors.text
                            elide: Text.ElideRight
                        }
                        Label {
                            visible: group.modelData.count > 4
                            text: group.modelData.count
                            textFormat: Text.PlainText
                            font: Theme.labelMedium
                            color: VeltoColors.muted
                        }
                        KitIcon {
                            glyph: Theme.iconChevron
                            size: Theme.sizeIconSmall
                            tone: VeltoColors.faint
                        }
                    }
                }
                FeatureGrid {
                    Layout.fillWidth: true
                    tiles: group.modelData.tiles
                }
            }
        }
    }
}
