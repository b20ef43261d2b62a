import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The gallery's feedback parts: empty and error panels and notes, the list body, the offline
// banner, and buttons that show a toast, the confirmation dialog and the bottom sheet.
ColumnLayout {
    id: root

    property var offlineData: ({})
    property var failure: null
    property ToastHost toastHost: null
    property ConfirmDialog confirmDialog: null
    property VeltoSheet sheet: null

    spacing: Theme.spaceM

    SectionHeader {
        Layout.fillWidth: true
        title: "Umpan balik"
        padTop: 8
        padBottom: 8
    }
    OfflineBanner {
        objectName: "galleryOffline"
        Layout.fillWidth: true
        data: root.offlineData
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spaceM

        KitTextButton {
            objectName: "galleryToast"
            text: "Toast"
            onClicked: root.toastHost.show("Tersimpan", false, "", null)
        }
        KitTextButton {
            objectName: "galleryConfirmButton"
            text: "Konfirmasi"
            onClicked: root.confirmDialog.open()
        }
        KitTextButton {
            objectName: "gallerySheetButton"
            text: "Lembar"
            onClicked: root.sheet.open()
        }
    }
    EmptyState {
        Layout.fillWidth: true
        glyph: Theme.iconMail
        title: "Belum ada surat"
        message: "Surat yang masuk akan tampil di sini."
        actionLabel: "Tulis surat"
        hasAction: true
        compact: true
    }
    ErrorState {
        objectName: "galleryErrorState"
        Layout.fillWidth: true
        error: root.failure
        canRetry: true
        compact: true
    }
    EmptyNote {
        Layout.fillWidth: true
        glyph: Theme.iconCheckbox
        title: "Tidak ada tugas"
        message: "Semua tugas sudah selesai."
    }
    ErrorNote {
        objectName: "galleryErrorNote"
        Layout.fillWidth: true
        error: root.failure
        canRetry: true
    }
    DataBody {
        objectName: "galleryDataBody"
        Layout.fillWidth: true
        Layout.preferredHeight: 320
        error: root.failure
        empty: true
    }
}
