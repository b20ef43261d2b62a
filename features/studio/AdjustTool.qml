import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Studio
import Velto.Widgets

// qmllint disable

// "Filter & atur": presets with an intensity, and the adjustment parameters, on a live preview.
StudioToolScaffold {
    id: root

    required property var studio
    required property int startTab
    readonly property AdjustToolState tool: adjust
    // The window draws through a graphics interface, where the fragment program can run.
    readonly property int graphicsApi: root.GraphicsInfo.api
    readonly property bool drawsOnGpu: root.graphicsApi === GraphicsInfo.OpenGL || root.graphicsApi === GraphicsInfo.Vulkan || root.graphicsApi === GraphicsInfo.Direct3D11 || root.graphicsApi === GraphicsInfo.Metal

    signal finished(bool applied)

    objectName: "adjustTool"
    title: "Filter & atur"
    busy: adjust.busy
    canApply: !adjust.loading
    onCancelRequested: root.finished(false)
    onApplyRequested: adjust.apply()
    Component.onCompleted: root.studio.startAdjust(adjust, root.startTab)

    AdjustToolState {
        id: adjust

        programUsable: root.drawsOnGpu && !shaded.failed
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onClosed: applied => root.finished(applied)
    }
    actions: [
        IconToolButton {
            objectName: "adjustReset"
            glyph: "restart_alt"
            tooltip: "Atur ulang"
            tone: enabled ? root.ink : Theme.studioInkOff
            enabled: adjust.canReset
            onClicked: adjust.reset()
        }
    ]
    ColumnLayout {
        anchors.fill: parent
        spacing: 6

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            StudioCanvas {
                id: preview

                objectName: "adjustPreview"
                anchors.fill: parent
                anchors.margins: 12
                source: adjust
                Accessible.role: Accessible.Graphic
                Accessible.name: "Pratinjau foto. Tahan untuk melihat foto asli."

                MouseArea {
                    anchors.fill: parent
                    pressAndHoldInterval: 300
                    onPressAndHold: adjust.comparing = true
                    onReleased: adjust.comparing = false
                    onCanceled: adjust.comparing = false
                }
            }
            // The full mode: the program shades the preview the canvas paints beneath it.
            AdjustShaderView {
                id: shaded

                objectName: "adjustShaded"
                x: preview.x + preview.pictureRect.x
                y: preview.y + preview.pictureRect.y
                width: preview.pictureRect.width
                height: preview.pictureRect.height
                visible: root.drawsOnGpu && !shaded.failed && !adjust.loading
                values: adjust.shaderValues
                blurShare: adjust.shaderBlur
                source: ShaderEffectSource {
                    sourceItem: preview
                    sourceRect: preview.pictureRect
                    hideSource: shaded.visible
                }
            }
            StudioWait {
                anchors.centerIn: parent
                running: adjust.loading
            }
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: adjust.hint
            textFormat: Text.PlainText
            color: root.inkSoft
            font: Theme.studioHint
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            visible: adjust.lightMode
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "Mode ringan: sebagian penyesuaian tidak tersedia di perangkat ini."
            color: root.inkSoft
            font: Theme.studioHint
        }
    }
    panel: [
        Rectangle {
            width: root.width
            height: panelColumn.implicitHeight + 12
            color: root.surface
            visible: !adjust.loading

            Column {
                id: panelColumn

                width: parent.width
                y: 6
                spacing: 6

                // Tab "Filter"
                Label {
                    width: parent.width
                    height: 44
                    visible: adjust.tab === 0 && adjust.preset === "none"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: "Pilih filter, lalu atur intensitasnya"
                    color: root.inkSoft
                }
                StudioSlider {
                    width: parent.width
                    visible: adjust.tab === 0 && adjust.preset !== "none"
                    label: "Intensitas"
                    value: adjust.intensity
                    onMoved: v => adjust.setIntensity(v)
                }
                ListView {
                    id: presetRow

                    objectName: "adjustPresets"
                    // Its place in the tree cuts what it scrolled out of sight.
                    Accessible.role: Accessible.List
                    Accessible.name: "Filter"
                    width: parent.width
                    height: 96
                    visible: adjust.tab === 0
                    orientation: ListView.Horizontal
                    leftMargin: 12
                    spacing: 10
                    model: adjust.presets

                    StudioWheelRow {
                        list: presetRow
                    }
                    delegate: AbstractButton {
                        id: tile

                        required property var modelData
                        required property int index
                        // The current preset reads as the chosen tile of its row.
                        readonly property bool chosen: adjust.preset === tile.modelData.id

                        width: 68
                        height: 92
                        objectName: "adjustPreset-" + tile.modelData.id
                        Accessible.role: Accessible.Button
                        Accessible.name: "Filter " + tile.modelData.label
                        Accessible.checkable: true
                        Accessible.checked: tile.chosen
                        Accessible.selected: tile.chosen
                        onClicked: adjust.pickPreset(tile.modelData.id)
                        background: Rectangle {
                            radius: 14
                            color: Theme.transparent
                            // Reached with Tab: the ring says where the keys act.
                            border.width: tile.visualFocus ? Theme.sizeFocusRing : 0
                            border.color: Theme.focusRing
                        }
                        contentItem: Column {
                            spacing: 4

                            Rectangle {
                                width: 68
                                height: 68
                                radius: 12
                                color: Theme.studioSelected
                                border.width: 2
                                border.color: adjust.preset === tile.modelData.id ? Theme.studioAccent : "transparent"
                                clip: true

                                StudioCanvas {
                                    anchors.fill: parent
                                    anchors.margins: 3
                                    source: adjust
                                    variant: tile.index
                                    cover: true
                                }
                            }
                            Label {
                                width: 68
                                horizontalAlignment: Text.AlignHCenter
                                text: tile.modelData.label
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: adjust.preset === tile.modelData.id ? Theme.studioToolSelected : Theme.studioTool
                                color: adjust.preset === tile.modelData.id ? Theme.studioWhite : root.inkSoft
                            }
                        }
                    }
                }
                // Tab "Atur"
                StudioSlider {
                    width: parent.width
                    visible: adjust.tab === 1
                    label: adjust.sliderLabel
                    value: adjust.sliderValue
                    from: adjust.sliderMin
                    to: 1
                    valueText: adjust.valueText
                    onMoved: v => adjust.setValue(v)
                }
                ListView {
                    id: paramRow

                    objectName: "adjustParams"
                    // Its place in the tree cuts what it scrolled out of sight.
                    Accessible.role: Accessible.List
                    Accessible.name: "Penyesuaian"
                    width: parent.width
                    height: 56
                    visible: adjust.tab === 1
                    orientation: ListView.Horizontal
                    leftMargin: 8
                    model: adjust.params

                    StudioWheelRow {
                        list: paramRow
                    }
                    delegate: StudioToolButton {
                        required property var modelData

                        objectName: "adjustParam-" + modelData.key
                        glyph: modelData.glyph
                        label: modelData.label
                        selected: modelData.selected
                        marked: modelData.marked
                        onClicked: adjust.selectParam(modelData.key)
                    }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 8

                    Repeater {
                        model: ["Filter", "Atur"]

                        delegate: Button {
                            required property string modelData
                            required property int index
                            // The tab shown reads as the chosen one of the two.
                            readonly property bool chosen: adjust.tab === index

                            objectName: "adjustTab-" + modelData
                            Accessible.role: Accessible.PageTab
                            text: modelData
                            flat: true
                            checked: adjust.tab === index
                            onClicked: adjust.tab = index
                            contentItem: Label {
                                text: parent.text
                                textFormat: Text.PlainText
                                color: parent.checked ? Theme.studioWhite : root.inkSoft
                                font.weight: parent.checked ? Font.DemiBold : Font.Normal
                                horizontalAlignment: Text.AlignHCenter
                            }
                            background: Rectangle {
                                implicitWidth: 120
                                radius: 18
                                color: parent.checked ? Theme.studioSelected : "transparent"
                            }
                        }
                    }
                }
            }
        }
    ]
}
