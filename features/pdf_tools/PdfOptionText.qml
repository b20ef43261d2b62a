import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// A one-line field of the options form; numeric fields keep the last whole number typed.
KitTextField {
    id: root

    required property var screen
    property string key
    property bool numeric: false
    property bool obscure: false
    property bool reveal: false
    // Set for a slot of the header or footer: "header" or "footer".
    property string part

    objectName: "option_" + (root.part.length > 0 ? root.part + "_" : "") + root.key
    echoMode: root.obscure && !root.reveal ? TextInput.Password : TextInput.Normal
    passwordCharacter: "•"
    inputMethodHints: root.numeric ? Qt.ImhDigitsOnly : Qt.ImhNone
    Component.onCompleted: {
        const source = root.part.length > 0 ? (root.screen.options[root.part] ?? {}) : root.screen.options;
        root.text = String(source[root.key] ?? "");
    }
    onTextEdited: {
        if (root.part.length > 0)
            root.screen.setSlotOption(root.part, root.key, root.text);
        else
            root.screen.setTextOption(root.key, root.text, root.numeric);
    }
}
