import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// One text input of a letter form: its label above (" *" when required), the hint inside, the
// error under it. lines above 1 make a growing multi-line field.
Column {
    id: root

    property string label
    property string hint
    property string error
    property bool required: false
    property int lines: 1
    property alias text: area.text

    signal edited(string text)

    spacing: Theme.spaceXxs

    Label {
        text: root.label + (root.required ? " *" : "")
        textFormat: Text.PlainText
        font: Theme.floatingLabel
        color: VeltoColors.muted
    }
    TextArea {
        id: area

        objectName: "composeText_" + root.label
        width: parent.width
        placeholderText: root.hint
        color: VeltoColors.text
        placeholderTextColor: VeltoColors.faint
        wrapMode: root.lines > 1 ? TextEdit.Wrap : TextEdit.NoWrap
        font: Theme.bodyLarge
        leftPadding: Theme.spaceM
        rightPadding: Theme.spaceM
        topPadding: Theme.spaceS
        bottomPadding: Theme.spaceS
        Accessible.name: root.label
        implicitHeight: Math.max(contentHeight + topPadding + bottomPadding, root.lines * Theme.spaceXl + topPadding + bottomPadding)
        KeyNavigation.priority: KeyNavigation.BeforeItem
        Keys.onReturnPressed: event => {
            if (root.lines === 1) {
                area.nextItemInFocusChain().forceActiveFocus();
                event.accepted = true;
            } else {
                event.accepted = false;
            }
        }
        onTextChanged: root.edited(area.text)

        background: Rectangle {
            radius: Theme.radiusControl
            color: VeltoColors.surface
            border.width: area.activeFocus ? Theme.sizeFieldFocused : 1
            border.color: root.error.length > 0 ? VeltoColors.bad : area.activeFocus ? Theme.focusRing : VeltoColors.line
        }
    }
    Label {
        visible: root.error.length > 0
        text: root.error
        textFormat: Text.PlainText
        font: Theme.errorText
        color: VeltoColors.bad
    }
}
