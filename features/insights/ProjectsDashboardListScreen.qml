pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets
import Velto.Insights

// The projects whose weekly dashboards the user can read, the user's own or all of them.
Rectangle {
    id: root

    signal openRequested(string location, var done)
    signal backRequested

    color: VeltoColors.paper

    ProjectsListState {
        id: projects

        objectName: "projectsList"
    }
    BigAppBar {
        id: bar

        objectName: "projectsBar"
        width: parent.width
        title: "Dashboard Projek"
        canGoBack: true
        onBack: root.backRequested()
    }
    Flickable {
        id: body

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: content.implicitHeight + Theme.spaceXxl
        clip: true

        PullToRefresh {
            parent: body.parent
            target: body
            onTriggered: projects.load()
        }
        ColumnLayout {
            id: content

            x: Theme.spaceL
            y: Theme.spaceS
            width: body.width - 2 * Theme.spaceL
            spacing: Theme.spaceSM

            SkeletonList {
                visible: !projects.hasData && Object.keys(projects.failure).length === 0
                Layout.fillWidth: true
                rowCount: 4
            }
            CenterErrorView {
                visible: Object.keys(projects.failure).length > 0
                Layout.fillWidth: true
                failure: projects.failure
                canRetry: true
                onRetry: projects.load()
            }
            SegmentedControl {
                visible: projects.viewAll
                Layout.fillWidth: true
                options: [{
                        "value": "mine",
                        "label": "Projek saya",
                        "glyph": "person"
                    }, {
                        "value": "all",
                        "label": "Semua projek",
                        "glyph": "apartment"
                    }]
                value: projects.scope
                onSelected: value => projects.setScope(value)
            }
            SearchBox {
                visible: projects.hasData
                Layout.fillWidth: true
                hint: "Cari projek…"
                onChanged: query => projects.setSearch(query)
            }
            EmptyNote {
                visible: projects.hasData && projects.tiles.length === 0
                Layout.fillWidth: true
                glyph: "dashboard"
                title: "Belum ada projek"
                message: projects.emptyMessage
            }
            Repeater {
                model: projects.tiles

                RowCard {
                    required property var modelData

                    objectName: "project_" + modelData.id
                    Layout.fillWidth: true
                    icon: "dashboard"
                    color: InsightsUi.color("teal")
                    title: modelData.title
                    subtitle: modelData.subtitle
                    meta: modelData.meta
                    badge: CenterUi.statusLabel(modelData.status)
                    badgeColor: CenterUi.statusColor(modelData.status)
                    trailing: modelData.overdue
                    trailingColor: VeltoColors.bad
                    tappable: true
                    onTapped: root.openRequested(InsightsLinks.project(modelData.id, ""), () => projects.load())
                }
            }
        }
    }
}
