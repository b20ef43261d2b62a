import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// Today's progress: a ring with the share of today's tasks done, the line under it and the counts
// of today, overdue and this week.
HeroCard {
    id: root

    required property var summary

    RowLayout {
        width: root.availableWidth
        spacing: Theme.spaceL

        Item {
            objectName: "progressRing"
            Layout.preferredWidth: 2 * Theme.spaceXxxl
            Layout.preferredHeight: 2 * Theme.spaceXxxl
            Accessible.role: Accessible.ProgressBar
            Accessible.name: "Progres hari ini " + root.summary.percent + " persen"

            Canvas {
                id: ring

                readonly property real progress: root.summary.progress ?? 0
                readonly property real stroke: Theme.spaceS - Theme.spaceXxs

                anchors.fill: parent
                onProgressChanged: ring.requestPaint()
                onPaint: {
                    const ctx = ring.getContext("2d");
                    const r = (width - ring.stroke) / 2;
                    ctx.reset();
                    ctx.lineWidth = ring.stroke;
                    ctx.lineCap = "round";
                    ctx.strokeStyle = Theme.darkFillStrong;
                    ctx.beginPath();
                    ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI);
                    ctx.stroke();
                    ctx.strokeStyle = VeltoColors.kraft;
                    ctx.beginPath();
                    ctx.arc(width / 2, height / 2, r, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * ring.progress);
                    ctx.stroke();
                }
            }
            Label {
                objectName: "progressPercent"
                anchors.centerIn: parent
                text: (root.summary.percent ?? 0) + "%"
                textFormat: Text.PlainText
                font: Theme.titleMedium
                color: Theme.textOnDark
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            Label {
                objectName: "summaryLine"
                Layout.fillWidth: true
                text: root.summary.line ?? ""
                textFormat: Text.PlainText
                font: Theme.titleMedium
                color: Theme.textOnDark
                wrapMode: Text.Wrap
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceXsS

                Repeater {
                    model: root.summary.pills ?? []

                    Rectangle {
                        id: pill

                        required property var modelData
                        readonly property color tone: pill.modelData.tone === "overdue" ? Theme.overduePill : pill.modelData.tone === "week" ? Theme.weekPill : VeltoColors.isDark ? VeltoColors.kraft : VeltoColors.kraftLight

                        width: pillText.implicitWidth + 2 * Theme.spaceSM
                        height: pillText.implicitHeight + Theme.spaceXs
                        radius: height / 2
                        color: Theme.fade(Theme.lightInk, 0.1)

                        Label {
                            id: pillText

                            anchors.centerIn: parent
                            text: pill.modelData.text
                            textFormat: Text.PlainText
                            font: Theme.badgeLabel
                            color: pill.tone
                        }
                    }
                }
            }
        }
    }
}
