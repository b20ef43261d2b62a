import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core

// The time picker the kit offers in place of a platform one: hour and minute, starting at a
// given time. picked carries them; cancelling picks nothing.
Dialog {
    id: root

    signal picked(int hour, int minute)

    // Opens on "HH:mm".
    function openAt(time: string) {
        hours.value = Number(time.substring(0, 2));
        minutes.value = Number(time.substring(3, 5));
        root.open();
    }

    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 32 : 320, 320)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    title: "Pilih jam"

    background: Rectangle {
        radius: Theme.radiusSheet
        color: VeltoColors.surface2
    }
    header: Label {
        padding: Theme.spaceXl
        bottomPadding: Theme.spaceXs
        text: root.title
        textFormat: Text.PlainText
        color: VeltoColors.text
        font: Theme.dialogTitle
    }
    contentItem: RowLayout { // qmllint disable
        spacing: Theme.spaceS

        KitSpinBox {
            id: hours

            objectName: "timeHour"
            Layout.fillWidth: true
            from: 0
            to: 23
            editable: true
            Accessible.name: "Jam"
            textFromValue: (value, locale) => String(value).padStart(2, "0")
        }
        Label {
            text: ":"
            color: VeltoColors.text
            font: Theme.titleLarge
        }
        KitSpinBox {
            id: minutes

            objectName: "timeMinute"
            Layout.fillWidth: true
            from: 0
            to: 59
            editable: true
            Accessible.name: "Menit"
            textFromValue: (value, locale) => String(value).padStart(2, "0")
        }
    }
    footer: DialogFooter {
        confirmLabel: "Pilih"
        confirmName: "timeOk"
    }

    onAccepted: root.picked(hours.value, minutes.value)
}
