import QtQuick
import QtQuick.Controls
import Velto.Core

// The kit's multi-line field for longer text: it grows with its text from lines lines up to
// maxLines lines, and past that its text scrolls inside the box while the box and the field's
// name stay in place.
FieldScrollView {
    id: root

    property alias text: area.text
    property alias label: area.label
    property alias hint: area.hint
    property alias lines: area.lines
    property alias boxed: area.boxed
    property alias readOnly: area.readOnly
    property alias length: area.length
    property int inputMethodHints: Qt.ImhNone // qmllint disable
    // What a screen reader calls the field when it has no label of its own.
    property string accessibleName: area.label.length > 0 ? area.label : area.hint

    maxLines: 5
    // The frame measures its field's text alone: the empty field still stands lines lines high.
    minLines: area.lines
    // The name floats above the box, as it does over the single field.
    topPadding: area.labelRoom
    implicitWidth: area.implicitWidth
    activeFocusOnTab: false
    Accessible.ignored: true

    KitTextArea {
        id: area

        frame: root
        focus: true
        inputMethodHints: root.inputMethodHints // qmllint disable
        Accessible.name: root.accessibleName
    }
}
