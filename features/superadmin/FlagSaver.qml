import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Superadmin

// qmllint disable

// Sends one flag change. When the server says the feature is in use it asks first and, once
// confirmed, sends the same change again with "confirm" set. finished(true) only when saved.
Item {
    id: root

    property string key
    readonly property bool busy: actions.busy

    signal finished(bool saved)

    function save(key: string, body: var) {
        root.key = key;
        actions.saveFlag(key, body);
    }

    SuperadminActions {
        id: actions

        onSaved: {
            VeltoOneAppState.showToast("Tersimpan. Perangkat pengguna diperbarui dalam hitungan detik.", false);
            root.finished(true);
        }
        onFailed: message => {
            VeltoOneAppState.showToast(message, true);
            root.finished(false);
        }
        onConfirmRequired: (message, body) => {
            confirm.body = body;
            confirm.message = message;
            confirm.open();
        }
    }
    ConfirmDialog {
        id: confirm

        property var body: ({})

        objectName: "flagInUseConfirm"
        parent: Overlay.overlay
        title: "Fitur sedang dipakai"
        confirmLabel: "Ya, terapkan"
        destructive: true
        onAnswered: yes => {
            if (yes)
                actions.saveFlag(root.key, confirm.body);
            else
                root.finished(false);
        }
    }
}
