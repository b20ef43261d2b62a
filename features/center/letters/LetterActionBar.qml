import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// The letter's bottom bar: sign or refuse on the user's turn, preview and finalise a draft, or
// mark a signed letter sent.
BottomActionBar {
    id: root

    // "sign", "draft" or "sent".
    property string kind
    property bool busy: false

    signal reject
    signal sign
    signal preview
    signal finalize
    signal markSent

    RowLayout {
        width: parent.width
        spacing: Theme.spaceS

        KitButton {
            visible: root.kind === "sign"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: "Tolak"
            ink: VeltoColors.bad
            enabled: !root.busy
            onClicked: root.reject()
        }
        AccentButton {
            objectName: "detailSign"
            visible: root.kind === "sign"
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            text: "Tanda tangani"
            glyph: CenterUi.glyph("draw")
            enabled: !root.busy
            onClicked: root.sign()
        }
        KitButton {
            visible: root.kind === "draft"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: "Pratinjau"
            glyph: Theme.iconVisible
            onClicked: root.preview()
        }
        AccentButton {
            objectName: "detailFinalize"
            visible: root.kind === "draft"
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            text: "Finalisasi"
            glyph: Theme.iconVerified
            busy: root.busy
            enabled: !root.busy
            onClicked: root.finalize()
        }
        AccentButton {
            visible: root.kind === "sent"
            Layout.fillWidth: true
            text: "Tandai terkirim"
            glyph: Theme.iconSend
            enabled: !root.busy
            onClicked: root.markSent()
        }
    }
}
