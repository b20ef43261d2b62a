pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi.Manage
import Velto.Core
import Velto.Widgets

// The correction of one employee's day: the kind, the clock-in and clock-out, and a required
// reason. It closes only once the server took the correction; a refusal keeps what was typed.
VeltoSheet {
    id: root

    // The correction was saved (true) or the sheet was closed without one (false).
    signal done(bool saved)
    signal toast(string message, bool bad)

    // Opens for a record: args holds day, clockIn, clockOut, kind, name, code, jadwalMasuk.
    function openFor(args: var) {
        correction.prepare(args.day, args.clockIn, args.clockOut, args.kind, args.name, args.code, args.jadwalMasuk);
        reasonField.text = "";
        root.open();
    }

    // The time picker for one of the two time fields ("in" or "out"), started at what it holds.
    function pickTime(field: string, text: string) {
        timePicker.field = field;
        timePicker.openAt(correction.pickerStart(text));
    }

    objectName: "correctionSheet"
    parent: Overlay.overlay
    onFinished: value => root.done(value === true)

    CorrectionState {
        id: correction

        objectName: "correctionState"
        onSaved: message => {
            root.toast(message, false);
            root.closeWith(true);
        }
        onRefused: message => root.toast(message, true)
    }
    ColumnLayout {
        x: Theme.spaceL
        width: root.width - 2 * Theme.spaceL
        spacing: Theme.spaceM

        Label {
            Layout.fillWidth: true
            text: "Koreksi absensi"
            textFormat: Text.PlainText
            font: Theme.titleLarge
            color: VeltoColors.text
        }
        Label {
            objectName: "correctionWho"
            Layout.fillWidth: true
            text: correction.subtitle
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
            elide: Text.ElideRight
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            Repeater {
                model: correction.kinds

                delegate: Button {
                    id: chip

                    required property var modelData

                    objectName: "kind_" + chip.modelData.key
                    text: chip.modelData.label
                    font: Theme.chip
                    Accessible.role: Accessible.RadioButton
                    Accessible.checked: chip.modelData.selected
                    onClicked: correction.kind = chip.modelData.key
                    // Return and Enter press it as Space does, as they press every button at the desk.
                    Keys.onReturnPressed: event => ManageKit.pressFromKeys(chip, event)
                    Keys.onEnterPressed: event => ManageKit.pressFromKeys(chip, event)
                    contentItem: Label {
                        text: chip.text
                        textFormat: Text.PlainText
                        font: Theme.chip
                        color: VeltoColors.text
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    background: Rectangle {
                        implicitHeight: Theme.sizeChip
                        radius: Theme.radiusPill
                        color: chip.modelData.selected ? Qt.alpha(VeltoColors[chip.modelData.tone], VeltoColors.isDark ? 0.288 : 0.18) : VeltoColors.surface
                        border.width: Theme.sizeHairline
                        border.color: chip.modelData.selected ? VeltoColors[chip.modelData.tone] : VeltoColors.line
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            visible: correction.showTimes
            spacing: Theme.spaceM

            Repeater {
                model: [
                    {
                        "label": "Jam masuk",
                        "field": "in"
                    },
                    {
                        "label": "Jam pulang (opsional)",
                        "field": "out"
                    }
                ]

                delegate: ColumnLayout {
                    id: timeBox

                    required property var modelData

                    Layout.fillWidth: true
                    spacing: Theme.spaceXxs

                    Label {
                        text: timeBox.modelData.label
                        textFormat: Text.PlainText
                        font: Theme.fieldLabel
                        color: VeltoColors.muted
                    }
                    TextField {
                        id: timeField

                        objectName: "time_" + timeBox.modelData.field
                        Layout.fillWidth: true
                        readOnly: true
                        text: timeBox.modelData.field === "in" ? correction.clockIn : correction.clockOut
                        leftPadding: Theme.spaceXxxl
                        color: VeltoColors.text
                        Accessible.name: timeBox.modelData.label
                        Accessible.role: Accessible.Button
                        // The field takes no typing: at the keyboard Return, Enter and Space
                        // open its picker, as a click does.
                        Keys.onReturnPressed: root.pickTime(timeBox.modelData.field, timeField.text)
                        Keys.onEnterPressed: root.pickTime(timeBox.modelData.field, timeField.text)
                        Keys.onSpacePressed: root.pickTime(timeBox.modelData.field, timeField.text)

                        KitIcon {
                            anchors.left: parent.left
                            anchors.leftMargin: Theme.spaceM
                            anchors.verticalCenter: parent.verticalCenter
                            glyph: Theme.iconClock
                            size: Theme.sizeIconSmall
                            tone: VeltoColors.muted
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor // qmllint disable
                            onClicked: root.pickTime(timeBox.modelData.field, timeField.text)
                        }
                    }
                }
            }
        }
        Label {
            text: "Alasan (wajib)"
            textFormat: Text.PlainText
            font: Theme.fieldLabel
            color: VeltoColors.muted
        }
        TextField {
            id: reasonField

            objectName: "reasonField"
            Layout.fillWidth: true
            placeholderText: "mis. lupa absen, GPS error, surat dokter"
            color: VeltoColors.text
            maximumLength: 60
            EnterKey.type: Qt.EnterKeyDone // qmllint disable
            onTextChanged: correction.reason = reasonField.text
            Accessible.name: "Alasan (wajib)"
        }
        RowLayout {
            Layout.fillWidth: true

            Label {
                objectName: "reasonError"
                Layout.fillWidth: true
                text: correction.reasonError
                textFormat: Text.PlainText
                font: Theme.helper
                color: correction.reasonError.length > 0 ? VeltoColors.bad : VeltoColors.muted
                wrapMode: Text.Wrap
            }
            Label {
                objectName: "reasonCounter"
                text: reasonField.length + "/60"
                textFormat: Text.PlainText
                font: Theme.helper
                color: VeltoColors.muted
            }
        }
        Label {
            objectName: "correctionFailure"
            Layout.fillWidth: true
            visible: correction.failure.length > 0
            text: correction.failure
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.bad
            wrapMode: Text.Wrap
        }
        Label {
            Layout.fillWidth: true
            text: "Koreksi tercatat atas nama Anda dan terlihat oleh admin."
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
            wrapMode: Text.Wrap
        }
        AccentButton {
            objectName: "correctionSave"
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.spaceXl
            text: "Simpan koreksi"
            busy: correction.busy
            onClicked: correction.save()
        }
    }
    TimePickerDialog {
        id: timePicker

        property string field

        objectName: "correctionTimePicker"
        parent: Overlay.overlay
        onPicked: (hour, minute) => {
            const text = correction.timeText(hour, minute);
            if (timePicker.field === "in")
                correction.clockIn = text;
            else
                correction.clockOut = text;
        }
    }
}
