import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Studio
import Velto.Widgets

// qmllint disable

// "Retus": blur, erase or restore parts of the photo with a brush; two fingers zoom and pan.
StudioToolScaffold {
    id: root

    required property var studio
    readonly property RetouchToolState tool: retouch

    signal finished(bool applied)

    objectName: "retouchTool"
    title: "Retus"
    busy: retouch.busy
    canApply: !retouch.loading
    onCancelRequested: root.finished(false)
    onApplyRequested: retouch.apply()
    Component.onCompleted: root.studio.startRetouch(retouch)

    RetouchToolState {
        id: retouch

        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onClosed: applied => root.finished(applied)
    }
    // The keyboard's undo and redo take back and bring again a stroke, as the two buttons do.
    Shortcut {
        sequences: [StandardKey.Undo]
        enabled: root.visible && retouch.canUndo && !root.busy
        onActivated: retouch.undo()
    }
    Shortcut {
        sequences: [StandardKey.Redo]
        enabled: root.visible && retouch.canRedo && !root.busy
        onActivated: retouch.redo()
    }
    actions: [
        IconToolButton {
            objectName: "retouchUndo"
            glyph: "undo"
            tooltip: "Urungkan"
            // Drawn dim while there is nothing to take back or bring again.
            tone: enabled ? root.ink : Theme.studioInkOff
            enabled: retouch.canUndo
            onClicked: retouch.undo()
        },
        IconToolButton {
            objectName: "retouchRedo"
            glyph: "redo"
            tooltip: "Ulangi"
            // Drawn dim while there is nothing to take back or bring again.
            tone: enabled ? root.ink : Theme.studioInkOff
            enabled: retouch.canRedo
            onClicked: retouch.redo()
        }
    ]
    Item {
        id: area

        objectName: "retouchArea"
        anchors.fill: parent
        clip: true
        visible: !retouch.loading
        onWidthChanged: retouch.layout(area.width, area.height)
        onHeightChanged: retouch.layout(area.width, area.height)
        onVisibleChanged: retouch.layout(area.width, area.height)

        Item {
            x: retouch.pictureRect.x
            y: retouch.pictureRect.y
            width: retouch.pictureRect.width
            height: retouch.pictureRect.height
            // Zoom about the picture's centre, then move by the pan: the painted picture moves
            // without being painted again.
            transform: [
                Scale {
                    origin.x: retouch.pictureRect.width / 2
                    origin.y: retouch.pictureRect.height / 2
                    xScale: retouch.zoom
                    yScale: retouch.zoom
                },
                Translate {
                    x: retouch.pan.x
                    y: retouch.pan.y
                }
            ]

            StudioCanvas {
                objectName: "retouchCanvas"
                anchors.fill: parent
                source: retouch
                Accessible.role: Accessible.Graphic
                Accessible.name: "Foto yang diretus"
            }
        }
        Rectangle {
            visible: retouch.ringVisible
            width: retouch.brushSize * retouch.pictureRect.width
            height: width
            radius: width / 2
            x: retouch.ring.x - width / 2
            y: retouch.ring.y - height / 2
            color: Theme.transparent
            border.width: 1.5
            border.color: Theme.studioWhite
        }
        // The left button brushes. With a mouse the two fingers' zoom and pan are the wheel
        // (zoom) and a drag with the middle or right button (pan), each taken as a pinch.
        MouseArea {
            id: brush

            property bool panning: false

            anchors.fill: parent
            acceptedButtons: Qt.LeftButton | Qt.MiddleButton | Qt.RightButton
            onPressed: mouse => {
                brush.panning = mouse.button !== Qt.LeftButton;
                retouch.gestureStart(brush.panning ? 2 : 1, Qt.point(mouse.x, mouse.y));
            }
            onPositionChanged: mouse => retouch.gestureUpdate(brush.panning ? 2 : 1, Qt.point(mouse.x, mouse.y), 1)
            onReleased: retouch.gestureEnd(pinch.active ? 2 : 0)
            onCanceled: retouch.gestureEnd(pinch.active ? 2 : 0)
            onWheel: wheel => {
                if (brush.pressed || pinch.active)
                    return;
                const at = Qt.point(wheel.x, wheel.y);
                retouch.gestureStart(2, at);
                retouch.gestureUpdate(2, at, wheel.angleDelta.y > 0 ? 1.25 : 0.8);
                retouch.gestureEnd(0);
            }
        }
        PinchHandler {
            id: pinch

            property real startScale: 1

            target: null
            onActiveChanged: {
                if (pinch.active) {
                    pinch.startScale = pinch.scale;
                    retouch.gestureUpdate(2, pinch.centroid.position, 1);
                } else {
                    retouch.gestureEnd(0);
                }
            }
            onScaleChanged: {
                if (pinch.active)
                    retouch.gestureUpdate(2, pinch.centroid.position, pinch.scale / pinch.startScale);
            }
            onCentroidChanged: {
                if (pinch.active)
                    retouch.gestureUpdate(2, pinch.centroid.position, pinch.scale / pinch.startScale);
            }
        }
    }
    BusyIndicator {
        anchors.centerIn: parent
        running: retouch.loading
        visible: running
        palette.dark: Theme.studioWhite
    }
    panel: [
        Rectangle {
            width: root.width
            height: retouchColumn.implicitHeight + 12
            color: root.surface

            Column {
                id: retouchColumn

                width: parent.width
                y: 6
                spacing: 4

                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, parent.width - 32)
                    text: "Satu jari untuk menyapu, dua jari untuk zoom & geser"
                    textFormat: Text.PlainText
                    color: root.inkSoft
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                }
                StudioSlider {
                    width: parent.width
                    label: "Ukuran"
                    value: retouch.brushSize
                    from: 0.01
                    to: 0.2
                    valueText: Math.round(retouch.brushSize * 500).toString()
                    onMoved: v => retouch.brushSize = v
                }
                StudioSlider {
                    width: parent.width
                    label: "Kelembutan"
                    value: retouch.softness
                    from: 0
                    to: 1
                    valueText: Math.round(retouch.softness * 100).toString()
                    onMoved: v => retouch.softness = v
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter

                    StudioToolButton {
                        objectName: "retouchBlur"
                        glyph: "blur_on"
                        label: "Kuas blur"
                        selected: retouch.mode === "blur"
                        onClicked: retouch.mode = "blur"
                    }
                    StudioToolButton {
                        objectName: "retouchErase"
                        glyph: "layers_clear"
                        label: "Penghapus"
                        selected: retouch.mode === "erase"
                        onClicked: retouch.mode = "erase"
                    }
                    StudioToolButton {
                        objectName: "retouchRestore"
                        glyph: "settings_backup_restore"
                        label: "Pulihkan"
                        selected: retouch.mode === "restore"
                        onClicked: retouch.mode = "restore"
                    }
                    StudioToolButton {
                        objectName: "retouchFit"
                        glyph: "zoom_out_map"
                        label: "Pas layar"
                        enabled: retouch.zoom !== 1
                        onClicked: retouch.fitToScreen()
                    }
                }
            }
        }
    ]
}
