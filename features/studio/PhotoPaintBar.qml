pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Core
import Velto.Studio
import Velto.Widgets

// qmllint disable

// The paint editor's bar: its modes, the colour, and under "Lainnya" the line width, the shape
// fill, the opacity and an arrow's heads; "Kembali" leaves it while nothing was drawn, "Batal"
// drops what was drawn since it opened. A narrow bar gives the settings their short names.
Rectangle {
    id: root

    required property var studio
    required property var paint
    required property var palette

    signal closed(bool keep)

    readonly property bool drawn: root.studio.editor.historyPosition !== root.paint.openPosition
    readonly property bool narrow: root.width < 600

    implicitHeight: column.implicitHeight + 8
    color: Theme.studioBlack

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 4
        spacing: 4

        ColumnLayout {
            objectName: "photoStudioPaintMore"
            Layout.fillWidth: true
            visible: more.selected
            spacing: 2

            StudioSlider {
                Layout.fillWidth: true
                label: root.narrow ? "Tebal" : "Tebal garis"
                from: 0.002
                to: 0.06
                value: root.paint.width
                valueText: Math.round(root.paint.width * 1000).toString()
                onMoved: v => root.paint.width = v
            }
            StudioSlider {
                Layout.fillWidth: true
                label: "Transparansi"
                from: 0.05
                to: 1
                value: root.paint.opacity
                onMoved: v => root.paint.opacity = v
            }
            RowLayout {
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                spacing: 8

                // Fills the shapes (box, circle, hexagon, polygon); lines have nothing to fill.
                KitSwitch {
                    objectName: "photoStudioPaintFill"
                    text: root.narrow ? "Isi" : "Isi bentuk"
                    checked: root.paint.fill
                    // The studio is dark whatever the program's theme.
                    ink: Theme.studioInk
                    onToggled: root.paint.fill = checked
                }
                Repeater {
                    model: [
                        {
                            "label": "Panah awal",
                            "glyph": "west",
                            "heads": 1
                        },
                        {
                            "label": "Panah akhir",
                            "glyph": "east",
                            "heads": 2
                        },
                        {
                            "label": "Panah dua arah",
                            "glyph": "sync_alt",
                            "heads": 3
                        }
                    ]

                    delegate: StudioToolButton {
                        required property var modelData

                        visible: root.paint.mode === "arrow"
                        glyph: modelData.glyph
                        label: modelData.label
                        selected: root.paint.heads === modelData.heads
                        onClicked: root.paint.heads = modelData.heads
                    }
                }
            }
        }
        ListView {
            id: modes

            objectName: "photoStudioPaintModes"
            // Its place in the tree cuts what it scrolled out of sight.
            Accessible.role: Accessible.List
            Accessible.name: "Mode gambar"
            Layout.fillWidth: true
            Layout.preferredHeight: 64
            orientation: ListView.Horizontal
            leftMargin: 8
            rightMargin: 8
            clip: true
            model: root.studio.editor.paintModeList()

            StudioWheelRow {
                list: modes
            }
            delegate: StudioToolButton {
                required property var modelData

                glyph: modelData.glyph
                label: modelData.label
                selected: root.paint.mode === modelData.key
                onClicked: root.paint.mode = modelData.key
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            spacing: 4

            StudioToolButton {
                objectName: "photoStudioPaintLeave"
                glyph: root.drawn ? "close" : "arrow_back"
                label: root.drawn ? "Batal" : "Kembali"
                onClicked: root.closed(false)
            }
            StudioColorRow {
                Layout.fillWidth: true
                Accessible.name: "Warna"
                colors: root.palette
                selected: root.paint.color
                onPicked: c => root.paint.color = c
            }
            StudioToolButton {
                id: more

                objectName: "photoStudioPaintMoreButton"
                glyph: "more_horiz"
                label: "Lainnya"
                onClicked: more.selected = !more.selected
            }
            StudioToolButton {
                objectName: "photoStudioPaintDone"
                glyph: "check"
                label: "Selesai"
                onClicked: root.closed(true)
            }
        }
    }
}
