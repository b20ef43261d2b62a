import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// The band above the grid: in split mode the split kind and its controls, then the hint line.
Rectangle {
    id: root

    required property var editor

    implicitHeight: column.implicitHeight + 2 * Theme.spaceS
    color: VeltoColors.surface

    ColumnLayout {
        id: column

        x: Theme.spaceL
        y: Theme.spaceS
        width: parent.width - 2 * Theme.spaceL
        spacing: Theme.spaceS

        // The kit's segments share the bar's width equally; left to their own size they
        // shrink to nothing.
        SegmentedControl {
            id: kinds

            objectName: "pageSplitKinds"
            Layout.fillWidth: true
            visible: root.editor.mode === 1
            value: root.editor.splitMode
            options: [{
                    "value": 0,
                    "label": "Titik potong",
                    "glyph": "content_cut"
                }, {
                    "value": 1,
                    "label": "Tiap N hal",
                    "glyph": "grid_view"
                }, {
                    "value": 2,
                    "label": "Rentang",
                    "glyph": "segment"
                }]
            onSelected: value => root.editor.splitMode = value
        }
        RowLayout {
            visible: root.editor.mode === 1 && root.editor.splitMode === 1
            spacing: Theme.spaceM

            KitButton {
                glyph: "remove"
                text: "Kurangi"
                enabled: root.editor.every >= 2
                onClicked: root.editor.changeEvery(-1)
            }
            Label {
                objectName: "pageEveryLabel"
                text: root.editor.every + " halaman / berkas"
                textFormat: Text.PlainText
                font: Theme.bodyMedium
                color: VeltoColors.text
            }
            KitButton {
                glyph: Theme.iconAdd
                text: "Tambah"
                enabled: root.editor.every < root.editor.pageCount
                onClicked: root.editor.changeEvery(1)
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            visible: root.editor.mode === 1 && root.editor.splitMode === 2
            spacing: Theme.spaceXxs

            KitTextField {
                id: ranges

                objectName: "pageRangeField"
                Layout.fillWidth: true
                label: "Rentang halaman"
                hint: "1-3, 4-8, 9-"
                color: VeltoColors.text
                onTextEdited: root.editor.setRangeText(ranges.text)
            }
            Label {
                Layout.fillWidth: true
                visible: root.editor.rangeError.length > 0
                text: root.editor.rangeError
                textFormat: Text.PlainText
                font: Theme.errorText
                color: VeltoColors.bad
                wrapMode: Text.Wrap
            }
        }
        Flow {
            Layout.fillWidth: true
            visible: root.editor.mode === 1 && root.editor.splitMode === 0
            spacing: Theme.spaceS

            KitChip {
                glyph: "content_cut"
                text: "Potong tiap halaman"
                onClicked: root.editor.cutEveryPage()
            }
            KitChip {
                visible: root.editor.cutCount > 0
                glyph: "clear"
                text: "Hapus semua potongan"
                onClicked: root.editor.clearCuts()
            }
        }
        Label {
            objectName: "pageEditorHint"
            Layout.fillWidth: true
            text: root.editor.hint
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
            wrapMode: Text.Wrap
        }
    }
}
