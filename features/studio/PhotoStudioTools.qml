import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Studio
import Velto.Widgets

// qmllint disable

// The studio's bottom strip: the ten tools, or the bar of the paint or crop editor while one is
// open.
Rectangle {
    id: root

    required property var studio
    required property string subEditor
    required property var sheets

    signal subEditorChosen(string name)
    signal toolChosen(string file, var props)

    height: 72
    color: Theme.studioBlack

    ListView {
        id: toolRow

        objectName: "photoStudioTools"
        anchors.fill: parent
        anchors.topMargin: 4
        visible: root.subEditor.length === 0
        orientation: ListView.Horizontal
        leftMargin: 8
        clip: true

        StudioWheelRow {
            list: toolRow
        }
        model: [
            {
                "label": "Stiker",
                "glyph": "sticky_note_2"
            },
            {
                "label": "Emoji",
                "glyph": "add_reaction"
            },
            {
                "label": "Teks",
                "glyph": "text_fields"
            },
            {
                "label": "Gambar",
                "glyph": "brush"
            },
            {
                "label": "Filter",
                "glyph": "auto_awesome"
            },
            {
                "label": "Atur",
                "glyph": "tune"
            },
            {
                "label": "Potong",
                "glyph": "crop_rotate"
            },
            {
                "label": "Perspektif",
                "glyph": "straighten"
            },
            {
                "label": "Retus",
                "glyph": "healing"
            },
            {
                "label": "Bingkai",
                "glyph": "filter_frames"
            }
        ]
        delegate: StudioToolButton {
            required property var modelData

            objectName: "photoStudioTool-" + modelData.label
            glyph: modelData.glyph
            label: modelData.label
            marked: (modelData.label === "Filter" && root.studio.filterMarked) || (modelData.label === "Bingkai" && root.studio.frameChip.length > 0)
            onClicked: {
                switch (modelData.label) {
                case "Stiker":
                    root.sheets.openStickers();
                    break;
                case "Emoji":
                    root.sheets.openEmoji();
                    break;
                case "Teks":
                    root.sheets.openText();
                    break;
                case "Gambar":
                    root.subEditorChosen("paint");
                    break;
                case "Filter":
                    root.toolChosen("AdjustTool.qml", {
                        "startTab": 0
                    });
                    break;
                case "Atur":
                    root.toolChosen("AdjustTool.qml", {
                        "startTab": 1
                    });
                    break;
                case "Potong":
                    root.subEditorChosen("crop");
                    break;
                case "Perspektif":
                    root.toolChosen("PerspectiveTool.qml", {});
                    break;
                case "Retus":
                    root.toolChosen("RetouchTool.qml", {});
                    break;
                case "Bingkai":
                    root.toolChosen("FrameTool.qml", {});
                    break;
                }
            }
        }
    }
    Row {
        anchors.centerIn: parent
        visible: root.subEditor === "paint"
        spacing: 8

        StudioColorRow {
            width: Math.min(root.width - 120, 460)
            colors: root.sheets.palette
            selected: root.sheets.paintColor
            onPicked: c => root.sheets.paintColor = c
        }
        StudioToolButton {
            objectName: "photoStudioPaintDone"
            glyph: "check"
            label: "Selesai"
            onClicked: root.subEditorChosen("")
        }
    }
    Row {
        anchors.centerIn: parent
        visible: root.subEditor === "crop"
        spacing: 2

        StudioToolButton {
            objectName: "photoStudioRotate"
            glyph: "rotate_left"
            label: "Putar"
            onClicked: root.studio.editor.rotateBase()
        }
        StudioToolButton {
            glyph: "flip"
            label: "Balik"
            onClicked: root.studio.editor.flipBase()
        }
        Repeater {
            model: [
                {
                    "label": "1*1",
                    "value": 1
                },
                {
                    "label": "4*3",
                    "value": 4 / 3
                },
                {
                    "label": "3*4",
                    "value": 3 / 4
                },
                {
                    "label": "16*9",
                    "value": 16 / 9
                },
                {
                    "label": "9*16",
                    "value": 9 / 16
                }
            ]

            delegate: StudioToolButton {
                required property var modelData

                glyph: "aspect_ratio"
                label: modelData.label
                onClicked: root.studio.editor.cropToRatio(modelData.value)
            }
        }
        StudioToolButton {
            objectName: "photoStudioCropDone"
            glyph: "check"
            label: "Selesai"
            onClicked: root.subEditorChosen("")
        }
    }
}
