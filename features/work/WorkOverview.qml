pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// The summary card of the Work tab: how many items wait, and how many are overdue, due today
// and due in the next three days.
HeroCard {
    id: root

    required property bool loading
    required property int total
    required property int overdue
    required property int today
    required property int soon

    Column {
        width: parent.width
        spacing: Theme.spaceM

        Label {
            text: "PERLU TINDAKAN"
            textFormat: Text.PlainText
            color: Theme.textOnDarkMuted
            font: Theme.eyebrow
        }
        Rectangle {
            objectName: "overviewLoading"
            visible: root.loading
            width: Theme.sizeThumb
            height: Theme.spaceXxlXxxl
            radius: Theme.radiusTiny
            color: Theme.darkFillStrong
            Accessible.role: Accessible.StaticText
            Accessible.name: "Memuat"
        }
        Label {
            objectName: "overviewTotal"
            visible: !root.loading
            text: root.total === 0 ? "Tidak ada" : root.total + " hal"
            textFormat: Text.PlainText
            color: Theme.textOnDark
            font: Theme.heading
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Row {
            id: counts

            width: parent.width

            Repeater {
                model: [
                    {
                        label: "Terlambat",
                        count: root.overdue,
                        dot: Theme.overdueDot
                    },
                    {
                        label: "Hari ini",
                        count: root.today,
                        dot: VeltoColors.kraft
                    },
                    {
                        label: "3 hari ke depan",
                        count: root.soon,
                        dot: Theme.soonDot
                    }
                ]

                delegate: Column {
                    id: cell

                    required property var modelData

                    width: counts.width / 3
                    spacing: Theme.spaceXs
                    Accessible.role: Accessible.StaticText
                    Accessible.name: cell.modelData.label + ": " + cell.modelData.count

                    Label {
                        text: cell.modelData.count
                        textFormat: Text.PlainText
                        color: Theme.textOnDark
                        font: Theme.stat
                    }
                    Row {
                        width: parent.width
                        spacing: Theme.spaceXsS

                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: Theme.sizeBar
                            height: width
                            radius: width / 2
                            color: cell.modelData.dot
                        }
                        Label {
                            width: parent.width - Theme.sizeBar - parent.spacing
                            text: cell.modelData.label
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            maximumLineCount: 2
                            color: Theme.textOnDarkMuted
                            font: Theme.caption
                        }
                    }
                }
            }
        }
    }
}
