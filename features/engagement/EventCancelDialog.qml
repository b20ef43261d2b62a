import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// Qt 6.4's linter does not resolve every type and property used here.
// qmllint disable

// "Batalkan acara?": an optional reason, then yes or no. Any way of closing other than the
// confirm button answers no.
ConfirmDialog {
    id: root

    signal reasonGiven(bool confirmed, string reason)

    parent: Overlay.overlay
    title: "Batalkan acara?"
    cancelLabel: "Kembali"
    confirmLabel: "Batalkan acara"
    destructive: true
    onAboutToShow: reason.text = ""
    onAnswered: confirmed => {
        root.reasonGiven(confirmed, reason.text.trim());
        reason.text = "";
    }

    contentItem: TextArea {
        id: reason

        objectName: "eventCancelReason"
        placeholderText: "Alasan (opsional)"
        wrapMode: TextEdit.Wrap
        font: Theme.bodyMedium
        color: VeltoColors.text
        // Up to three lines, then it scrolls.
        implicitHeight: Math.min(contentHeight, 3 * font.pixelSize * 1.5) + topPadding + bottomPadding
    }
}
