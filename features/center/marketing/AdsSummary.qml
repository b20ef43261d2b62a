import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Marketing
import Velto.Core
import Velto.Widgets

// The tiles and the repeated lines are made by views that a bound component refuses: they reach
// the summary by id.
// qmllint disable unqualified

// Four tiles (spend, revenue, the overall ROAS, clicks and conversions) over the grouping chips
// and a chart by month or a line per platform or campaign.
Column {
    id: root

    required property AdsSummaryState summary

    spacing: Theme.spaceM

    SkeletonList {
        visible: root.summary.phase === "skeleton"
        width: parent.width
        rowCount: 2
    }
    CenterErrorView {
        visible: root.summary.phase === "error"
        width: parent.width
        failure: root.summary.failure
        canRetry: true
        onRetry: root.summary.retry()
    }
    KpiGrid {
        objectName: "adsTiles"
        visible: root.summary.phase === "ready"
        width: parent.width
        tiles: root.summary.tiles
    }
    CardSection {
        visible: root.summary.phase === "ready"
        width: parent.width
        title: "Ringkasan"

        FilterChips {
            objectName: "adsGroupChips"
            width: parent.width
            showAll: false
            options: root.summary.groupOptions
            value: root.summary.groupBy
            onSelected: value => root.summary.setGroupBy(value)
        }
        Label {
            visible: root.summary.empty
            text: "Belum ada data."
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        MiniBarChart {
            visible: !root.summary.empty && root.summary.groupBy === "month"
            width: parent.width
            labels: root.summary.labels
            values: root.summary.spent
            secondValues: root.summary.revenue
            seriesName: "Spend"
            secondName: "Revenue"
            color: VeltoColors.warn
            secondColor: VeltoColors.ok
            barHeight: 160
        }
        Repeater {
            model: root.summary.groupBy === "month" ? [] : root.summary.lines

            Item {
                id: line

                required property var modelData

                width: parent.width
                implicitHeight: Math.max(texts.implicitHeight, roas.implicitHeight) + Theme.spaceS

                Column {
                    id: texts

                    width: parent.width - roas.width - Theme.spaceM
                    spacing: Theme.spaceXxs

                    Label {
                        width: parent.width
                        text: line.modelData.name
                        textFormat: Text.PlainText
                        font: Theme.listTitle
                        color: VeltoColors.text
                        elide: Text.ElideRight
                    }
                    Label {
                        width: parent.width
                        text: line.modelData.line
                        textFormat: Text.PlainText
                        font: Theme.captionRegular
                        color: VeltoColors.muted
                        wrapMode: Text.Wrap
                    }
                }
                Label {
                    id: roas

                    anchors.right: parent.right
                    text: line.modelData.roas
                    textFormat: Text.PlainText
                    font: Theme.badgeLabel
                    color: VeltoColors.ok
                }
            }
        }
    }
}
