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
    required property var paint
    required property var crop

    signal subEditorChosen(string name)
    // The paint or crop editor's "Selesai" (keep) or "Batal".
    signal subEditorClosed(bool keep)
    signal toolChosen(string file, var props)
    signal frameChosen

    height: root.subEditor === "paint" ? paintBar.implicitHeight : root.subEditor === "crop" ? cropBar.implicitHeight : 72
    color: Theme.studioBlack

    ListView {
        id: toolRow

        objectName: "photoStudioTools"
        // Its place in the tree cuts what it scrolled out of sight.
        Accessible.role: Accessible.List
        Accessible.name: "Alat"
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
                    root.frameChosen();
                    break;
                }
            }
        }
    }
    PhotoPaintBar {
        id: paintBar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: root.subEditor === "paint"
        studio: root.studio
        paint: root.paint
        palette: root.sheets.palette
        onClosed: keep => root.subEditorClosed(keep)
    }
    PhotoCropBar {
        id: cropBar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: root.subEditor === "crop"
        studio: root.studio
        crop: root.crop
        onClosed: keep => root.subEditorClosed(keep)
    }
}
