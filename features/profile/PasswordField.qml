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
    spacing: Theme.spaceXxs

    Label {
        text: root.label
        textFormat: Text.PlainText
        color: VeltoColors.muted
        font: Theme.caption
    }
    TextField {
        id: field

        Layout.fillWidth: true
        echoMode: root.card.show ? TextInput.Normal : TextInput.Password
        inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhSensitiveData | Qt.ImhNoAutoUppercase
        rightPadding: eye.width + Theme.spaceS
        Accessible.name: root.label
        onTextEdited: root.textEdited()

        ToolButton {
            id: eye

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            contentItem: KitIcon {
                glyph: root.card.show ? Theme.iconHidden : Theme.iconVisible
                size: Theme.sizeIconSmall
                tone: VeltoColors.muted
            }
            ToolTip.visible: hovered
            ToolTip.text: root.card.show ? "Sembunyikan kata sandi" : "Tampilkan kata sandi"
            Accessible.name: ToolTip.text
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
