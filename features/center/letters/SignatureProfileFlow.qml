import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// Redrawing the default signature on the pad, and the new PIN typed twice, then confirmed by
// the old PIN or the password when one is set.
Item {
    id: root

    required property SignatureProfileState profile
    // The stack the signature pad is pushed on.
    required property var stack
    property string firstPin

    signal toast(string message, bool bad)

    function draw() {
        const pad = root.stack.push(Qt.resolvedUrl("SignaturePadScreen.qml"), {
                "title": "Tanda tangan default"
            });
        pad.drawn.connect(png => root.profile.saveSignature(png));
    }
    function setPin() {
        root.firstPin = "";
        first.ask("PIN baru", "Masukkan 6 digit. Hindari angka berulang atau berurutan.");
    }

    Connections { // qmllint disable
        target: root.profile // qmllint disable

        function onToast(message: string, bad: bool) {
            root.toast(message, bad);
        }
        function onReauthRequested(sheet: ReauthSheetState) {
            reauth.show(sheet);
        }
    }
    PinEntryDialog {
        id: first

        parent: Overlay.overlay
        onAnswered: pin => {
            if (pin === undefined)
                return;
            root.firstPin = pin;
            Qt.callLater(() => second.ask("Ulangi PIN", "Masukkan PIN yang sama sekali lagi."));
        }
    }
    PinEntryDialog {
        id: second

        objectName: "pinRepeatDialog"
        parent: Overlay.overlay
        onAnswered: pin => {
            const typed = root.firstPin;
            root.firstPin = "";
            if (pin !== undefined)
                root.profile.setPin(typed, pin);
        }
    }
    ReauthSheet {
        id: reauth

        parent: Overlay.overlay
    }
}
