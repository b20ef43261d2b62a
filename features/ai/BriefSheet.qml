import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// Writes one project brief: a new one names its project, an existing one keeps it. The sheet
// stays open with the text while saving and when saving fails.
VeltoSheet {
    id: root

    property bool creating: true
    property bool saving: false
    property string failure

    signal save(string project, string content)

    // Opens for a new brief (empty brief) or to change one.
    function edit(brief) {
        root.creating = brief.project === undefined;
        project.text = brief.project ?? "";
        content.text = brief.content ?? "";
        root.failure = "";
        root.open();
        if (root.creating)
            project.forceActiveFocus();
        else
            content.forceActiveFocus();
    }

    objectName: "briefSheet"
    parent: Overlay.overlay
    title: root.creating ? "Brief baru" : "Ubah brief"

    ColumnLayout {
        x: Theme.spaceXl
        width: parent ? parent.width - Theme.spaceXl * 2 : 0
        spacing: Theme.spaceS

        KitTextField {
            id: project

            objectName: "briefProject"
            Layout.fillWidth: true
            enabled: root.creating
            label: "Nama projek"
            onAccepted: content.forceActiveFocus()
        }
        Text {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: "Sesuai nama di Diradiv · isi * untuk semua projek"
            color: VeltoColors.muted
            font: Theme.captionRegular
        }
        KitTextArea {
            id: content

            objectName: "briefContent"
            Layout.fillWidth: true
            Layout.minimumHeight: font.pixelSize * 1.6 * 6 + topPadding + bottomPadding
            Layout.maximumHeight: font.pixelSize * 1.6 * 14 + topPadding + bottomPadding
            wrapMode: TextEdit.Wrap
            label: "Isi brief"
            hint: "Contoh:\n- Gajian setiap tanggal 28\n- Kontrak 6 bulan, evaluasi bulan ke-5\n- Izin sakit wajib surat dokter\n- Kontak HR: ..."
        }
        ErrorNote {
            objectName: "briefFailure"
            Layout.fillWidth: true
            visible: root.failure !== ""
            error: root.failure
        }
        AccentButton {
            objectName: "briefSave"
            text: "Simpan brief"
            busy: root.saving
            onClicked: root.save(project.text, content.text)
        }
        Item {
            Layout.preferredHeight: Theme.spaceL
        }
    }
}
