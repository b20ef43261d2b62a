import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Hris
import Velto.Core
import Velto.Widgets

// The delegates are components that repeaters create; a bound component cannot be created by
// them, so they reach the sheet by id.
// qmllint disable unqualified

// One subscription: cost, category, status, dates and person in charge; the credentials hidden
// until asked for (every opening starts hidden) and copied as a secret; "Hapus" and "Ubah".
VeltoSheet {
    id: root

    property SubscriptionsState subs: null
    property int index: -1
    property var detail: ({})
    property bool revealed: false
    // The credentials are fetched only once shown, and dropped with the sheet.
    property string shownCredentials

    function show(at: int) {
        root.index = at;
        root.detail = root.subs.detail(at);
        root.revealed = false;
        root.shownCredentials = "";
        root.open();
    }

    objectName: "subscriptionSheet"
    onClosed: {
        root.revealed = false;
        root.shownCredentials = "";
    }

    ColumnLayout {
        x: Theme.spaceXl
        width: root.availableWidth - 2 * Theme.spaceXl
        spacing: Theme.spaceS

        Label {
            Layout.fillWidth: true
            text: root.detail.name ?? "" // qmllint disable
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.dialogTitle
            color: VeltoColors.text
        }
        Label {
            Layout.fillWidth: true
            text: root.detail.vendor ?? "" // qmllint disable
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.ink3
        }
        Repeater {
            model: root.detail.rows ?? [] // qmllint disable

            delegate: InfoRow {
                required property var modelData

                Layout.fillWidth: true
                label: modelData.label
                value: modelData.value
            }
        }
        RowLayout {
            visible: root.detail.hasCredentials ?? false // qmllint disable
            Layout.fillWidth: true
            spacing: Theme.spaceS

            Label {
                Layout.preferredWidth: 128
                text: "Kredensial"
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
            Label {
                objectName: "credentialText"
                Layout.fillWidth: true
                text: root.revealed ? root.shownCredentials : "••••••••"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: root.revealed ? Theme.listTitle : Theme.bodyMedium
                color: VeltoColors.text
                Accessible.name: root.revealed ? root.shownCredentials : "Kredensial tersembunyi"
            }
            RoundIconButton {
                objectName: "revealCredentials"
                glyph: root.revealed ? "visibility_off" : "visibility"
                tooltip: root.revealed ? "Sembunyikan kredensial" : "Tampilkan kredensial"
                onClicked: {
                    root.revealed = !root.revealed;
                    root.shownCredentials = root.revealed ? root.subs.credentials(root.index) : "";
                }
            }
            RoundIconButton {
                objectName: "copyCredentials"
                glyph: "content_copy"
                tooltip: "Salin kredensial"
                onClicked: root.subs.copyCredentials(root.index)
            }
        }
        RowLayout {
            visible: (root.detail.canEdit ?? false) || (root.detail.canDelete ?? false) // qmllint disable
            Layout.fillWidth: true
            Layout.topMargin: Theme.spaceS
            spacing: Theme.spaceS

            KitButton {
                visible: root.detail.canDelete ?? false // qmllint disable
                Layout.fillWidth: true
                text: "Hapus"
                glyph: "delete"
                ink: VeltoColors.bad
                onClicked: root.closeWith("delete")
            }
            KitButton {
                visible: root.detail.canEdit ?? false // qmllint disable
                Layout.fillWidth: true
                text: "Ubah"
                glyph: "edit"
                fill: CenterUi.tone("accent")
                ink: Theme.textOnAccent
                onClicked: root.closeWith("edit")
            }
        }
    }
}
