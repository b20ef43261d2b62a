import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// The head of the letter signature settings: the user's name and what their signature rests on.
HeroCard {
    id: root

    required property string name
    required property SignatureProfileState profile

    objectName: "signatureHeader"

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceS

        Label {
            text: "TANDA TANGAN ELEKTRONIK"
            textFormat: Text.PlainText
            font: Theme.groupLabel
            color: Theme.textOnDarkMuted
        }
        Label {
            Layout.fillWidth: true
            text: root.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.titleLarge
            color: Theme.textOnDark
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            SignatureChip {
                glyph: root.profile.hasSignature ? "check_circle" : "radio_button_unchecked"
                text: root.profile.hasSignature ? "Tanda tangan tersimpan" : "Belum ada tanda tangan"
                maxWidth: parent.width
            }
            SignatureChip {
                glyph: root.profile.hasPin ? "lock" : "lock_open"
                text: root.profile.hasPin ? "PIN aktif" : "PIN belum dibuat"
                maxWidth: parent.width
            }
            SignatureChip {
                visible: root.profile.lockText.length > 0
                glyph: "timer"
                text: root.profile.lockText
                maxWidth: parent.width
            }
        }
    }
}
