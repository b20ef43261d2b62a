import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Jobs

// qmllint disable

// The application form: WhatsApp number, home town, short experience, a note, the CV choice and
// the consent; done carries the server's answer.
ColumnLayout {
    id: root

    property string slug
    property var start: ({})

    signal done(bool duplicate, string kode)

    // Each opening starts afresh from the user's phone and saved CV; an application still being
    // sent keeps its form as it is.
    function reset() {
        if (form.busy)
            return;
        form.setSavedCv(root.start.savedCv === true, String(root.start.savedCvName ?? ""));
        form.reset();
        wa.text = String(root.start.phone ?? "");
        domisili.text = "";
        pengalaman.text = "";
        catatan.text = "";
    }

    spacing: Theme.spaceM
    Component.onCompleted: {
        wa.text = String(root.start.phone ?? "");
        form.setSavedCv(root.start.savedCv === true, String(root.start.savedCvName ?? ""));
    }

    JobApplySheetState {
        id: form

        slug: root.slug
        onDone: (duplicate, kode) => root.done(duplicate, kode)
    }
    Label {
        Layout.leftMargin: Theme.spaceL
        Layout.topMargin: Theme.spaceS
        text: "Nomor WhatsApp *"
        textFormat: Text.PlainText
        font: Theme.fieldLabel
        color: VeltoColors.muted
    }
    TextField {
        id: wa

        objectName: "applyWa"
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceL
        Layout.rightMargin: Theme.spaceL
        placeholderText: "08…"
        inputMethodHints: Qt.ImhDialableCharactersOnly
        validator: RegularExpressionValidator {
            regularExpression: /[0-9+ \-]*/
        }
        Accessible.name: "Nomor WhatsApp"
        onTextEdited: form.numberEdited(wa.text)
    }
    Label {
        Layout.leftMargin: Theme.spaceL
        visible: form.waError !== ""
        text: form.waError
        textFormat: Text.PlainText
        font: Theme.errorText
        color: VeltoColors.bad
    }
    Label {
        Layout.leftMargin: Theme.spaceL
        text: "Domisili"
        textFormat: Text.PlainText
        font: Theme.fieldLabel
        color: VeltoColors.muted
    }
    TextField {
        id: domisili

        objectName: "applyDomisili"
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceL
        Layout.rightMargin: Theme.spaceL
        placeholderText: "Kota tempat tinggal sekarang"
        Accessible.name: "Domisili"
    }
    Label {
        Layout.leftMargin: Theme.spaceL
        text: "Pengalaman singkat"
        textFormat: Text.PlainText
        font: Theme.fieldLabel
        color: VeltoColors.muted
    }
    FieldScrollView {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceL
        Layout.rightMargin: Theme.spaceL
        // Two lines at the least, so the field reads as room for a few sentences.
        minLines: 2
        maxLines: 4

        TextArea {
            id: pengalaman

            objectName: "applyPengalaman"
            placeholderText: "mis. 2 tahun arsiparis di projek Pemda"
            wrapMode: TextArea.Wrap
            Accessible.name: "Pengalaman singkat"
        }
    }
    KitScrollingTextArea {
        id: catatan

        objectName: "applyCatatan"
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceL
        Layout.rightMargin: Theme.spaceL
        label: "Catatan (opsional)"
        lines: 1
        maxLines: 3
    }
    Label {
        Layout.leftMargin: Theme.spaceL
        text: "CV"
        textFormat: Text.PlainText
        font: Theme.fieldLabel
        color: VeltoColors.muted
    }
    CvChoice {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceL
        Layout.rightMargin: Theme.spaceL
        visible: form.savedAvailable
        title: form.savedTitle
        chosen: form.useSaved
        onChoose: form.chooseSaved()
    }
    CvChoice {
        objectName: "applyUpload"
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceL
        Layout.rightMargin: Theme.spaceL
        title: form.uploadTitle
        subtitle: form.uploadSubtitle
        chosen: !form.useSaved
        onChoose: form.chooseUpload()
    }
    TextLinkButton {
        Layout.leftMargin: Theme.spaceL
        visible: !form.useSaved && form.hasPicked
        text: "Ganti PDF"
        glyph: "swap_horiz"
        onClicked: form.pickCv()
    }
    KitCheckRow {
        objectName: "applyConsent"
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceM
        Layout.rightMargin: Theme.spaceM
        text: "Data saya dikirim ke tim rekrutmen VELTO"
        checked: form.consent
        onToggled: form.consent = checked
    }
    AccentButton {
        objectName: "applySubmit"
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceL
        Layout.rightMargin: Theme.spaceL
        Layout.bottomMargin: Theme.spaceL
        text: form.busy ? "Mengirim…" : "Kirim lamaran"
        glyph: "send"
        busy: form.busy
        onClicked: {
            root.forceActiveFocus();
            form.submit(wa.text, domisili.text, pengalaman.text, catatan.text);
        }
    }
}
