import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Personal

// A masked value with its audited reveal: the confirmation first, for HR also a reason; the value
// shows for 30 seconds. With versionId set the HR reveal runs.
RowLayout {
    id: root

    property alias display: value.display
    property alias fieldKey: value.fieldKey
    property alias versionId: value.versionId
    property font textFont: Theme.bodyLarge
    property color textColor: VeltoColors.text

    spacing: 2

    MaskedValueState {
        id: value

        onConfirmRequested: confirm.open()
        onReasonRequested: reasonDialog.ask("Tampilkan nilai lengkap", "Keperluan (mis. cocokkan dengan KTP)", "Lanjut")
    }
    TextEdit {
        Layout.fillWidth: false
        text: value.shownText
        textFormat: TextEdit.PlainText
        readOnly: true
        selectByMouse: true
        // Figures of one width, spaced a little, so the dots and the digits line up.
        font: {
            const shown = Theme.tabular(root.textFont);
            shown.letterSpacing = 0.6;
            return shown;
        }
        color: root.textColor
        Accessible.name: value.revealed ? "Nilai lengkap" : "Nilai tersamar"
    }
    BusyIndicator {
        visible: value.busy
        running: value.busy
        Layout.preferredWidth: 16
        Layout.preferredHeight: 16
    }
    IconToolButton {
        objectName: "revealButton"
        Layout.preferredWidth: Theme.sizeChip
        Layout.preferredHeight: Theme.sizeChip
        visible: !value.busy
        glyph: value.revealed ? "visibility_off" : "visibility"
        iconSize: 18
        tone: VeltoColors.muted
        tooltip: value.revealed ? "Sembunyikan" : "Tampilkan (diaudit)"
        onClicked: value.toggle()
    }
    ConfirmDialog {
        id: confirm

        parent: Overlay.overlay
        title: "Tampilkan data lengkap?"
        message: "Nilai lengkap hanya tampil sementara di layar ini. Setiap pembukaan dicatat di log audit."
        confirmLabel: "Tampilkan"
        onAnswered: confirmed => value.answerConfirm(confirmed)
    }
    ReasonDialog {
        id: reasonDialog

        onAnswered: reason => value.answerReason(reason)
    }
}
