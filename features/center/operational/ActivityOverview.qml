import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// The report of one activity overview: four tiles, the minutes per hour, the categories and the
// top domains; a section without entries is left out.
ColumnLayout {
    id: root

    // {tiles, hours: {labels, values}, categories, domains}
    required property var report
    readonly property var hours: root.report.hours ?? ({})
    readonly property var categories: root.report.categories ?? []
    readonly property var domains: root.report.domains ?? []

    spacing: Theme.spaceM

    KpiGrid {
        objectName: "activityTiles"
        Layout.fillWidth: true
        tiles: root.report.tiles ?? []
    }
    CardSection {
        visible: (root.hours.values ?? []).length > 0
        Layout.fillWidth: true
        title: "Per jam"

        MiniBarChart {
            width: parent.width
            barHeight: Theme.sizeChart * 0.75
            labels: root.hours.labels ?? []
            values: root.hours.values ?? []
            color: VeltoColors.info
            seriesName: "Menit aktif"
            counts: true
        }
        Label {
            text: "menit aktif per jam"
            textFormat: Text.PlainText
            font: Theme.captionRegular
            color: VeltoColors.muted
        }
    }
    CardSection {
        visible: root.categories.length > 0
        Layout.fillWidth: true
        title: "Kategori"

        HBarList {
            width: parent.width
            items: root.categories
            color: VeltoColors.accentCareers
        }
    }
    CardSection {
        visible: root.domains.length > 0
        Layout.fillWidth: true
        title: "Domain teratas"

        Repeater {
            model: root.domains

            delegate: RowLayout {
                id: domainRow

                required property var modelData

                objectName: "topDomain_" + domainRow.modelData.domain
                width: parent ? parent.width : 0
                height: implicitHeight + Theme.spaceS
                spacing: Theme.spaceM

                CenterIcon {
                    name: domainRow.modelData.productive ? "check_circle" : "remove_circle"
                    tone: domainRow.modelData.productive ? VeltoColors.ok : VeltoColors.muted
                    Accessible.name: domainRow.modelData.productive ? "Produktif" : "Tidak produktif"
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    Label {
                        Layout.fillWidth: true
                        text: domainRow.modelData.domain
                        textFormat: Text.PlainText
                        font: Theme.listTitle
                        color: VeltoColors.text
                        elide: Text.ElideRight
                    }
                    Label {
                        Layout.fillWidth: true
                        text: domainRow.modelData.category
                        textFormat: Text.PlainText
                        font: Theme.captionRegular
                        color: VeltoColors.muted
                        elide: Text.ElideRight
                    }
                }
                Label {
                    text: domainRow.modelData.trailing
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.text
                }
            }
        }
    }
}
