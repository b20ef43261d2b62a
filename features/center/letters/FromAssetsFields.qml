import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// "Pengiriman" and "Surat" of a delivery letter: the shipment, subject, addressee and links.
ColumnLayout {
    id: root

    required property LetterFromAssetsState letter
    // The state's map, read through an untyped property: the linter cannot see its keys.
    readonly property var shown: root.letter.fieldsShown

    signal pickDate
    signal pickCrm
    signal pickProject

    // The texts as typed go to the state before a save.
    function commitTexts() {
        for (const field of [shipDate, fromName, fromAddress, toName, toAddress, driver, driverPhone, vehicle, receiver, receiverPhone, subject, to])
            root.letter.setText(field.key, field.text);
    }

    spacing: Theme.spaceM

    FormBlock {
        Layout.fillWidth: true
        heading: "Pengiriman"

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            TapField {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop // qmllint disable
                label: "Tanggal surat"
                value: root.shown.date ?? ""
                icon: "event"
                onTapped: root.pickDate()
            }
            ComposeText {
                id: shipDate

                readonly property string key: "ship_date"

                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "Tgl kirim"
                hint: "mis. 14 Oktober 2026"
            }
        }
        ComposeText {
            id: fromName

            readonly property string key: "from_name"

            Layout.fillWidth: true
            label: "Dari"
            hint: "Kosongkan untuk memakai lokasi aset"
        }
        ComposeText {
            id: fromAddress

            readonly property string key: "from_address"

            Layout.fillWidth: true
            label: "Alamat asal"
            lines: 2
        }
        ComposeText {
            id: toName

            readonly property string key: "to_name"

            objectName: "fromAssetsTo"
            Layout.fillWidth: true
            label: "Tujuan"
        }
        ComposeText {
            id: toAddress

            readonly property string key: "to_address"

            Layout.fillWidth: true
            label: "Alamat tujuan"
            lines: 2
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            ComposeText {
                id: driver

                readonly property string key: "driver_name"

                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "Pengemudi"
            }
            ComposeText {
                id: driverPhone

                readonly property string key: "driver_phone"

                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "HP pengemudi"
            }
        }
        ComposeText {
            id: vehicle

            readonly property string key: "vehicle_number"

            Layout.fillWidth: true
            label: "No. kendaraan"
            hint: "mis. D 1234 AB"
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            ComposeText {
                id: receiver

                readonly property string key: "receiver_name"

                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "Penerima"
            }
            ComposeText {
                id: receiverPhone

                readonly property string key: "receiver_phone"

                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "HP penerima"
            }
        }
    }
    FormBlock {
        Layout.fillWidth: true
        heading: "Surat"

        ComposeText {
            id: subject

            readonly property string key: "subject"

            Layout.fillWidth: true
            label: "Perihal"
            hint: "Otomatis bila kosong"
        }
        ComposeText {
            id: to

            readonly property string key: "to"

            Layout.fillWidth: true
            label: "Kepada"
            hint: "Otomatis dari tujuan bila kosong"
        }
        TapField {
            visible: root.shown.crmShown === true
            Layout.fillWidth: true
            label: "Klien CRM"
            value: root.shown.crm ?? ""
            icon: "business_center"
            placeholder: "Hubungkan ke klien (opsional)"
            clearable: true
            onTapped: root.pickCrm()
            onCleared: root.letter.clearCrm()
        }
        TapField {
            Layout.fillWidth: true
            label: "Proyek"
            value: root.shown.project ?? ""
            icon: "dashboard"
            placeholder: "Hubungkan ke proyek (opsional)"
            clearable: true
            onTapped: root.pickProject()
            onCleared: root.letter.chooseProject({})
        }
    }
}
