import QtQuick
import Velto.Widgets

// The question before a note is deleted; answered(true) only for "Hapus".
ConfirmDialog {
    id: root

    // Opens the question (its texts are set here: given at creation they make the dialog's
    // height depend on itself before it has a window).
    function ask() {
        root.title = "Hapus catatan?";
        root.message = "Catatan ini akan dihapus dari semua perangkat Anda.";
        root.open();
    }

    confirmLabel: "Hapus"
    destructive: true
}
