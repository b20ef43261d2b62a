import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// An overview dashboard of the Center (operations, HR and finance, or marketing): tiles, charts
// and short lists from one summary; pull down to reload.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? ""
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

            Rectangle {
                color: VeltoColors.paper

                OverviewState {
                    id: overview

                    objectName: "overviewState"
                    screen: root.route.screen ?? ""
                }
                BigAppBar {
                    id: bar

                    objectName: "overviewBar"
                    width: parent.width
                    title: overview.title
                    canGoBack: true
                    onBack: CenterUi.back()
                }
                Flickable {
                    id: flick

                    anchors.top: bar.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    contentHeight: body.implicitHeight + 2 * Theme.spaceXxl
                    boundsBehavior: Flickable.DragOverBounds
                    clip: true
                    PullToRefresh {
                        parent: flick.parent
                        target: flick
                        onTriggered: overview.refresh()
                    }

                    Column {
                        id: body

                        x: Theme.spaceL
                        y: Theme.spaceS
                        width: flick.width - 2 * Theme.spaceL
                        spacing: 0

                        SkeletonList {
                            visible: overview.loading
                            width: parent.width
                            rowCount: 4
                        }
                        CenterErrorView {
                            visible: !overview.hasData && !overview.loading
                            width: parent.width
                            failure: overview.failure
                            canRetry: true
                            onRetry: overview.refresh()
                        }
                        KpiGrid {
                            objectName: "overviewTiles"
                            visible: overview.hasData
                            width: parent.width
                            tiles: overview.tiles
                        }
                        Item {
                            width: 1
                            height: Theme.spaceML
                        }
                        Repeater {
                            model: overview.blocks

                            Column {
                                id: block

                                required property var modelData
                                readonly property string type: block.modelData.type

                                width: body.width

                                SoftCard {
                                    visible: block.type === "bars" || block.type === "hbars"
                                    width: parent.width
                                    innerPadding: Theme.spaceL

                                    Column {
                                        width: parent.width
                                        spacing: Theme.spaceXsS

                                        Label {
                                            text: String(block.modelData.title ?? "").toUpperCase()
                                            textFormat: Text.PlainText
                                            font: Theme.groupLabel
                                            color: VeltoColors.muted
                                            Accessible.role: Accessible.Heading
                                        }
                                        MiniBarChart {
                                            visible: block.type === "bars"
                                            width: parent.width
                                            labels: block.modelData.labels ?? []
                                            values: block.modelData.values ?? []
                                            secondValues: block.modelData.secondValues ?? []
                                            color: block.modelData.color ?? VeltoColors.text
                                            secondColor: block.modelData.secondColor ?? Theme.accent
                                            seriesName: block.modelData.seriesName ?? ""
                                            secondName: block.modelData.secondName ?? ""
                                            counts: block.modelData.counts ?? false
                                        }
                                        HBarList {
                                            visible: block.type === "hbars"
                                            width: parent.width
                                            items: block.modelData.items ?? []
                                            color: block.modelData.color ?? VeltoColors.info
                                        }
                                    }
                                }
                                Item {
                                    visible: block.type === "bars" || block.type === "hbars"
                                    width: 1
                                    height: Theme.spaceM
                                }
                                SectionHeader {
                                    objectName: "overviewHeader"
                                    visible: block.type === "header"
                                    width: parent.width
                                    title: block.modelData.title ?? ""
                                    padTop: Theme.spaceXxl + Theme.spaceXs
                                    padBottom: Theme.spaceSM
                                }
                                EmptyNote {
                                    visible: block.type === "empty"
                                    width: parent.width
                                    glyph: CenterUi.glyph(block.modelData.icon ?? "")
                                    title: block.modelData.title ?? ""
                                    message: block.modelData.message ?? ""
                                }
                                RowCard {
                                    visible: block.type === "row"
                                    width: parent.width
                                    icon: block.modelData.icon ?? ""
                                    color: block.modelData.color ?? VeltoColors.accentCenter
                                    title: block.modelData.title ?? ""
                                    subtitle: block.modelData.subtitle ?? ""
                                    meta: block.modelData.meta ?? ""
                                    badge: block.modelData.badge ?? ""
                                    badgeColor: block.modelData.badgeColor ?? VeltoColors.info
                                    trailing: block.modelData.trailing ?? ""
                                    trailingSub: block.modelData.trailingSub ?? ""
                                    trailingColor: block.modelData.trailingColor ?? VeltoColors.text
                                    tappable: (block.modelData.key ?? "").length > 0
                                    onTapped: overview.openRow(block.modelData.key)
                                }
                                Item {
                                    visible: block.type === "row"
                                    width: 1
                                    height: Theme.spaceSM
                                }
                            }
                        }
                    }
                }
            }
    }
}
