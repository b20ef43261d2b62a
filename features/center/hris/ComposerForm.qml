pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Hris
import Velto.Core
import Velto.Widgets

// The fields of the payslip composer with the live estimate under them.
ColumnLayout {
    id: root

    required property PayrollComposerState composer
    // The check's note, the form's last row.
    readonly property Item errorNote: formError

    signal choose(string key, string title)
    signal pickEmployee
    signal pickDay

    spacing: Theme.spaceM

    FormTapBox {
        Layout.fillWidth: true
        label: "Karyawan *"
        value: root.composer.employeeName.length > 0 ? root.composer.employeeName : "Pilih karyawan"
        muted: root.composer.employeeName.length === 0
        glyph: "person_search"
        onTapped: root.pickEmployee()
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spaceM

        FormTapBox {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: "Bulan"
            value: root.composer.monthName
            glyph: "expand_more"
            onTapped: root.choose("month", "Bulan")
        }
        FormTapBox {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: "Tahun"
            value: String(root.composer.year)
            glyph: "expand_more"
            onTapped: root.choose("year", "Tahun")
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spaceM

        FormTapBox {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: "Tanggal terbit"
            value: root.composer.issuedText
            glyph: "calendar_today"
            onTapped: root.pickDay()
        }
        FormTapBox {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: "Status PTKP"
            value: root.composer.taxStatus
            glyph: "expand_more"
            onTapped: root.choose("tax", "Status pajak")
        }
    }
    Label {
        text: "Nomor karyawan *"
        textFormat: Text.PlainText
        font: Theme.floatingLabel
        color: VeltoColors.muted
    }
    TextField {
        objectName: "employeeNumberField"
        Layout.fillWidth: true
        color: VeltoColors.text
        Accessible.name: "Nomor karyawan"
        onTextEdited: root.composer.employeeNumber = text
    }
    Label {
        text: "Gaji pokok *"
        textFormat: Text.PlainText
        font: Theme.floatingLabel
        color: VeltoColors.muted
    }
    MoneyField {
        objectName: "baseSalaryField"
        Layout.fillWidth: true
        initial: root.composer.baseSalary
        accessibleName: "Gaji pokok"
        edit: text => root.composer.editMoney("base", text)
    }
    ComposerLines {
        Layout.fillWidth: true
        composer: root.composer
        list: "allowances"
        title: "Tunjangan"
        lines: root.composer.allowances
    }
    ComposerLines {
        Layout.fillWidth: true
        composer: root.composer
        list: "others"
        title: "Potongan lain"
        lines: root.composer.deductionLines
    }
    CardSection {
        Layout.fillWidth: true
        title: "Komponen otomatis"

        Repeater {
            model: [["JHT 2%", "jht"], ["JP 1%", "jp"], ["BPJS Kesehatan 1%", "bpjs"], ["Gunakan PPh 21 manual", "manualPph"]]

            delegate: KitSwitch {
                required property var modelData

                width: parent.width
                text: modelData[0]
                checked: root.composer[modelData[1]]
                onToggled: root.composer[modelData[1]] = checked
            }
        }
        MoneyField {
            visible: root.composer.manualPph
            width: parent.width
            label: "PPh 21 dari aplikasi pajak"
            initial: root.composer.pph21
            accessibleName: "PPh 21 dari aplikasi pajak"
            edit: text => root.composer.editMoney("pph21", text)
        }
        Label {
            visible: root.composer.manualPph
            width: parent.width
            text: "Masukkan nominal persis dari aplikasi pajak atau bukti potong; sistem tidak menghitung ulang TER."
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: Theme.helper
            color: VeltoColors.muted
        }
    }
    SoftCard {
        Layout.fillWidth: true
        innerPadding: Theme.spaceL

        RowLayout {
            width: parent.width

            Label {
                Layout.fillWidth: true
                text: "Estimasi bersih"
                textFormat: Text.PlainText
                font: Theme.bodyCompact
                color: VeltoColors.text
            }
            Label {
                objectName: "estimateNet"
                text: root.composer.estimate.net ?? "" // qmllint disable
                textFormat: Text.PlainText
                font: Theme.titleLarge
                color: root.composer.estimate.negative ? VeltoColors.bad : VeltoColors.text // qmllint disable
            }
        }
    }
    ErrorNote {
        id: formError

        objectName: "composerError"
        visible: root.composer.errorText.length > 0
        Layout.fillWidth: true
        error: root.composer.errorText
    }
}
