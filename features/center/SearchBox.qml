import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// The search field above lists: reports its trimmed text once typing pauses for 400 ms, at once
// on Enter and when cleared.
TextField {
    id: root

    property string hint
    // The clear button's tooltip and name.
    property string clearTip: "Hapus pencarian"
    readonly property int debounceMs: 400

    color: VeltoColors.text
    placeholderTextColor: VeltoColors.faint

    // The query, trimmed.
    signal changed(string query)

    placeholderText: root.hint
    // Read out by its hint, which is all the field says of itself.
    Accessible.name: root.hint
    leftPadding: Theme.sizeTap - Theme.spaceXs
    rightPadding: clearButton.visible ? Theme.sizeTap - Theme.spaceXs : Theme.spaceML
    inputMethodHints: Qt.ImhNoPredictiveText // qmllint disable
    selectByMouse: true
    onTextEdited: debounce.restart() // qmllint disable
    onAccepted: {
        debounce.stop(); // qmllint disable
        root.changed(root.text.trim());
    }

    // Works around the Qt 6.4 linter, which does not resolve this QtQml type here.
    // qmllint disable
    Timer {
        id: debounce

        interval: root.debounceMs
        onTriggered: root.changed(root.text.trim())
    }
    // qmllint enable
    KitIcon {
        x: Theme.spaceML
        anchors.verticalCenter: parent.verticalCenter
        glyph: "search"
        size: Theme.sizeIconSmall
        tone: VeltoColors.muted
    }
    KitToolButton {
        id: clearButton

        objectName: "searchClear"
        visible: root.text.length > 0
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        ToolTip.text: root.clearTip
        ToolTip.visible: hovered
        Accessible.name: root.clearTip
        onClicked: {
            root.clear();
            debounce.stop(); // qmllint disable
            root.changed("");
        }

        contentItem: KitIcon {
            glyph: "close"
            size: Theme.sizeIconSmall
            tone: VeltoColors.muted
        }
    }
}
