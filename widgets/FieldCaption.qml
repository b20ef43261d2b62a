import QtQuick
import QtQuick.Controls
import Velto.Core

// The label over a text field: the field's placeholder names it while it is empty, this names it
// once it holds text. Its room is kept either way, so filling the field moves nothing.
Label {
    id: root

    // Whether the field below holds text.
    property bool filled: false

    width: parent ? parent.width : implicitWidth
    opacity: root.filled ? 1 : 0
    elide: Text.ElideRight
    textFormat: Text.PlainText
    color: VeltoColors.muted
    font: Theme.captionRegular
    Accessible.ignored: true
}
