pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Studio
import Velto.Widgets

// qmllint disable

// The crop and rotate editor's bar: turn, mirror, the ratios, reset, and "Selesai"; "Kembali"
// leaves it while nothing changed, "Batal" drops the changes. A narrow bar keeps mirror and reset
// under "Lainnya".
Rectangle {
    id: root

    required property var studio
    required property var crop

    signal closed(bool keep)

    readonly property bool changed: root.studio.editor.historyPosition !== root.crop.openPosition || root.crop.rect.x !== 0 || root.crop.rect.y !== 0 || root.crop.rect.width !== 1 || root.crop.rect.height !== 1
    // A chosen ratio over a photo of that same shape leaves the box whole: reset still has it to undo.
    readonly property bool resettable: root.changed || root.crop.ratioLabel !== "Free"
    readonly property bool narrow: root.width < 600

    function resetCrop() {
        root.studio.editor.revertTo(root.crop.openPosition);
        root.crop.reset();
    }

    implicitHeight: column.implicitHeight + 8
    color: Theme.studioBlack

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 4
        spacing: 4

        ListView {
            id: ratios

            objectName: "photoStudioCropRatios"
            // Its place in the tree cuts what it scrolled out of sight.
            Accessible.role: Accessible.List
            Accessible.name: "Rasio"
            Layout.fillWidth: true
            Layout.preferredHeight: 56
            visible: ratioButton.selected
            orientation: ListView.Horizontal
            leftMargin: 8
            clip: true
            model: [
                {
                    "label": "Free",
                    "value": 0,
                    "original": false
                },
                {
                    "label": "Original",
                    "value": 0,
                    "original": true
                },
                {
                    "label": "1*1",
                    "value": 1,
                    "original": false
                },
                {
                    "label": "4*3",
                    "value": 4 / 3,
                    "original": false
                },
                {
                    "label": "3*4",
                    "value": 3 / 4,
                    "original": false
                },
                {
                    "label": "16*9",
                    "value": 16 / 9,
                    "original": false
                },
                {
                    "label": "9*16",
                    "value": 9 / 16,
                    "original": false
                }
            ]

            StudioWheelRow {
                list: ratios
            }
            delegate: StudioToolButton {
                required property var modelData

                glyph: modelData.label === "Free" ? "crop_free" : modelData.original ? "crop_original" : "aspect_ratio"
                label: modelData.label
                selected: root.crop.ratioLabel === modelData.label
                onClicked: {
                    const ratio = modelData.original ? root.studio.editor.baseWidth / root.studio.editor.baseHeight : modelData.value;
                    root.crop.ratioLabel = modelData.label;
                    root.crop.ratio = ratio;
                    root.crop.rect = root.studio.editor.ratioRect(ratio);
                }
            }
        }
        Row {
            objectName: "photoStudioCropMoreRow"
            Layout.alignment: Qt.AlignHCenter
            visible: root.narrow && more.selected
            spacing: 2

            StudioToolButton {
                glyph: "flip"
                label: "Balik"
                onClicked: root.studio.editor.flipBase()
            }
            StudioToolButton {
                objectName: "photoStudioCropMoreReset"
                enabled: root.resettable
                glyph: "restart_alt"
                label: "Atur ulang"
                onClicked: root.resetCrop()
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            spacing: 2

            StudioToolButton {
                objectName: "photoStudioCropLeave"
                glyph: root.changed ? "close" : "arrow_back"
                label: root.changed ? "Batal" : "Kembali"
                onClicked: root.closed(false)
            }
            Item {
                Layout.fillWidth: true
            }
            StudioToolButton {
                objectName: "photoStudioRotate"
                glyph: "rotate_left"
                label: "Putar"
                onClicked: {
                    // The photo turned: the crop starts again over all of it, in the chosen ratio.
                    root.studio.editor.rotateBase();
                    root.crop.rect = root.studio.editor.ratioRect(root.crop.ratio);
                }
            }
            StudioToolButton {
                objectName: "photoStudioCropFlip"
                visible: !root.narrow
                glyph: "flip"
                label: "Balik"
                onClicked: root.studio.editor.flipBase()
            }
            StudioToolButton {
                id: ratioButton

                glyph: "aspect_ratio"
                label: "Rasio"
                onClicked: ratioButton.selected = !ratioButton.selected
            }
            StudioToolButton {
                objectName: "photoStudioCropReset"
                visible: !root.narrow
                enabled: root.resettable
                glyph: "restart_alt"
                label: "Atur ulang"
                onClicked: root.resetCrop()
            }
            StudioToolButton {
                id: more

                objectName: "photoStudioCropMore"
                visible: root.narrow
                glyph: "more_horiz"
                label: "Lainnya"
                onClicked: more.selected = !more.selected
            }
            Item {
                Layout.fillWidth: true
            }
            StudioToolButton {
                objectName: "photoStudioCropDone"
                glyph: "check"
                label: "Selesai"
                onClicked: root.closed(true)
            }
        }
    }
}
