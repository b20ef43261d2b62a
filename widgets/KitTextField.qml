import QtQuick
import QtQuick.Controls
import Velto.Core

// The kit's one-line text field: an outlined box on the surface colour. Its name (label) rests
// inside while the field is empty and floats onto the top edge once the field has the focus or
// holds text, so the name never disappears when the field is filled or opens filled. The hint is
// a separate, fainter text: an example or a note shown only while the field is empty (under the
// floating name once the field has the focus). Screens give a field its name as label, never
// only as placeholder text or accessible name.
TextField {
    id: root

    // The field's name.
    property string label
    // The fainter text inside the empty field.
    property string hint
    // false: no outline, for a field that is the heading of its card (a title typed in place).
    property bool boxed: true
    // An icon in front of the text, and a button at the end of the box (a password's eye), named
    // by actionTip; pressing it emits actionClicked.
    property string glyph
    property string actionGlyph
    property string actionTip

    signal actionClicked
    // The name stands on the top edge: the field has the focus or holds text.
    readonly property bool floating: root.activeFocus || root.length > 0 || root.preeditText.length > 0
    // Room above the box for the upper half of the floating name.
    readonly property real labelRoom: root.label.length > 0 ? Math.ceil(caption.floatHeight / 2) : 0

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(Theme.sizeField + root.labelRoom, contentHeight + topPadding + bottomPadding)
    topInset: root.labelRoom
    bottomInset: 0
    leftPadding: Theme.spaceL + (root.glyph.length > 0 ? Theme.sizeIcon + Theme.spaceS : 0)
    rightPadding: root.actionGlyph.length > 0 ? Theme.spaceXs + action.implicitWidth : Theme.spaceL
    topPadding: root.labelRoom + Theme.spaceFieldY
    bottomPadding: Theme.spaceFieldY
    font: Theme.bodyLarge
    color: root.enabled ? VeltoColors.text : VeltoColors.faint
    selectByMouse: true
    selectionColor: Theme.textSelection
    selectedTextColor: root.color
    verticalAlignment: TextInput.AlignVCenter
    Accessible.name: root.label.length > 0 ? root.label : root.hint
    Accessible.description: root.label.length > 0 ? root.hint : ""

    background: Rectangle {
        implicitWidth: 120
        implicitHeight: Theme.sizeField
        radius: Theme.radiusControl
        color: VeltoColors.surface
        border.width: !root.boxed ? 0 : root.activeFocus ? Theme.sizeFieldFocused : Theme.sizeHairline
        border.color: !root.enabled ? VeltoColors.lineSoft : root.activeFocus ? Theme.primary : VeltoColors.line
    }
    KitIcon {
        visible: root.glyph.length > 0
        x: Theme.spaceL
        y: root.topInset + (root.height - root.topInset - height) / 2
        glyph: root.glyph
        size: Theme.sizeIcon
        tone: VeltoColors.muted
        Accessible.ignored: true
    }
    IconToolButton {
        id: action

        visible: root.actionGlyph.length > 0
        x: root.width - width - Theme.spaceXs
        y: root.topInset + (root.height - root.topInset - height) / 2
        glyph: root.actionGlyph
        tooltip: root.actionTip
        tone: VeltoColors.muted
        focusPolicy: Qt.TabFocus // qmllint disable
        onClicked: root.actionClicked()
    }
    // The floating name interrupts the edge it stands on.
    Rectangle {
        visible: caption.visible && root.floating && root.boxed
        x: caption.x - Theme.spaceXs
        y: root.topInset
        width: caption.width + 2 * Theme.spaceXs
        height: root.activeFocus ? Theme.sizeFieldFocused : Theme.sizeHairline
        color: VeltoColors.surface
    }
    KitFieldLabel {
        id: caption

        objectName: "kitFieldLabel"
        visible: root.label.length > 0
        x: root.leftPadding
        width: Math.min(implicitWidth, root.width - root.leftPadding - root.rightPadding)
        text: root.label
        floating: root.floating
        floatY: root.labelRoom - height / 2
        restY: root.topPadding + (root.height - root.topPadding - root.bottomPadding - height) / 2
    }
    Label {
        objectName: "kitFieldHint"
        visible: root.hint.length > 0 && root.length === 0 && root.preeditText.length === 0 && (root.label.length === 0 || root.floating)
        x: root.leftPadding
        y: root.topPadding + (root.height - root.topPadding - root.bottomPadding - height) / 2
        width: root.width - root.leftPadding - root.rightPadding
        text: root.hint
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: Theme.fieldHint
        color: VeltoColors.faint
        Accessible.ignored: true
    }
}
