import QtQuick
import QtQuick.Controls
import Velto.Core

// The name of a kit field. While the field is empty and has no focus it rests where the text
// goes, in the quieter style; once the field has the focus or holds text it floats onto the
// field's top edge in the stronger style, so the name stays in sight beside what was typed.
Label {
    id: root

    // Whether the name stands on the top edge.
    property bool floating: false
    // Where it rests (the first line of text) and where it floats (centred on the top edge).
    property real restY: 0
    property real floatY: 0
    // The height of the floating style, for the room the field keeps above its box.
    readonly property real floatHeight: floatMetrics.height

    y: root.floating ? root.floatY : root.restY
    textFormat: Text.PlainText
    elide: Text.ElideRight
    font: root.floating ? Theme.floatingLabel : Theme.fieldLabel
    color: !root.enabled ? VeltoColors.faint : root.floating ? VeltoColors.text : VeltoColors.muted
    // The field announces its name itself.
    Accessible.ignored: true

    Behavior on y {
        NumberAnimation {
            duration: Theme.motionFast
            easing.type: Easing.OutCubic // qmllint disable
        }
    }
    FontMetrics {
        id: floatMetrics

        font: Theme.floatingLabel
    }
}
