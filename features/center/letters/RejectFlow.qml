import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// Refusing a signature: asks for the reason, then for the PIN or password.
Item {
    id: root

    property var letter: ({})
    property string base: "/letters"

    signal done(bool ok)
    signal toast(string message, bool bad)

    function start(letter: var, base: string) {
        root.letter = letter;
        root.base = base;
        reason.helper = LettersUi.rejectHelper(base);
        reason.open();
    }

    RejectFlowState {
        id: flow

        onReauthRequested: sheet => reauth.show(sheet)
        onToast: (message, bad) => root.toast(message, bad)
        onDone: ok => root.done(ok)
    }
    PromptDialog {
        id: reason

        parent: Overlay.overlay
        title: "Tolak tanda tangan"
        label: "Alasan penolakan"
        required: true
        minLength: 3
        multiline: true
        okLabel: "Lanjut"
        onAnswered: text => {
            if (text === undefined || text.length === 0)
                root.done(false);
            else
                flow.proceed(root.letter, root.base, text);
        }
    }
    ReauthSheet {
        id: reauth

        parent: Overlay.overlay
    }
}
