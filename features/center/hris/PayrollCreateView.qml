pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Hris
import Velto.Core
import Velto.Widgets

// The payslip composer: the form with a live estimate, then a read-only preview from which one
// press issues the slip. closed carries the issued record, or nothing when the user left.
Rectangle {
    id: root

    signal closed(var record)

    color: VeltoColors.paper

    PayrollComposerState {
        id: composer

        objectName: "payrollComposer"
        onToast: (message, bad) => toasts.show(message, bad, "", null)
        onIssuedRecord: record => root.closed(record)
        // The note stands at the end of the form or of the preview, often below what shows: the
        // page turns to it, or the press of the bottom button seemed to do nothing.
        onRefused: reveal.request()
    }
    NoteReveal {
        id: reveal

        flickable: body
        note: composer.preview ? previewError : formColumn.errorNote
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: composer.preview ? "Pratinjau slip" : "Terbitkan slip gaji"
        canGoBack: true
        onBack: root.closed(undefined)
    }
    Flickable {
        id: body

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bottom.top
        contentHeight: (composer.preview ? previewColumn.implicitHeight : formColumn.implicitHeight) + Theme.spaceXxl
        clip: true

        ComposerForm {
            id: formColumn

            visible: !composer.preview
            x: Theme.spaceL
            y: Theme.spaceS
            width: Math.min(body.width - 2 * Theme.spaceL, Theme.sizeSheetWidth + Theme.sizeColumnWidth / 2)
            composer: composer
            onChoose: (key, title) => {
                choiceSheet.key = key;
                choiceSheet.title = title;
                choiceSheet.rows = composer.choices(key);
                choiceSheet.open();
            }
            onPickEmployee: {
                employeeSheet.picker = composer.employeePicker();
                employeeSheet.open();
            }
            onPickDay: {
                dayPicker.startDay = composer.issued;
                dayPicker.open();
            }
        }
        ColumnLayout {
            id: previewColumn

            visible: composer.preview
            x: Theme.spaceL
            y: Theme.spaceS
            width: formColumn.width
            spacing: Theme.spaceM

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: warning.implicitHeight + 2 * Theme.spaceM
                radius: Theme.radiusControl
                color: VeltoColors.warnSoft

                Label {
                    id: warning

                    x: Theme.spaceM
                    y: Theme.spaceM
                    width: parent.width - 2 * Theme.spaceM
                    text: "Periksa sebelum diterbitkan. Slip final tidak dapat diedit; bila salah, batalkan (void) lalu terbitkan ulang. Nilai BPJS di sini estimasi — angka final dihitung server."
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font: Theme.captionRegular
                    color: VeltoColors.text
                }
            }
            HeroCard {
                Layout.fillWidth: true

                ColumnLayout {
                    width: parent.width
                    spacing: Theme.spaceXs

                    Label {
                        Layout.fillWidth: true
                        text: composer.previewHeading
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.eyebrow
                        color: VeltoColors.kraft
                    }
                    Label {
                        text: composer.estimate.net ?? "" // qmllint disable
                        textFormat: Text.PlainText
                        font: Theme.sans(30, Font.ExtraBold, -1)
                        color: composer.estimate.negative ? Theme.warningOnDark : Theme.textOnDark // qmllint disable
                    }
                    Label {
                        text: "penerimaan bersih (estimasi) · terbit " + composer.issuedText
                        textFormat: Text.PlainText
                        font: Theme.captionRegular
                        color: Theme.textOnDark
                        opacity: 0.7
                    }
                }
            }
            AmountSection {
                Layout.fillWidth: true
                section: ({
                        "title": "Pendapatan",
                        "rows": composer.estimate.earnings ?? [], // qmllint disable
                        "total": {
                            "label": "Total",
                            "value": composer.estimate.earningsTotal ?? ""
                        }
                    })
            }
            AmountSection {
                Layout.fillWidth: true
                section: ({
                        "title": "Potongan",
                        "rows": composer.estimate.deductions ?? [], // qmllint disable
                        "total": {
                            "label": "Total",
                            "value": composer.estimate.deductionsTotal ?? ""
                        }
                    })
            }
            ErrorNote {
                visible: composer.estimate.negative === true // qmllint disable
                Layout.fillWidth: true
                error: "Potongan melebihi pendapatan — periksa kembali."
            }
            ErrorNote {
                id: previewError

                objectName: "previewError"
                visible: composer.errorText.length > 0
                Layout.fillWidth: true
                error: composer.errorText
            }
        }
    }
    BottomActionBar {
        id: bottom

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        RowLayout {
            width: parent.width
            spacing: Theme.spaceM

            KitButton {
                visible: composer.preview
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: "Ubah data"
                enabled: !composer.busy
                onClicked: composer.edit()
            }
            AccentButton {
                objectName: "composerSubmit"
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                text: composer.busy ? "Menerbitkan…" : composer.preview ? "Finalisasi & terbitkan" : "Lihat pratinjau"
                busy: composer.busy
                onClicked: composer.submit()
            }
        }
    }
    ActionSheet {
        id: choiceSheet

        property string key

        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                composer.choose(choiceSheet.key, value);
        }
    }
    SearchPickerSheet {
        id: employeeSheet

        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                composer.pickEmployee(value);
        }
    }
    DatePickerDialog {
        id: dayPicker

        parent: Overlay.overlay
        firstDay: "2020-01-01"
        lastDay: "2100-01-01"
        onPicked: day => composer.setIssued(day)
    }
    ToastHost {
        id: toasts
    }
}
