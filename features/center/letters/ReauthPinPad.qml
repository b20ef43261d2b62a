pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// The PIN mode: six dots that fill as digits are typed, the spinner or the error, the keypad
// and the switch to the password.
ColumnLayout {
    id: root

    required property ReauthSheetState sheet
    // The shake's progress, 0 .. 1: three swings that die out.
    property real shift: 0
    readonly property bool failing: root.sheet !== null && root.sheet.error.length > 0

    spacing: Theme.spaceM
    // Typed digits and Backspace work as the keypad's keys, also while one of them has the focus.
    Keys.onPressed: event => {
        if (!root.sheet)
            return;
        if (event.text.length === 1 && event.text >= "0" && event.text <= "9") {
            root.sheet.key(event.text);
            event.accepted = true;
        } else if (event.key === Qt.Key_Backspace) {
            root.sheet.key("<");
            event.accepted = true;
        }
    }

    Row {
        objectName: "pinDots"
        Layout.alignment: Qt.AlignHCenter // qmllint disable
        // 7 on either side of each dot.
        spacing: Theme.spaceML
        transform: Translate {
            x: Math.sin(root.shift * 6 * Math.PI) * Theme.spaceSM * (1 - root.shift)
        }
        Accessible.role: Accessible.StaticText
        Accessible.name: "PIN, " + (root.sheet ? root.sheet.typed : 0) + " dari 6 digit terisi"

        Repeater {
            model: 6

            delegate: Rectangle {
                id: dot

                required property int index

                width: Theme.sizeIconTiny
                height: width
                radius: width / 2
                color: root.sheet && dot.index < root.sheet.typed ? (root.failing ? VeltoColors.bad : VeltoColors.ink) : Theme.transparent
                border.width: Theme.sizeFieldFocused
                border.color: root.failing ? VeltoColors.bad : VeltoColors.muted

                Behavior on color {
                    ColorAnimation {
                        duration: Theme.motionFast
                    }
                }
            }
        }
    }
    Item {
        Layout.fillWidth: true
        Layout.preferredHeight: Theme.sizeTap * 0.6

        BusyIndicator {
            anchors.centerIn: parent
            width: Theme.sizeSpinnerSmall
            height: Theme.sizeSpinnerSmall
            running: root.sheet !== null && root.sheet.busy
            visible: running
        }
        Label {
            objectName: "pinError"
            anchors.centerIn: parent
            visible: !(root.sheet && root.sheet.busy) && root.failing
            text: root.sheet ? root.sheet.error : ""
            textFormat: Text.PlainText
            font: Theme.errorText
            color: VeltoColors.bad
            Accessible.role: Accessible.AlertMessage
        }
    }
    GridLayout {
        Layout.fillWidth: true
        columns: 3
        rowSpacing: Theme.spaceS
        columnSpacing: Theme.spaceS

        Repeater {
            model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "", "0", "<"]

            delegate: Button {
                id: key

                required property string modelData

                Layout.fillWidth: true
                // 58 high.
                Layout.preferredHeight: Theme.sizeBigButton + Theme.spaceXs
                visible: true
                enabled: key.modelData.length > 0
                opacity: key.modelData.length > 0 ? 1 : 0
                text: key.modelData === "<" ? "" : key.modelData
                font: Theme.headlineSmall
                Accessible.name: key.modelData === "<" ? "Hapus digit" : key.modelData
                onClicked: root.sheet.key(key.modelData)
                onPressAndHold: {
                    if (key.modelData === "<")
                        root.sheet.clearPin();
                }

                background: Rectangle {
                    radius: Theme.radiusControl
                    color: key.modelData === "<" ? Theme.transparent : (key.down ? VeltoColors.line : VeltoColors.paper2)
                    border.width: key.visualFocus ? Theme.sizeFocusRing : 0
                    border.color: Theme.focusRing
                }
                contentItem: Item {
                    Label {
                        anchors.centerIn: parent
                        visible: key.modelData !== "<"
                        text: key.modelData
                        textFormat: Text.PlainText
                        font: Theme.sans(24, Font.DemiBold, 0)
                        color: VeltoColors.text
                    }
                    KitIcon {
                        anchors.centerIn: parent
                        visible: key.modelData === "<"
                        glyph: Theme.iconBackspace
                        tone: VeltoColors.muted
                    }
                }
            }
        }
    }
    TextLinkButton {
        Layout.alignment: Qt.AlignHCenter // qmllint disable
        text: "Gunakan kata sandi akun"
        enabled: root.sheet !== null && !root.sheet.busy
        onClicked: root.sheet.usePassword()
    }
}
