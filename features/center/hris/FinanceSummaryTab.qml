import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Hris
import Velto.Core
import Velto.Widgets

// The summary of one year: the year chips, net profit with this month, income and expenses, the
// monthly chart and the totals per category.
Item {
    id: root

    // The hero's texts, read by key.
    readonly property var hero: summary.hero

    function reload() {
        summary.reload();
    }

    FinanceSummaryState {
        id: summary

        objectName: "financeSummaryState"
    }
    Flickable {
        id: scroller

        anchors.fill: parent
        contentHeight: column.implicitHeight + 2 * Theme.spaceL
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        onDragEnded: {
            if (scroller.contentY < -Theme.spaceXl)
                summary.reload();
        }

        ColumnLayout {
            id: column

            x: Theme.spaceL
            y: Theme.spaceL
            width: scroller.width - 2 * Theme.spaceL
            spacing: Theme.spaceM

            FilterChips {
                Layout.fillWidth: true
                showAll: false
                options: summary.yearOptions
                value: summary.year
                onSelected: value => summary.setYear(value)
            }
            SkeletonList {
                visible: summary.phase === "loading"
                Layout.fillWidth: true
                Layout.preferredHeight: 4 * Theme.sizeFilledButton
                rowCount: 4
            }
            CenterErrorView {
                visible: summary.phase === "failed"
                Layout.fillWidth: true
                Layout.preferredHeight: 6 * Theme.sizeFilledButton
                failure: summary.failure
                canRetry: true
                onRetry: summary.reload()
            }
            HeroCard {
                visible: summary.phase === "ready"
                Layout.fillWidth: true

                ColumnLayout {
                    width: parent.width
                    spacing: Theme.spaceXs

                    Label {
                        text: summary.hero.caption ?? "" // qmllint disable
                        textFormat: Text.PlainText
                        font: Theme.eyebrow
                        color: VeltoColors.kraft
                    }
                    Label {
                        objectName: "financeNet"
                        text: summary.hero.net ?? "" // qmllint disable
                        textFormat: Text.PlainText
                        font: Theme.sans(30, Font.ExtraBold, -1)
                        color: Theme.textOnDark
                    }
                    Label {
                        text: summary.hero.month ?? "" // qmllint disable
                        textFormat: Text.PlainText
                        font: Theme.captionRegular
                        color: Theme.textOnDark
                        opacity: 0.7
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.topMargin: Theme.spaceS
                        spacing: Theme.spaceL

                        Repeater {
                            model: [{
                                    "caption": "Pemasukan",
                                    "value": root.hero.income ?? "",
                                    "tone": Theme.successOnDark
                                }, {
                                    "caption": "Pengeluaran",
                                    "value": root.hero.outcome ?? "",
                                    "tone": Theme.warningOnDark
                                }]

                            delegate: ColumnLayout {
                                id: figure

                                required property var modelData

                                Layout.fillWidth: true
                                spacing: Theme.spaceXxs

                                Label {
                                    text: figure.modelData.caption
                                    textFormat: Text.PlainText
                                    font: Theme.captionRegular
                                    color: Theme.textOnDark
                                    opacity: 0.72
                                }
                                Label {
                                    text: figure.modelData.value
                                    textFormat: Text.PlainText
                                    font: Theme.sans(15, Font.Bold, 0)
                                    color: figure.modelData.tone
                                }
                            }
                        }
                    }
                }
            }
            CardSection {
                visible: summary.phase === "ready"
                Layout.fillWidth: true
                title: "Per bulan"

                MiniBarChart {
                    width: parent.width
                    labels: summary.chartLabels
                    values: summary.chartIncome
                    secondValues: summary.chartOutcome
                    secondColor: ChartStyle.series[1]
                    seriesName: "Pemasukan"
                    secondName: "Pengeluaran"
                }
            }
            CardSection {
                visible: summary.phase === "ready" && summary.categories.length > 0
                Layout.fillWidth: true
                title: "Per kategori"

                HBarList {
                    width: parent.width
                    items: summary.categories
                }
            }
        }
    }
}
