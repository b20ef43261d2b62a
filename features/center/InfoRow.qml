import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// A label and its value: the label in a fixed column, the value (or "—") beside it. A copyable
// row copies its value text on a long press or a right click and says "Disalin"; at the keyboard
// it is reached with Tab and copies with the copy keys.
RowLayout {
    id: root

    property string label
    // The value text; undefined when there is none.
    property var value
    // A view shown in place of the value text (the text is still what is copied).
    property Component valueView: null
    property bool copyable: false
    readonly property bool hasText: root.value !== undefined && root.value !== null
    readonly property string shown: root.hasText && String(root.value).length > 0 ? String(root.value) : "—"

    // The value went to the clipboard.
    signal copied(string text)

    // Copies the value text when the row is copyable and has one.
    function copy() {
        if (!root.copyable || !root.hasText)
            return;
        CenterUi.copyText(String(root.value));
        VeltoOneAppState.showToast("Disalin");
        root.copied(String(root.value));
    }

    spacing: 0
    activeFocusOnTab: root.copyable && root.hasText
    Keys.onPressed: event => {
        if (event.matches(StandardKey.Copy) && root.copyable && root.hasText) {
            root.copy();
            event.accepted = true;
        }
    }

    Label {
        Layout.preferredWidth: 128
        Layout.alignment: Qt.AlignTop // qmllint disable
        Layout.topMargin: 7
        Layout.bottomMargin: 7
        // A label that fills its column would touch the value beside it.
        rightPadding: Theme.spaceS
        text: root.label
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.bodySmall
        color: VeltoColors.muted
    }
    Item {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop // qmllint disable
        Layout.topMargin: 7
        Layout.bottomMargin: 7
        implicitHeight: root.valueView !== null ? custom.implicitHeight : valueText.implicitHeight

        Label {
            id: valueText

            objectName: "infoValue"
            visible: root.valueView === null
            width: parent.width
            text: root.shown
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.sans(14, Font.DemiBold, 0)
            color: VeltoColors.text
            Accessible.name: root.label + ": " + root.shown
        }
        // The keyboard's ring around the whole row (a row is no control, which the window's
        // ring outlines).
        Rectangle {
            objectName: "infoFocusRing"
            x: -parent.x - Theme.spaceXs
            y: -parent.y - Theme.spaceXxs
            width: root.width + 2 * Theme.spaceXs
            height: root.height + 2 * Theme.spaceXxs
            visible: root.activeFocus
            radius: Theme.spaceXs
            color: Theme.transparent
            border.width: Theme.sizeFocusRing
            border.color: Theme.focusRing
        }
        Loader {
            id: custom

            width: parent.width
            active: root.valueView !== null
            sourceComponent: root.valueView
        }
        TapHandler {
            acceptedButtons: Qt.LeftButton // qmllint disable
            onLongPressed: root.copy()
        }
        TapHandler {
            acceptedButtons: Qt.RightButton // qmllint disable
            onTapped: root.copy()
        }
    }
}
