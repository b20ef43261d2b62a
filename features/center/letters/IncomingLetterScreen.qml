import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// "Registrasi surat masuk" / "Ubah surat masuk": a letter received from outside, with its pages.
Rectangle {
    id: root

    property var letter: null
    property var route

    // The letter was saved: the opener shows or reloads it.
    signal saved(var letter)

    function leave() {
        if (root.StackView.view && root.StackView.view.depth > 1)
            root.StackView.view.pop();
        else
            CenterUi.back();
    }

    color: VeltoColors.paper
    Component.onCompleted: incoming.letter = root.letter ?? {}

    IncomingLetterState {
        id: incoming

        objectName: "incomingState"
        onToast: (message, bad) => VeltoOneAppState.showToast(message, bad)
        onMorePages: title => {
            nextPage.title = title;
            nextPage.open();
        }
        onSaved: letter => {
            root.saved(letter);
            root.leave();
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: incoming.editing ? "Ubah surat masuk" : "Registrasi surat masuk"
        canGoBack: true
        onBack: root.leave()
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: saveBar.top
        contentHeight: form.implicitHeight + 2 * Theme.spaceL
        clip: true

        TapHandler {
            onTapped: flick.forceActiveFocus()
        }
        IncomingLetterForm {
            id: form

            x: Math.max(Theme.spaceL, (flick.width - Theme.sizeFormWidth) / 2)
            y: Theme.spaceS
            width: Math.min(flick.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            incoming: incoming
            onAddPages: addSheet.open()
            onPickType: {
                typeSheet.rows = incoming.typeChoices();
                typeSheet.open();
            }
            onPickDate: {
                day.target = "date";
                day.openOn(incoming.date());
            }
            onPickReceived: {
                day.target = "received";
                day.openOn(incoming.received());
            }
            onPickCrm: {
                picker.target = "crm";
                picker.picker = incoming.crmPicker();
                picker.open();
            }
            onPickProject: {
                picker.target = "project";
                picker.picker = incoming.projectPicker();
                picker.open();
            }
        }
    }
    BottomActionBar {
        id: saveBar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        AccentButton {
            objectName: "incomingSave"
            width: parent.width
            text: incoming.editing ? "Simpan perubahan" : "Registrasi surat masuk"
            busy: incoming.saving
            hasAction: !incoming.saving
            onClicked: {
                flick.forceActiveFocus();
                form.commitTexts();
                incoming.save();
            }
        }
    }
    ActionSheet {
        id: addSheet

        objectName: "incomingAddSheet"
        parent: Overlay.overlay
        title: "Lampirkan pindaian"
        rows: [
            {
                "id": "camera",
                "label": "Pindai dengan kamera",
                "subtitle": "Foto tiap halaman surat",
                "icon": "document_scanner"
            },
            {
                "id": "gallery",
                "label": "Pilih foto dari galeri",
                "icon": "photo_library"
            },
            {
                "id": "file",
                "label": "Pilih PDF / berkas",
                "icon": "picture_as_pdf"
            }
        ]
        onFinished: value => {
            if (value !== undefined)
                incoming.addPages(value);
        }
    }
    ActionSheet {
        id: typeSheet

        parent: Overlay.overlay
        title: "Jenis surat"
        onFinished: value => {
            if (value !== undefined)
                incoming.chooseType(value);
        }
    }
    ConfirmDialog {
        id: nextPage

        parent: Overlay.overlay
        message: "Pindai halaman berikutnya?"
        confirmLabel: "Pindai lagi"
        onAnswered: confirmed => {
            if (confirmed)
                incoming.addPages("camera");
        }
    }
    DatePickerDialog {
        id: day

        property string target

        parent: Overlay.overlay
        onPicked: picked => day.target === "date" ? incoming.setDate(picked) : incoming.setReceived(picked)
    }
    SearchPickerSheet {
        id: picker

        property string target

        objectName: "incomingPicker"

        parent: Overlay.overlay
        onFinished: value => {
            if (value === undefined)
                return;
            if (picker.target === "project") {
                incoming.chooseProject(value);
                return;
            }
            // A client fills the sender only when it is blank, and the form is drawn again from
            // the state: what was typed goes there first.
            form.commitTexts();
            incoming.chooseCrm(value);
        }
    }
}
