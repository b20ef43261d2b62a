import QtQuick
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The storage AI's answer in its light markdown, selectable: headings, list items, bold, inline
// code and italics; everything else as typed. The answer is written into the document as runs
// with formats, so none of its text is read as markup; a long one a part per frame.
TextEdit {
    id: root

    property string source

    function paint() {
        writer.write(root.source, VeltoColors.accentAi, VeltoColors.paper2, Theme.bodyMedium.pixelSize);
    }

    readOnly: true
    selectByMouse: true
    wrapMode: TextEdit.Wrap
    textFormat: TextEdit.RichText
    font: Theme.bodyMedium
    color: VeltoColors.text
    selectionColor: VeltoColors.infoSoft
    selectedTextColor: VeltoColors.text
    onSourceChanged: root.paint()
    Component.onCompleted: root.paint()

    DriveAiWriter {
        id: writer

        view: root
    }
    Connections {
        function onPaletteChanged() {
            root.paint();
        }

        target: VeltoColors
    }
}
