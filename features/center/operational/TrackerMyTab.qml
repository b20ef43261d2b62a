import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Operational
import Velto.Core
import Velto.Widgets

// "Saya": the consent card with the extension's download, and once the user agreed the range
// chips and the user's own report.
TrackerPage {
    id: root

    readonly property TrackerActivityState activity: own

    signal toastShown(string message, bool bad)
    signal revokeAsked
    signal extensionRequested

    tab: own

    TrackerActivityState {
        id: own

        objectName: "trackerMyState"
        onToast: (message, bad) => root.toastShown(message, bad)
    }
    SoftCard {
        objectName: "trackerConsentCard"
        Layout.fillWidth: true
        innerPadding: Theme.spaceL

        ColumnLayout {
            width: parent.width
            spacing: Theme.spaceM

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceM

                // Held at the row's top beside the title: a row laid out while the window is
                // resized can stay taller than its title for a moment.
                CenterIcon {
                    Layout.alignment: Qt.AlignTop // qmllint disable
                    name: own.consented ? "verified_user" : "privacy_tip"
                    size: Theme.sizeIcon
                    tone: own.consented ? VeltoColors.ok : VeltoColors.warn
                }
                Label {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop // qmllint disable
                    text: own.consented ? "Pelacakan aktif" : "Persetujuan diperlukan"
                    textFormat: Text.PlainText
                    font: Theme.listTitle
                    color: VeltoColors.text
                    wrapMode: Text.Wrap
                }
                StatusPill {
                    Layout.alignment: Qt.AlignTop // qmllint disable
                    status: own.consented ? "active" : "pending"
                    label: own.consented ? "Setuju" : "Belum"
                }
            }
            Label {
                Layout.fillWidth: true
                text: own.consentText
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.ink3
                wrapMode: Text.Wrap
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceS

                KitButton {
                    visible: !own.consented
                    text: "Saya setuju"
                    glyph: "check"
                    fill: Theme.accent
                    ink: Theme.textOnAccent
                    onClicked: own.giveConsent()
                }
                KitButton {
                    visible: own.consented
                    text: "Cabut persetujuan"
                    onClicked: root.revokeAsked()
                }
                KitButton {
                    text: "Ekstensi browser"
                    glyph: "extension"
                    onClicked: root.extensionRequested()
                }
            }
        }
    }
    FilterChips {
        visible: own.hasActivity
        Layout.fillWidth: true
        showAll: false
        options: own.rangeOptions
        value: String(own.days)
        onSelected: value => own.days = Number(value)
    }
    ActivityOverview {
        visible: own.hasActivity
        Layout.fillWidth: true
        report: own.report
    }
}
