import QtQuick
import QtQuick.Controls
import Velto.Core

// The kit's multi-line text field, the sibling of KitTextField: the same outlined box, the name
// resting on the first line while the field is empty and floating onto the top edge once it has
// the focus or holds text, and the hint as a separate, fainter text while it is empty. It grows
// with its text from lines lines. KitScrollingTextArea holds it in a frame that stops growing at
// a number of lines and then scrolls.
TextArea {
    id: root

    // The field's name.
    property string label
    // The fainter text inside the empty field.
    property string hint
    // The height of the empty field, in lines of text.
    property int lines: 2
    // false: no outline, for notes typed in place on their card.
    property bool boxed: true
    // The scrolling frame the field stands in, or null. The box and the name then belong to the
    // frame, so that they stay where they are while the text scrolls under them.
    property Item frame: null
    readonly property bool floating: root.activeFocus || root.length > 0 || root.preeditText.length > 0
    readonly property real labelRoom: root.label.length > 0 ? Math.ceil(caption.floatHeight / 2) : 0

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(Theme.sizeField + (root.frame ? 0 : root.labelRoom), contentHeight + topPadding + bottomPadding, root.lines * lineMetrics.height + topPadding + bottomPadding)
    topInset: root.frame ? 0 : root.labelRoom
    bottomInset: 0
    leftPadding: Theme.spaceL
    rightPadding: Theme.spaceL
    topPadding: root.topInset + Theme.spaceFieldY
    bottomPadding: Theme.spaceFieldY
    font: Theme.bodyLarge
    color: root.enabled ? VeltoColors.text : VeltoColors.faint
    wrapMode: TextEdit.Wrap
    selectByMouse: true
    selectionColor: Theme.textSelection
    selectedTextColor: root.color
    Accessible.name: root.label.length > 0 ? root.label : root.hint
    Accessible.description: root.label.length > 0 ? root.hint : ""

    FontMetrics {
        id: lineMetrics

        font: root.font
    }
    background: Rectangle {
        implicitWidth: 120
        implicitHeight: Theme.sizeField
        radius: Theme.radiusControl
        color: VeltoColors.surface
        border.width: !root.boxed ? 0 : root.activeFocus ? Theme.sizeFieldFocused : Theme.sizeHairline
        border.color: !root.enabled ? VeltoColors.lineSoft : root.activeFocus ? Theme.primary : VeltoColors.line
    }
    // The floating name interrupts the edge it stands on.
    Rectangle {
        parent: root.frame ? root.frame : root
        z: 1
        visible: caption.visible && root.floating && root.boxed
        x: caption.x - Theme.spaceXs
        y: root.labelRoom
        width: caption.width + 2 * Theme.spaceXs
        height: root.activeFocus ? Theme.sizeFieldFocused : Theme.sizeHairline
        color: VeltoColors.surface
    }
    KitFieldLabel {
        id: caption

        objectName: "kitFieldLabel"
        parent: root.frame ? root.frame : root
        z: 2
        visible: root.label.length > 0
        x: root.leftPadding
        width: Math.min(implicitWidth, root.width - root.leftPadding - root.rightPadding)
        text: root.label
        floating: root.floating
        floatY: root.labelRoom - height / 2
        restY: root.labelRoom + Theme.spaceFieldY + (lineMetrics.height - height) / 2
    }
    Label {
        objectName: "kitFieldHint"
        visible: root.hint.length > 0 && root.length === 0 && root.preeditText.length === 0 && (root.label.length === 0 || root.floating)
        x: root.leftPadding
        y: root.topPadding
        width: root.width - root.leftPadding - root.rightPadding
        text: root.hint
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.fieldHint
        color: VeltoColors.faint
        Accessible.ignored: true
    }
}
