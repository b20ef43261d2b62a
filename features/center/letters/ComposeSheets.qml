import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// The pickers of the composer: type, template (with its confirmation), letterhead, day,
// project and CRM client.
Item {
    id: root

    required property LetterComposeState compose
    // Before a template, a type or a CRM client replaces the texts, so that what was typed is kept
    // in the state.
    signal aboutToApply

    function pickType() {
        typeSheet.rows = root.compose.typeChoices();
        typeSheet.open();
    }
    function pickTemplate() {
        const rows = root.compose.templateChoices();
        if (rows.length === 0)
            return;
        templateSheet.rows = rows;
        templateSheet.open();
    }
    function pickLetterhead() {
        letterheadSheet.rows = root.compose.letterheadChoices();
        letterheadSheet.open();
    }
    function pickDate() {
        day.openOn(root.compose.date());
    }
    function pickProject() {
        picker.target = "project";
        picker.picker = root.compose.projectPicker();
        picker.open();
    }
    function pickCrm() {
        picker.target = "crm";
        picker.picker = root.compose.crmPicker();
        picker.open();
    }
    function template(id: string) {
        root.aboutToApply();
        if (id.length === 0) {
            root.compose.clearTemplate();
            return;
        }
        const ask = root.compose.templateConfirmation(id);
        if (ask.title === undefined) { // qmllint disable
            root.compose.applyTemplate(id);
            return;
        }
        confirm.templateId = id;
        confirm.message = ask.message;
        confirm.open();
    }

    ActionSheet {
        id: typeSheet

        parent: Overlay.overlay
        title: "Jenis surat"
        onFinished: value => {
            if (value !== undefined) {
                root.aboutToApply();
                root.compose.chooseType(value);
            }
        }
    }
    ActionSheet {
        id: templateSheet

        objectName: "templateSheet"
        parent: Overlay.overlay
        title: "Template"
        onFinished: value => {
            if (value !== undefined)
                root.template(value);
        }
    }
    ActionSheet {
        id: letterheadSheet

        parent: Overlay.overlay
        title: "Kop surat"
        onFinished: value => {
            if (value !== undefined)
                root.compose.chooseLetterhead(value);
        }
    }
    ConfirmDialog {
        id: confirm

        property string templateId

        parent: Overlay.overlay
        title: "Terapkan template?"
        confirmLabel: "Terapkan"
        onAnswered: confirmed => {
            if (confirmed)
                root.compose.applyTemplate(confirm.templateId);
        }
    }
    DatePickerDialog {
        id: day

        parent: Overlay.overlay
        onPicked: picked => root.compose.setDate(picked)
    }
    SearchPickerSheet {
        id: picker

        property string target

        objectName: "composePicker"

        parent: Overlay.overlay
        onFinished: value => {
            if (value === undefined)
                return;
            if (picker.target === "project") {
                root.compose.chooseProject(value);
                return;
            }
            // A client fills the addressee only when it is blank: what was typed counts.
            root.aboutToApply();
            root.compose.chooseCrm(value);
        }
    }
}
