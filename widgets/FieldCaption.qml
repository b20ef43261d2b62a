import QtQuick
import QtQuick.Controls
import Velto.Core

// The label over a field: over a text field the field's placeholder names it while it is empty
// and this names it once it holds text (filled bound to the field's text); over a drop-down or a
// field without a placeholder it always shows. Its room is kept either way, so filling the field
// moves nothing.
Label {
    id: root

    // Whether the field below holds something to name: its text, for a text field with a
    // placeholder; a drop-down always holds its choice.
    property bool filled: true

    width: parent ? parent.width : implicitWidth
    opacity: root.filled ? 1 : 0
    elide: Text.ElideRight
    textFormat: Text.PlainText
    color: VeltoColors.muted
    font: Theme.captionRegular
    Accessible.ignored: true
}
