pragma ComponentBehavior: Bound
// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The bills summary: this month's unpaid total and count, and the overdue, today and 7-day
// figures over every open reminder.
HeroCard {
    id: root

    // {heading, total, countText, overdue, today, week} as the reminders list gives it.
    required property var summary

    innerPadding: 20

    ColumnLayout {
        width: parent.width
        spacing: 0

        Label {
            text: root.summary.heading ?? ""
            textFormat: Text.PlainText
            color: VeltoColors.kraft
            font: Theme.labelSmall
        }
        Label {
            objectName: "reminderSummaryTotal"
            Layout.topMargin: 8
            Layout.fillWidth: true
            text: root.summary.total ?? ""
            textFormat: Text.PlainText
            fontSizeMode: Text.HorizontalFit
            maximumLineCount: 1
            color: Theme.lightInk
            font: Theme.tabular(Theme.headlineMedium)
        }
        Label {
            Layout.topMargin: 2
            text: root.summary.countText ?? ""
            textFormat: Text.PlainText
            color: Theme.textOnDarkMuted
            font: Theme.bodySmall
        }
        RowLayout {
            Layout.topMargin: 18
            Layout.fillWidth: true
            spacing: 0

            Repeater {
                model: [
                    {
                        "label": "Terlambat",
                        "count": root.summary.overdue ?? 0,
                        "alert": true
                    },
                    {
                        "label": "Hari ini",
                        "count": root.summary.today ?? 0,
                        "alert": false
                    },
                    {
                        "label": "7 hari",
                        "count": root.summary.week ?? 0,
                        "alert": false
                    }
                ]

                ColumnLayout {
                    id: stat

                    required property var modelData

                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: 0
                    Accessible.role: Accessible.StaticText
                    Accessible.name: stat.modelData.label + ": " + stat.modelData.count

                    Label {
                        text: String(stat.modelData.count)
                        textFormat: Text.PlainText
                        color: stat.modelData.alert ? root.summary.overdueTone : Theme.lightInk
                        font: Theme.titleLarge
                    }
                    Label {
                        Layout.fillWidth: true
                        text: stat.modelData.label
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: Qt.alpha(Theme.lightInk, 0.72)
                        font: Theme.caption
                    }
                }
            }
        }
    }
}
