import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Operational
import Velto.Core
import Velto.Widgets

// The trailing button of the projects section is made by the section's loader, which a bound
// component refuses: it reaches the body by id.
// qmllint disable unqualified

// The body of a location's page: the header card, the three map actions, the notes, the linked
// projects and the dates, pulled down to reload.
Flickable {
    id: root

    required property LocationDetailState detail
    readonly property var view: root.detail.view

    signal linkRequested
    signal unlinkRequested(string projectId)
    signal projectOpened(string projectId)

    contentHeight: column.implicitHeight + Theme.spaceXxxl
    boundsBehavior: Flickable.DragOverBounds
    clip: true
    onDragEnded: {
        if (root.contentY < -Theme.sizeTap)
            root.detail.reload();
    }

    ColumnLayout {
        id: column

        x: Math.max(Theme.spaceL, (root.width - Theme.sizeFormWidth) / 2)
        y: Theme.spaceL
        width: Math.min(root.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
        spacing: Theme.spaceL

        HeroCard {
            Layout.fillWidth: true

            ColumnLayout {
                width: parent.width
                spacing: Theme.spaceS

                Flow {
                    Layout.fillWidth: true
                    spacing: Theme.spaceS

                    Badge2 {
                        text: root.view.active ? "Aktif" : "Nonaktif"
                        tone: root.view.active ? Theme.successOnDark : Theme.textOnDarkMuted
                    }
                    Badge2 {
                        text: root.view.radius ?? ""
                        tone: VeltoColors.kraft
                    }
                }
                Label {
                    Layout.fillWidth: true
                    text: root.view.name ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.textOnDark
                    font: Theme.headlineSmall
                }
                Label {
                    visible: text.length > 0
                    Layout.fillWidth: true
                    text: root.view.institution ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.textOnDarkMuted
                    font: Theme.bodyMedium
                }
                LocationHeroRow {
                    visible: (root.view.address ?? "").length > 0
                    Layout.fillWidth: true
                    glyph: "signpost"
                    text: root.view.address ?? ""
                }
                LocationHeroRow {
                    visible: (root.view.place ?? "").length > 0
                    Layout.fillWidth: true
                    glyph: "location_city"
                    text: root.view.place ?? ""
                }
                LocationHeroRow {
                    objectName: "locationPoint"
                    Layout.fillWidth: true
                    glyph: root.view.point ? "gps_fixed" : "gps_off"
                    text: root.view.pointText ?? ""
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            LocationMapAction {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                glyph: "map"
                tone: VeltoColors.info
                text: "Buka peta"
                onTapped: root.detail.openMap(false)
            }
            LocationMapAction {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                glyph: "navigation"
                tone: VeltoColors.ok
                text: "Navigasi"
                onTapped: root.detail.openMap(true)
            }
            LocationMapAction {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                glyph: "content_copy"
                tone: VeltoColors.kraftDark
                text: "Salin titik"
                enabled: root.view.point === true
                opacity: enabled ? 1 : 0.45
                onTapped: root.detail.copyCoords()
            }
        }
        CardSection {
            visible: (root.view.notes ?? "").length > 0
            Layout.fillWidth: true
            title: "Catatan"

            Label {
                width: parent.width
                text: root.view.notes ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.text
                font: Theme.bodyMedium
            }
        }
        CardSection {
            Layout.fillWidth: true
            title: root.view.projectsTitle ?? ""
            trailing: root.detail.canEdit ? linkButton : null

            Label {
                visible: root.detail.projects.length === 0
                width: parent.width
                text: root.view.emptyText ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.muted
                font: Theme.caption
            }
            Repeater {
                model: root.detail.projects

                delegate: LocationProjectTile {
                    id: tile

                    required property var modelData

                    width: parent ? parent.width : 0
                    project: tile.modelData
                    canEdit: root.detail.canEdit
                    onTapped: root.projectOpened(tile.modelData.id)
                    onUnlinkRequested: root.unlinkRequested(tile.modelData.id)
                }
            }
        }
        CardSection {
            Layout.fillWidth: true
            title: "Info"

            InfoRow {
                width: parent.width
                label: "Dibuat"
                value: root.view.created ?? ""
            }
            InfoRow {
                width: parent.width
                label: "Diperbarui"
                value: root.view.updated ?? ""
            }
        }
    }
    Component {
        id: linkButton

        TextLinkButton {
            objectName: "locationLink"
            text: "Tautkan"
            glyph: "link"
            onClicked: root.linkRequested()
        }
    }
}
