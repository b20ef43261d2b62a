import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Mail
import Velto.Widgets

// Qt 6.4's linter does not resolve the loaded page's members.
// qmllint disable

// "Bersihkan kotak masuk": the kinds to clean with the counts of a dry run, the age of promotions
// and newsletters, and the run.
VeltoSheet {
    id: sheet

    // The run moved or marked mail.
    signal cleaned

    function openFor(accountId: string) {
        body.active = false;
        body.active = true;
        body.item.cleanup.accountId = accountId;
        body.item.cleanup.preview();
        sheet.open();
    }

    objectName: "mailCleanupSheet"
    title: "Bersihkan kotak masuk"
    onFinished: value => {
        if (value === true)
            sheet.cleaned();
    }

    Loader {
        id: body

        width: parent.width
        active: false

        sourceComponent: ColumnLayout {
            id: page

            readonly property MailCleanupState cleanup: cleanupState

            spacing: Theme.spaceS

            MailCleanupState {
                id: cleanupState

                onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
                onFinished: changed => sheet.closeWith(changed)
            }
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                text: "Rapikan Kotak Masuk berdasarkan pemilahan penyaring. Pilihan ini tidak melatih penyaring; gunakan \"Tandai spam\" untuk mengajarinya."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.muted
                font: Theme.bodySmall
            }
            Repeater {
                model: cleanupState.kinds

                delegate: KitCheckRow {
                    required property var modelData

                    objectName: "cleanupKind_" + modelData.key
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.spaceL
                    Layout.rightMargin: Theme.spaceL
                    enabled: !cleanupState.running
                    text: modelData.title
                    subtitle: modelData.subtitle
                    checked: modelData.checked
                    onToggled: cleanupState.toggleKind(modelData.key)
                }
            }
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                Layout.topMargin: Theme.spaceS
                text: "Promo & buletin yang lebih lama dari"
                textFormat: Text.PlainText
                color: VeltoColors.text
                font: Theme.bodySmall
            }
            Flow {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                spacing: Theme.spaceS

                Repeater {
                    model: cleanupState.ages

                    delegate: KitChip {
                        required property var modelData

                        objectName: "cleanupAge_" + modelData.days
                        enabled: !cleanupState.running
                        text: modelData.label
                        chosen: modelData.chosen
                        onClicked: cleanupState.setDays(modelData.days)
                    }
                }
            }
            ErrorNote {
                visible: cleanupState.errorText.length > 0
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                error: cleanupState.errorText
                canRetry: true
                onRetry: cleanupState.preview()
            }
            KitButton {
                objectName: "cleanupRun"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                Layout.topMargin: Theme.spaceS
                Layout.bottomMargin: Theme.spaceXl
                text: cleanupState.button.label ?? ""
                glyph: cleanupState.running ? "" : "cleaning_services"
                busy: cleanupState.running
                enabled: cleanupState.button.enabled ?? false
                fill: Theme.primary
                ink: Theme.textOnPrimary
                onClicked: cleanupState.run()
            }
        }
    }
}
