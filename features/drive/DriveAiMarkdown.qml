import QtQuick
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The storage AI's answer in its light markdown, selectable: headings, list items, bold, inline
// code and italics; everything else as typed.
TextEdit {
    id: root

    property string source

    readOnly: true
    selectByMouse: true
    wrapMode: TextEdit.Wrap
    textFormat: TextEdit.RichText
    font: Theme.bodyMedium
    color: VeltoColors.text
    selectionColor: VeltoColors.infoSoft
    selectedTextColor: VeltoColors.text
    text: DriveAiHtml.html(root.source, VeltoColors.accentAi, VeltoColors.paper2, Theme.bodyMedium.pixelSize)
}
