pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.People

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// "Ubah data kerja": the employment data of one person, with the fields the attendance system
// manages locked. Closed while a save is on its way, the save still completes on the server but
// the form does nothing more and its opener hears no save.
VeltoSheet {
    id: root

    signal saved

    function openFor(personId: string) {
        form.personId = personId;
        root.open();
    }

    objectName: "employmentForm"
    parent: Overlay.overlay
    title: "Ubah data kerja"
    onFinished: value => {
        form.dismissed();
        if (value === true)
            root.saved();
    }

    // A refused save's messages stand under their fields, which may lie below the sheet's
    // scrolled part: the first of them comes into view.
    function showFirstError() {
        for (let i = 0; i < fields.children.length; ++i) {
            const field = fields.children[i];
            const failed = field.error !== undefined ? field.error.length > 0 : (field.objectName === "formError" && field.visible);
            if (!field.visible || !failed)
                continue;
            const bottom = Math.max(0, fields.implicitHeight - scroller.height);
            if (field.y < scroller.contentY)
                scroller.contentY = Math.min(field.y, bottom);
            else if (field.y + field.height > scroller.contentY + scroller.height)
                scroller.contentY = Math.min(field.y + field.height - scroller.height + Theme.spaceM, bottom);
            return;
        }
    }

    EmploymentFormState {
        id: form

        onFinished: saved => root.closeWith(saved)
        onRefused: Qt.callLater(root.showFirstError)
    }
    Flickable {
        id: scroller

        objectName: "employmentScroll"
        width: root.width
        height: Math.min(fields.implicitHeight, (root.parent ? root.parent.height : Theme.windowHeight) * 0.8 - save.height - Theme.spaceXl)
        contentHeight: fields.implicitHeight
        clip: true

        ColumnLayout {
            id: fields

            x: Theme.spaceXl
            width: parent.width - 2 * Theme.spaceXl
            spacing: Theme.spaceM

            Label {
                Layout.fillWidth: true
                text: form.intro
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.ink3
            }
            Label {
                objectName: "formError"
                Layout.fillWidth: true
                visible: form.errors["*"] !== undefined
                text: form.errors["*"] ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.bad
            }
            EmploymentChoice {
                objectName: "fieldType"
                label: "Jenis karyawan"
                error: form.errors.type ?? ""
                options: [
                    {
                        "value": "internal",
                        "label": "Internal"
                    },
                    {
                        "value": "projek",
                        "label": "Projek"
                    },
                    {
                        "value": "kontrak",
                        "label": "Kontrak"
                    },
                    {
                        "value": "magang",
                        "label": "Magang"
                    }
                ]
                value: form.typeShown
                onChosen: value => form.type = value
            }
            EmploymentText {
                objectName: "fieldJobTitle"
                label: "Jabatan"
                text: form.jobTitle
                enabled: !form.absenJob
                note: form.absenJob ? "Dikelola di Hadiro" : ""
                error: form.errors.jobTitle ?? ""
                onEdited: text => form.jobTitle = text
            }
            EmploymentText {
                objectName: "fieldDepartment"
                label: "Departemen"
                text: form.department
                suggestions: form.departmentSuggestions(form.department)
                error: form.errors.department ?? ""
                onEdited: text => form.department = text
            }
            EmploymentText {
                objectName: "fieldDivision"
                label: "Divisi"
                text: form.division
                error: form.errors.division ?? ""
                onEdited: text => form.division = text
            }
            EmploymentChoice {
                objectName: "fieldSupervisor"
                label: "Atasan"
                error: form.errors.supervisorSub ?? ""
                options: form.supervisorOptions
                value: form.supervisorShown
                onChosen: value => form.supervisor = value
            }
            EmploymentText {
                objectName: "fieldLocation"
                label: "Lokasi kerja"
                text: form.location
                enabled: !form.absenJob
                note: form.absenJob ? "Dikelola di Hadiro" : ""
                error: form.errors.workLocation ?? ""
                onEdited: text => form.location = text
            }
            EmploymentDate {
                objectName: "fieldJoinedAt"
                label: "Tanggal masuk"
                value: form.joinedAt
                enabled: !form.linked
                note: form.linked ? "Dikelola di Hadiro" : ""
                error: form.errors.joinedAt ?? ""
                onPick: dates.pickFor("joinedAt", form.joinedAt)
            }
            EmploymentChoice {
                objectName: "fieldStatus"
                label: "Status"
                enabled: !form.linked
                note: form.linked ? "Dikelola di Hadiro (PHK di Data Pegawai Hadiro)" : ""
                error: form.errors.status ?? ""
                options: [
                    {
                        "value": "aktif",
                        "label": "Aktif"
                    },
                    {
                        "value": "off",
                        "label": "Off (berhenti)"
                    }
                ]
                value: form.status
                onChosen: value => form.status = value
            }
            EmploymentDate {
                objectName: "fieldEndedAt"
                visible: form.endShown
                label: "Tanggal berhenti"
                value: form.endedAt
                error: form.errors.endedAt ?? ""
                onPick: dates.pickFor("endedAt", form.endedAt)
            }
            EmploymentChoice {
                objectName: "fieldEndReason"
                visible: form.endShown
                label: "Alasan berhenti"
                error: form.errors.endReason ?? ""
                options: [
                    {
                        "value": "phk",
                        "label": "PHK"
                    },
                    {
                        "value": "resign",
                        "label": "Resign"
                    },
                    {
                        "value": "kontrak_selesai",
                        "label": "Kontrak selesai"
                    },
                    {
                        "value": "lainnya",
                        "label": "Lainnya"
                    }
                ]
                value: form.endReason
                onChosen: value => form.endReason = value
            }
        }
    }
    // The button stays under the fields however far they scroll.
    AccentButton {
        id: save

        objectName: "employmentSave"
        x: Theme.spaceXl
        width: root.width - 2 * Theme.spaceXl
        text: "Simpan"
        glyph: Theme.iconCheck
        busy: form.saving
        onClicked: form.save()
    }
    Item {
        width: 1
        height: Theme.spaceXl
    }
    DatePickerDialog {
        id: dates

        property string field

        function pickFor(field: string, value: string) {
            dates.field = field;
            dates.firstDay = form.pickerFirst();
            dates.lastDay = form.pickerLast();
            dates.openOn(form.pickerStart(value));
        }

        parent: Overlay.overlay
        onPicked: day => {
            if (dates.field === "joinedAt")
                form.joinedAt = day;
            else
                form.endedAt = day;
        }
    }
}
