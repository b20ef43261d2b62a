pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Assets
import Velto.Core
import Velto.Widgets

// The inventory's dashboard tab: the totals, four tiles, the bars per category and per location
// and the latest asset events.
Item {
    id: root

    signal assetRequested(string id)

    AssetsDashboardState {
        id: dash

        readonly property var heroShown: dash.hero
        readonly property var tileRows: dash.tiles

        objectName: "assetsDashboard"
    }
    CenterErrorView {
        visible: dash.phase === "failed"
        anchors.centerIn: parent
        width: parent.width - 2 * Theme.spaceL
        failure: dash.failure
        canRetry: true
        onRetry: dash.reload()
    }
    Flickable {
        id: flick

        visible: dash.phase === "ready"
        anchors.fill: parent
        contentHeight: body.implicitHeight + Theme.spaceXxl
        boundsBehavior: Flickable.DragOverBounds
        onDragEnded: {
            // Pulled down past the top: load again.
            if (flick.contentY < -flick.height / 8)
                dash.reload();
        }

        Column {
            id: body

            x: Theme.spaceL
            width: flick.width - 2 * Theme.spaceL
            spacing: Theme.spaceL

            HeroCard {
                width: parent.width

                Column {
                    width: parent.width
                    spacing: Theme.spaceS

                    Label {
                        text: "TOTAL ASET"
                        textFormat: Text.PlainText
                        color: Theme.textOnDark
                        font: Theme.labelSmall
                    }
                    Label {
                        objectName: "assetsTotal"
                        text: dash.heroShown.total ?? ""
                        textFormat: Text.PlainText
                        color: Theme.textOnDark
                        font: Theme.headlineSmall
                    }
                    Row {
                        spacing: Theme.spaceXl

                        Repeater {
                            model: dash.heroShown.figures ?? []

                            Column {
                                id: figure

                                required property var modelData

                                Label {
                                    text: figure.modelData.label
                                    textFormat: Text.PlainText
                                    color: Theme.textOnDark
                                    font: Theme.captionRegular
                                }
                                Label {
                                    text: figure.modelData.value
                                    textFormat: Text.PlainText
                                    color: Theme.textOnDark
                                    font: Theme.titleMedium
                                }
                            }
                        }
                    }
                }
            }
            KpiGrid {
                width: parent.width
                tiles: dash.tileRows.map(tile => ({
                            "value": tile.value,
                            "label": tile.label,
                            "icon": tile.icon,
                            "color": CenterUi.tone(tile.tone)
                        }))
            }
            CardSection {
                width: parent.width
                title: "Per kategori"

                HBarList {
                    width: parent.width
                    items: dash.byCategory
                }
            }
            CardSection {
                width: parent.width
                title: "Per lokasi"

                HBarList {
                    width: parent.width
                    items: dash.byLocation
                    color: VeltoColors.info
                }
            }
            SectionHeader {
                visible: dash.recent.length > 0
                width: parent.width
                title: "Aktivitas terbaru"
            }
            Repeater {
                model: dash.recent

                RowCard {
                    id: event

                    required property var modelData

                    width: body.width
                    icon: "history"
                    color: VeltoColors.ink3
                    title: event.modelData.title
                    subtitle: event.modelData.subtitle
                    meta: event.modelData.meta
                    tappable: true
                    onTapped: root.assetRequested(event.modelData.assetId)
                }
            }
        }
    }
    SkeletonList {
        visible: dash.phase === "loading"
        width: parent.width
        rowCount: 4
    }
}
