pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// The competency map of one track: a radar with a numbered legend from three units on, unit
// bars for one or two, nothing without units.
Column {
    id: root

    // {title, score (or null), scoreText, passed} per unit.
    required property var units
    required property color trackColor
    readonly property bool chart: root.units.length >= 3

    spacing: Theme.spaceS
    visible: root.units.length > 0

    Repeater {
        // Counted, not the list itself: a reload with the same units keeps each bar, which then
        // moves from where it stands to a changed score instead of growing in again.
        model: root.chart ? 0 : root.units.length

        delegate: UnitBar {
            required property int index
            readonly property var unit: root.units[index] ?? ({})

            objectName: "asmRadarBar"
            width: root.width
            title: unit.title ?? ""
            score: unit.score
            passed: unit.passed === true
        }
    }
    AsmRadar {
        id: radar

        objectName: "asmRadar"
        visible: root.chart
        width: root.width
        height: root.chart ? root.width / 1.15 : 0
        scores: root.units.map(u => u.score)
        trackColor: root.trackColor
        gridColor: VeltoColors.line
        okColor: VeltoColors.ok
        surfaceColor: VeltoColors.surface
        faintColor: VeltoColors.faint
        mutedColor: VeltoColors.muted
        // The chart grows in the first time it is on screen: a map first made hidden (another
        // track shown, or no scores yet) grows in when it comes into view, not while unseen.
        readonly property bool onScreen: radar.visible

        progress: 0
        onOnScreenChanged: if (radar.onScreen)
            radar.progress = 1
        Component.onCompleted: if (radar.onScreen)
            radar.progress = 1
        Accessible.role: Accessible.Graphic
        Accessible.name: "Peta kompetensi"

        Behavior on progress {
            NumberAnimation {
                duration: Theme.motionReduced ? 0 : 900
                easing.type: Easing.OutCubic
            }
        }
    }
    Repeater {
        model: root.chart ? root.units : []

        delegate: RowLayout {
            id: legend

            required property var modelData
            required property int index

            width: root.width
            spacing: Theme.spaceS

            Label {
                Layout.preferredWidth: Theme.spaceXl
                Layout.alignment: Qt.AlignTop
                text: String(legend.index + 1)
                textFormat: Text.PlainText
                font: Theme.count
                color: VeltoColors.faint
            }
            Label {
                Layout.fillWidth: true
                text: legend.modelData.title
                textFormat: Text.PlainText
                font: Theme.bodyCompact
                color: VeltoColors.text
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Label {
                Layout.alignment: Qt.AlignTop
                text: legend.modelData.scoreText
                textFormat: Text.PlainText
                font: Theme.badgeLabel
                color: legend.modelData.score === null || legend.modelData.score === undefined ? VeltoColors.faint : (legend.modelData.passed ? VeltoColors.ok : VeltoColors.warn)
            }
        }
    }
}
