import QtQuick
import Velto.Core
import Velto.Meet
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the QtQml types nor the roles of the state's
// maps here.
// qmllint disable

// Meeting minutes as read-only, selectable formatted text. The text is parsed by the meeting
// reader and written into the document as plain runs with formats: no markup is interpreted.
TextEdit {
    id: root

    property string source

    function paint() {
        MeetText.render(root.textDocument, root.source);
    }

    objectName: "meetMarkdown"
    readOnly: true
    selectByMouse: true
    selectByKeyboard: true
    wrapMode: TextEdit.Wrap
    textFormat: TextEdit.PlainText
    font: Theme.bodyMedium
    color: VeltoColors.text
    selectionColor: VeltoColors.tint(VeltoColors.kraft, 0.35)
    onSourceChanged: root.paint()
    Component.onCompleted: root.paint()

    Connections {
        function onPaletteChanged() {
            root.paint();
        }

        target: VeltoColors
    }
}
