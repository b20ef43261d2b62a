import QtQuick
import Velto.Widgets
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Studio

// qmllint disable

// "Kolase": the canvas of two to nine photos with the layout, ratio and style panels.
StudioToolScaffold {
    id: root

    signal finished(string path)

    objectName: "collageScreen"
    title: "Kolase"
    busy: collage.busy
    busyLabel: "Membuat kolase…"
    canApply: collage.count >= 2
    onCancelRequested: root.finished("")
    onApplyRequested: collage.exportCollage()
    Component.onCompleted: collage.pickAndStart()

    CollageScreenState {
        id: collage

        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onFinished: path => root.finished(path)
    }
    Item {
        id: body

        anchors.fill: parent

        StudioCanvas {
            id: canvas

            objectName: "collageCanvas"
            anchors.centerIn: parent
            width: Math.max(1, Math.min(body.width - 32, (body.height - 32) * collage.ratio))
            height: width / collage.ratio
            source: collage
            visible: collage.count >= 2
            Accessible.role: Accessible.Graphic
            Accessible.name: "Kanvas kolase. Ketuk foto untuk memilih, geser & cubit untuk mengatur posisi."
            onWidthChanged: collage.setCanvasSize(width, height)
            onHeightChanged: collage.setCanvasSize(width, height)

            MouseArea {
                property point pressAt
                property bool moved: false

                anchors.fill: parent
                preventStealing: true
                onPressed: mouse => {
                    pressAt = Qt.point(mouse.x, mouse.y);
                    moved = false;
                    collage.panStart(mouse.x, mouse.y);
                }
                onPositionChanged: mouse => {
                    if (Math.abs(mouse.x - pressAt.x) + Math.abs(mouse.y - pressAt.y) > 6)
                        moved = true;
                    if (moved)
                        collage.panUpdate(mouse.x, mouse.y, 1);
                }
                onReleased: mouse => {
                    collage.panEnd();
                    if (!moved)
                        collage.tap(mouse.x, mouse.y);
                }
                onWheel: wheel => collage.zoomAt(wheel.x, wheel.y, wheel.angleDelta.y > 0 ? 1.1 : 1 / 1.1)
            }
        }
        BusyIndicator {
            anchors.centerIn: parent
            running: collage.count < 2
            visible: running
        }
    }
    panel: [
        Rectangle {
            width: root.width
            height: 120 + tabs.height + 8
            color: Theme.studioSurface

            Item {
                id: panelBody

                width: parent.width
                height: 120

                ListView {
                    anchors.fill: parent
                    anchors.topMargin: 12
                    visible: collage.selected < 0 && collage.tab === "layout"
                    // Its place in the tree cuts what it scrolled out of sight.
                    Accessible.role: Accessible.List
                    Accessible.name: "Templat"
                    orientation: ListView.Horizontal
                    leftMargin: 12
                    spacing: 10
                    model: collage.layouts
                    footer: StudioToolButton {
                        objectName: "collageAdd"
                        glyph: "add_photo_alternate"
                        label: "Tambah"
                        Accessible.name: "Tambah foto"
                        onClicked: collage.addMore()
                    }
                    delegate: AbstractButton {
                        id: layoutTile

                        required property var modelData
                        required property int index
                        // The layout in use reads as the chosen tile of its row.
                        readonly property bool chosen: collage.layoutIndex === layoutTile.index

                        width: 72
                        height: 72
                        objectName: "collageLayout-" + layoutTile.modelData.id
                        Accessible.role: Accessible.Button
                        Accessible.name: "Templat " + layoutTile.modelData.id
                        Accessible.checkable: true
                        Accessible.checked: layoutTile.chosen
                        Accessible.selected: layoutTile.chosen
                        onClicked: collage.setLayout(layoutTile.index)
                        background: Rectangle {
                            radius: 12
                            color: Theme.studioSelected
                            border.width: 2.5
                            // Reached with Tab, an unchosen tile shows the focus ring.
                            border.color: layoutTile.chosen ? Theme.studioAccent : layoutTile.visualFocus ? Theme.focusRing : "transparent"
                        }
                        contentItem: StudioCanvas {
                            source: collage
                            variant: layoutTile.index
                        }
                    }
                }
                Flow {
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 24, 420)
                    visible: collage.selected < 0 && collage.tab === "ratio"
                    spacing: 8

                    Repeater {
                        model: [
                            {
                                "label": "1:1",
                                "value": 1.0
                            },
                            {
                                "label": "4:5",
                                "value": 0.8
                            },
                            {
                                "label": "3:4",
                                "value": 0.75
                            },
                            {
                                "label": "9:16",
                                "value": 0.5625
                            },
                            {
                                "label": "16:9",
                                "value": 16 / 9
                            }
                        ]

                        delegate: Button {
                            id: ratioChip

                            required property var modelData
                            // Chosen by the collage's ratio, never by a press of its own: a
                            // checkable chip would uncheck itself when pressed again.
                            readonly property bool chosen: Math.abs(collage.ratio - ratioChip.modelData.value) < 0.001

                            objectName: "collageRatio-" + ratioChip.modelData.label
                            text: ratioChip.modelData.label
                            Accessible.checkable: true
                            Accessible.checked: ratioChip.chosen
                            Accessible.selected: ratioChip.chosen
                            onClicked: collage.setRatio(ratioChip.modelData.value)
                            contentItem: Label {
                                text: ratioChip.text
                                textFormat: Text.PlainText
                                color: ratioChip.chosen ? Theme.studioWhite : Theme.studioInkSoft
                                horizontalAlignment: Text.AlignHCenter
                            }
                            background: Rectangle {
                                implicitWidth: 64
                                implicitHeight: 36
                                radius: 18
                                color: ratioChip.chosen ? Theme.studioAccent : Theme.studioSelected
                            }
                        }
                    }
                }
                Column {
                    anchors.fill: parent
                    anchors.topMargin: 4
                    visible: collage.selected < 0 && collage.tab === "style"

                    StudioSlider {
                        width: parent.width
                        label: "Jarak"
                        value: collage.spacing
                        to: 0.06
                        valueText: Math.round(collage.spacing * 1000).toString()
                        onMoved: v => collage.setSpacing(v)
                    }
                    StudioSlider {
                        width: parent.width
                        label: "Sudut"
                        value: collage.radius
                        to: 0.08
                        valueText: Math.round(collage.radius * 1000).toString()
                        onMoved: v => collage.setRadius(v)
                    }
                    StudioColorRow {
                        width: parent.width
                        colors: PhotoStudio.palette
                        selected: collage.background
                        onPicked: c => collage.setBackground(c)
                    }
                }
                Column {
                    anchors.centerIn: parent
                    visible: collage.selected >= 0
                    spacing: 6

                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: collage.selectionText
                        textFormat: Text.PlainText
                        color: Theme.studioInkSoft
                    }
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter

                        StudioToolButton {
                            glyph: "swap_horiz"
                            label: "Tukar"
                            selected: collage.swapFrom >= 0 && collage.swapFrom === collage.selected
                            onClicked: collage.swapSelected()
                        }
                        StudioToolButton {
                            glyph: "photo_library"
                            label: "Ganti"
                            onClicked: collage.replaceSelected()
                        }
                        StudioToolButton {
                            objectName: "collageCellReset"
                            enabled: collage.selectedMoved
                            glyph: "center_focus_strong"
                            label: "Atur ulang"
                            onClicked: collage.resetSelected()
                        }
                        StudioToolButton {
                            glyph: "delete"
                            label: "Hapus"
                            onClicked: collage.removeSelected()
                        }
                    }
                }
            }
            Row {
                id: tabs

                anchors.top: panelBody.bottom
                anchors.horizontalCenter: parent.horizontalCenter

                StudioToolButton {
                    glyph: "dashboard"
                    label: "Templat"
                    selected: collage.selected < 0 && collage.tab === "layout"
                    onClicked: collage.tab = "layout"
                }
                StudioToolButton {
                    glyph: "aspect_ratio"
                    label: "Rasio"
                    selected: collage.selected < 0 && collage.tab === "ratio"
                    onClicked: collage.tab = "ratio"
                }
                StudioToolButton {
                    glyph: "border_style"
                    label: "Gaya"
                    selected: collage.selected < 0 && collage.tab === "style"
                    onClicked: collage.tab = "style"
                }
            }
        }
    ]
}
