import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Operational
import Velto.Core
import Velto.Widgets

// "Pengingat": whether the reminders run and when, their configuration with its form, and a test
// reminder sent to the user.
TrackerPage {
    id: root

    signal toastShown(string message, bool bad)
    signal formOpened(FormPageState form)

    tab: reminder

    TrackerReminderState {
        id: reminder

        objectName: "trackerReminderState"
        onToast: (message, bad) => root.toastShown(message, bad)
        onFormRequested: form => root.formOpened(form)
    }
    HeroCard {
        Layout.fillWidth: true

        ColumnLayout {
            width: parent.width
            spacing: Theme.spaceXs

            Label {
                text: "PENGINGAT TRACKER"
                textFormat: Text.PlainText
                font: Theme.eyebrow
                color: VeltoColors.kraft
            }
            Label {
                objectName: "reminderState"
                text: reminder.stateText
                textFormat: Text.PlainText
                font: Theme.heading
                color: Theme.textOnDark
            }
            Label {
                Layout.fillWidth: true
                text: reminder.heroText
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: Theme.textOnDark
                opacity: 0.8
                wrapMode: Text.Wrap
            }
        }
    }
    CardSection {
        Layout.fillWidth: true
        title: "Konfigurasi"

        Repeater {
            model: reminder.rows

            delegate: InfoRow {
                required property var modelData

                width: parent ? parent.width : 0
                label: modelData.label
                value: modelData.value
            }
        }
    }
    Flow {
        Layout.fillWidth: true
        spacing: Theme.spaceS

        KitButton {
            text: "Ubah konfigurasi"
            glyph: "tune"
            fill: Theme.accent
            ink: Theme.textOnAccent
            onClicked: reminder.edit()
        }
        KitButton {
            text: "Kirim pengingat uji ke saya"
            glyph: "send"
            busy: reminder.testing
            onClicked: reminder.sendTest()
        }
    }
}
