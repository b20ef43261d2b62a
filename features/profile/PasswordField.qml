import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Profile

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums and easing groups, nor
// members of maps and lists handed over from C++.
// qmllint disable

// One password field of the card: hidden unless the card shows passwords, with the eye button
// that flips that for all three fields, and an optional note below.
ColumnLayout {
    id: root

    required property PasswordCardState card
    property string label
    property string note
    property alias text: field.text

    signal textEdited

    Layout.fillWidth: true
    spacing: Theme.spaceXs

    KitTextField {
        id: field

        Layout.fillWidth: true
        label: root.label
        echoMode: root.card.show ? TextInput.Normal : TextInput.Password
        inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhSensitiveData | Qt.ImhNoAutoUppercase
        rightPadding: eye.width + Theme.spaceS
        onTextEdited: root.textEdited()

        IconToolButton {
            id: eye

            anchors.right: parent.right
            anchors.verticalCenter: field.background.verticalCenter
            glyph: root.card.show ? Theme.iconHidden : Theme.iconVisible
            iconSize: Theme.sizeIconSmall
            tone: VeltoColors.muted
            tooltip: root.card.show ? "Sembunyikan kata sandi" : "Tampilkan kata sandi"
            onClicked: root.card.show = !root.card.show
        }
    }
    Label {
        Layout.fillWidth: true
        visible: root.note.length > 0
        text: root.note
        textFormat: Text.PlainText
        color: VeltoColors.muted
        font: Theme.helper
    }
}
