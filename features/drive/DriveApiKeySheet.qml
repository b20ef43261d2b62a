import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// A new API key: its name, the scopes the role may grant and an optional expiry; "Buat key"
// asks the service for it.
VeltoSheet {
    id: root

    required property DriveApiKeysState keys

    objectName: "driveApiKeySheet"
    title: "API key baru"
    onOpened: name.forceActiveFocus()
    onAboutToShow: name.text = ""

    KitTextField {
        id: name

        objectName: "driveApiKeyName"
        x: Theme.spaceXl
        width: root.width - 2 * Theme.spaceXl
        label: "Nama (mis. Integrasi n8n)"
        color: VeltoColors.text
    }
    Repeater {
        model: root.keys.scopes

        KitCheckDelegate {
            id: scope

            required property var modelData

            width: root.width
            leftPadding: Theme.spaceXl
            checked: scope.modelData.chosen
            enabled: scope.modelData.allowed
            text: scope.modelData.name
            Accessible.name: scope.modelData.name
            onToggled: root.keys.setScope(scope.modelData.name, scope.checked)

            contentItem: ColumnLayout {
                spacing: 0

                Label {
                    text: scope.modelData.name
                    textFormat: Text.PlainText
                    font: Theme.listTitle
                    color: VeltoColors.text
                }
                Label {
                    Layout.fillWidth: true
                    text: scope.modelData.description
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
            }
        }
    }
    MenuRow {
        width: root.width
        glyph: "event"
        title: root.keys.expiryLabel
        tappable: true
        last: true
        trailing: root.keys.hasExpiry ? clearExpiry : chevron
        onActivated: {
            picker.firstDay = root.keys.expiryDay(1);
            picker.lastDay = root.keys.expiryDay(730);
            picker.openOn(root.keys.expiryDay(90));
        }

        Component {
            id: chevron

            KitIcon {
                glyph: "chevron_right"
                tone: VeltoColors.muted
            }
        }
        Component {
            id: clearExpiry

            RoundIconButton {
                glyph: "close"
                tooltip: "Hapus kedaluwarsa"
                fill: Theme.transparent
                onClicked: root.keys.setExpiry("")
            }
        }
    }
    KitButton {
        objectName: "driveApiKeySubmit"
        x: Theme.spaceXl
        width: root.width - 2 * Theme.spaceXl
        text: "Buat key"
        fill: Theme.accent
        ink: Theme.textOnAccent
        onClicked: {
            root.keys.create(name.text);
            root.closeWith(true);
        }
    }
    Item {
        width: 1
        height: Theme.spaceL
    }
    DatePickerDialog {
        id: picker

        parent: Overlay.overlay
        onPicked: day => root.keys.setExpiry(day)
    }
}
