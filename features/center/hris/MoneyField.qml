import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// A rupiah field: "Rp " before the digits, which the screen's rule groups by dots as they are
// typed, the caret kept at the end.
KitTextField {
    id: root

    property string initial
    property string accessibleName
    // text -> the text to show
    property var edit: null

    hint: root.label.length > 0 ? "" : "0"
    leftPadding: prefix.implicitWidth + Theme.spaceXl
    inputMethodHints: Qt.ImhDigitsOnly // qmllint disable
    Accessible.name: root.accessibleName.length > 0 ? root.accessibleName : root.label
    Component.onCompleted: root.text = root.initial
    onTextEdited: {
        if (!root.edit)
            return;
        const kept = root.edit(root.text);
        if (kept !== root.text) {
            root.text = kept;
            root.cursorPosition = kept.length;
        }
    }

    Label {
        id: prefix

        x: Theme.spaceML
        y: root.topPadding + (root.height - root.topPadding - root.bottomPadding - height) / 2
        text: "Rp "
        textFormat: Text.PlainText
        color: VeltoColors.muted
        font: Theme.bodyLarge
    }
}
