import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// A new company event, or the changes to one: kind, texts, times, place, capacity, who is
// invited and the reminders.
EngagePage {
    id: root

    required property var route
    // The time row whose picker is open.
    property string picking

    title: form.editing ? "Ubah acara" : "Buat acara"
    Component.onCompleted: form.start(root.route?.args?.id ?? "")

    EventFormState {
        id: form

        objectName: "eventForm"
        onToast: (message, bad) => root.toast(message, bad)
        onSaved: location => {
            VeltoOneAppState.router?.pop();
            if (location.length > 0)
                VeltoOneAppState.router?.push(location);
        }
        onFilled: {
            titleField.text = form.title;
            descriptionField.text = form.description;
            placeField.text = form.place;
            mapField.text = form.mapUrl;
            capacityField.text = form.capacity;
        }
    }
    DateTimePicker {
        id: timePicker

        onPicked: when => form.setTime(root.picking, when)
    }
    SkeletonList {
        width: parent.width
        visible: form.view === "loading"
        rowCount: 4
    }
    ErrorState {
        width: parent.width
        visible: form.view === "error"
        error: form.error
        canRetry: true
        onRetry: form.retry()
    }
    Column {
        width: parent.width
        visible: form.view === "data"
        spacing: Theme.spaceS

        SegmentedControl {
            objectName: "eventKind"
            width: parent.width
            value: form.kind
            options: [
                {
                    "value": "event",
                    "label": "Acara",
                    "glyph": "event"
                },
                {
                    "value": "teambuilding",
                    "label": "Team building",
                    "glyph": "groups"
                }
            ]
            onSelected: value => form.kind = value
        }
        KitTextField {
            id: titleField

            objectName: "eventTitle"
            width: parent.width
            label: "Judul"
            hint: "Futsal bareng Jumat sore"
            maximumLength: 120
            onTextChanged: form.title = text
        }
        Label {
            anchors.right: parent.right
            text: titleField.length + "/120"
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        KitScrollingTextArea {
            id: descriptionField

            width: parent.width
            label: "Deskripsi (opsional)"
            lines: 2
            maxLines: 6
            onTextChanged: form.description = text
        }
        FieldLabel {
            text: "Waktu"
        }
        SoftCard {
            width: parent.width
            innerPadding: 0

            Column {
                width: parent.width

                Repeater {
                    model: form.timeRows

                    EventTimeRow {
                        required property var modelData
                        required property int index

                        width: parent.width
                        row: modelData
                        last: index === 2
                        onPick: {
                            root.picking = modelData.key;
                            timePicker.pick(form.pickerStart(modelData.key), null);
                        }
                        onClear: form.clearTime(modelData.key)
                    }
                }
            }
        }
        FieldLabel {
            text: "Lokasi"
        }
        RowLayout {
            width: parent.width
            spacing: Theme.spaceS

            KitIcon {
                glyph: "place"
                tone: VeltoColors.muted
            }
            KitTextField {
                id: placeField

                objectName: "eventPlace"
                Layout.fillWidth: true
                label: "Tempat"
                hint: "Nama tempat / alamat"
                onTextChanged: form.place = text
            }
        }
        RowLayout {
            width: parent.width
            spacing: Theme.spaceS

            KitIcon {
                glyph: "map"
                tone: VeltoColors.muted
            }
            KitTextField {
                id: mapField

                objectName: "eventMap"
                Layout.fillWidth: true
                label: "Tautan peta (opsional)"
                hint: "https://www.openstreetmap.org/…"
                inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
                onTextChanged: form.mapUrl = text
            }
        }
        RowLayout {
            width: parent.width
            spacing: Theme.spaceS

            KitIcon {
                glyph: "people"
                tone: VeltoColors.muted
            }
            KitTextField {
                id: capacityField

                objectName: "eventCapacity"
                Layout.fillWidth: true
                label: "Kuota peserta"
                hint: "Kosongkan bila tanpa batas"
                inputMethodHints: Qt.ImhDigitsOnly
                validator: RegularExpressionValidator {
                    regularExpression: /[0-9]*/
                }
                onTextChanged: form.capacity = text
            }
        }
        FieldLabel {
            text: "Siapa yang diundang"
        }
        AudiencePicker {
            width: parent.width
            options: form.audiences
            value: form.audience
            onChosen: audience => form.chooseAudience(audience)
        }
        FieldLabel {
            text: "Pengingat"
        }
        Flow {
            width: parent.width
            spacing: Theme.spaceS

            Repeater {
                model: form.reminders

                KitChip {
                    required property var modelData

                    objectName: "eventReminder_" + modelData.minutes
                    text: modelData.label
                    chosen: modelData.chosen
                    onClicked: form.toggleReminder(modelData.minutes)
                }
            }
        }
        AccentButton {
            objectName: "eventSave"
            width: parent.width
            enabled: !form.saving
            glyph: Theme.iconCheck
            text: form.saving ? "Menyimpan…" : form.editing ? "Simpan perubahan" : "Terbitkan acara"
            onClicked: form.save()
        }
        Label {
            width: parent.width
            visible: !form.editing
            horizontalAlignment: Text.AlignHCenter
            text: "Audiens akan menerima notifikasi undangan."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
    }
}
