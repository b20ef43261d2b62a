import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Studio
import Velto.Widgets

// qmllint disable

// "Perspektif": straighten and correct converging lines under a rule-of-thirds grid.
StudioToolScaffold {
    id: root

    required property var studio
    readonly property PerspectiveToolState tool: persp

    signal finished(bool applied)

    objectName: "perspectiveTool"
    title: "Perspektif"
    busy: persp.busy
    canApply: !persp.loading
    onCancelRequested: root.finished(false)
    onApplyRequested: persp.apply()
    Component.onCompleted: root.studio.startPerspective(persp)

    PerspectiveToolState {
        id: persp

        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onClosed: applied => root.finished(applied)
    }
    actions: [
        IconToolButton {
            objectName: "perspectiveReset"
            glyph: "restart_alt"
            tooltip: "Atur ulang"
            tone: enabled ? root.ink : Theme.studioInkOff
            enabled: persp.canReset
            onClicked: persp.reset()
        }
    ]
    StudioCanvas {
        objectName: "perspectivePreview"
        anchors.fill: parent
        anchors.margins: 16
        source: persp
    }
    StudioWait {
        anchors.centerIn: parent
        running: persp.loading
    }
    panel: [
        Rectangle {
            width: root.width
            height: perspColumn.implicitHeight + 12
            color: root.surface

            Column {
                id: perspColumn

                width: parent.width
                y: 6
                spacing: 4

                StudioSlider {
                    width: parent.width
                    label: persp.sliderLabel
                    value: persp.sliderValue
                    from: persp.sliderMin
                    to: persp.sliderMax
                    valueText: persp.valueText
                    onMoved: v => persp.setValue(v)
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter

                    StudioToolButton {
                        objectName: "perspectiveRotation"
                        glyph: "straighten"
                        label: "Luruskan"
                        selected: persp.active === "rotation"
                        marked: persp.rotationMarked
                        onClicked: persp.active = "rotation"
                    }
                    StudioToolButton {
                        objectName: "perspectiveVertical"
                        glyph: "swap_vert"
                        label: "Vertikal"
                        selected: persp.active === "vertical"
                        marked: persp.verticalMarked
                        onClicked: persp.active = "vertical"
                    }
                    StudioToolButton {
                        objectName: "perspectiveHorizontal"
                        glyph: "swap_horiz"
                        label: "Horizontal"
                        selected: persp.active === "horizontal"
                        marked: persp.horizontalMarked
                        onClicked: persp.active = "horizontal"
                    }
                }
            }
        }
    ]
}
