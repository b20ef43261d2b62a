import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.PageEditor
import Velto.Widgets

// qmllint disable

// One page of the PDF editor: its thumbnail with its marks, number, source and mark count, and
// its buttons; a tap annotates it (or toggles it while selecting), a long press selects it.
ItemDelegate {
    id: row

    required property var editor
    required property bool selecting
    required property int index
    required property string pageKey
    required property var doc
    required property int pageIndex
    required property int turns
    required property var marks
    required property int markCount
    required property string label
    required property bool selected

    // In a narrow window the five buttons take less room each, so that the drag handle fits.
    readonly property real buttonWidth: row.width < 480 ? 40 : -1

    signal annotateRequested(int index)

    objectName: "pdfEditorRow_" + row.index
    height: 130 + 2 * Theme.spaceS
    Accessible.name: "Halaman " + (row.index + 1)
    Accessible.checkable: true
    Accessible.checked: row.selected
    onClicked: {
        if (row.selecting)
            row.editor.toggleSelected(row.index);
        else
            row.annotateRequested(row.index);
    }
    onPressAndHold: row.editor.toggleSelected(row.index)

    background: Rectangle {
        color: row.selected ? VeltoColors.infoSoft : (row.hovered ? Theme.hover : Theme.transparent)
    }
    contentItem: RowLayout {
        spacing: Theme.spaceM

        Rectangle {
            Layout.leftMargin: Theme.spaceS
            implicitWidth: 96
            implicitHeight: 130
            radius: 4
            color: Theme.textOnDark
            border.width: 1
            border.color: VeltoColors.line
            clip: true

            PdfPageThumb {
                anchors.fill: parent
                anchors.margins: 1
                document: row.doc
                pageIndex: row.pageIndex
                turns: row.turns
                marks: row.marks
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            RowLayout {
                spacing: Theme.spaceXs

                KitIcon {
                    visible: row.selected
                    glyph: "check_circle"
                    tone: VeltoColors.info
                    size: Theme.sizeIconSmall
                }
                Label {
                    text: "Halaman " + (row.index + 1)
                    textFormat: Text.PlainText
                    font: Theme.listTitle
                    color: VeltoColors.text
                }
            }
            Label {
                Layout.fillWidth: true
                text: row.label
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
                elide: Text.ElideRight
            }
            Label {
                visible: row.markCount > 0
                text: row.markCount + " anotasi"
                textFormat: Text.PlainText
                font: Theme.badgeLabel
                color: VeltoColors.isDark ? Theme.accentOnDark : Theme.accent
            }
        }
        // The buttons sit close together: beside the thumbnail they must fit a narrow window.
        RowLayout {
            spacing: 0

            IconToolButton {
                Layout.preferredWidth: row.buttonWidth
                glyph: "edit"
                tooltip: "Anotasi"
                onClicked: row.annotateRequested(row.index)
            }
            IconToolButton {
                Layout.preferredWidth: row.buttonWidth
                glyph: "rotate_right"
                tooltip: "Putar"
                onClicked: row.editor.rotate(row.index)
            }
            IconToolButton {
                Layout.preferredWidth: row.buttonWidth
                glyph: "content_copy"
                tooltip: "Duplikat"
                onClicked: row.editor.duplicate(row.index)
            }
            IconToolButton {
                Layout.preferredWidth: row.buttonWidth
                glyph: "delete"
                tooltip: "Hapus halaman"
                tone: VeltoColors.bad
                enabled: row.editor.pageCount > 1
                onClicked: row.editor.remove(row.index)
            }
            IconToolButton {
                objectName: "pdfEditorRowHandle-" + row.index
                Layout.preferredWidth: row.buttonWidth
                glyph: "drag_indicator"
                tooltip: "Seret untuk mengurutkan halaman " + (row.index + 1)

                DragHandler {
                    id: reorder

                    target: null
                    yAxis.enabled: true
                    xAxis.enabled: false
                    onActiveChanged: {
                        if (!active) {
                            const p = row.mapToItem(row.ListView.view.contentItem, 0, reorder.centroid.position.y);
                            const to = row.ListView.view.indexAt(10, p.y);
                            if (to >= 0 && to !== row.index)
                                row.editor.reorder(row.index, to > row.index ? to + 1 : to);
                        }
                    }
                }
            }
        }
    }
}
