import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Meet
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the QtQml types nor the roles of the state's
// maps here.
// qmllint disable

// The link and access cards of a new meeting: custom link with its check, guest PIN,
// moderators, guest access.
ColumnLayout {
    id: root

    required property MeetCreateScreenState form
    readonly property string slugText: slugField.text
    readonly property string pinText: pinField.text
    readonly property string moderatorsText: moderatorsField.text

    spacing: Theme.spaceM

    SoftCard {
        Layout.fillWidth: true
        innerPadding: Theme.spaceL

        ColumnLayout {
            width: parent.width
            spacing: Theme.spaceS

            Label {
                text: "Tautan khusus (opsional)"
                textFormat: Text.PlainText
                font: Theme.titleMediumBold
                color: VeltoColors.text
                Accessible.role: Accessible.Heading
            }
            KitTextField {
                id: slugField

                readonly property color stateTone: root.form.slugState === "available" ? VeltoColors.ok : root.form.slugState === "taken" ? VeltoColors.bad : Theme.transparent

                objectName: "slugField"
                Layout.fillWidth: true
                // The card's heading names the field: a name resting inside would run on from
                // the host, and the example reads best right after it.
                hint: "rapat-tahunan-2026"
                Accessible.name: "Tautan khusus"
                // The host stands before the typed name as a fixed part of the link.
                leftPadding: Theme.spaceL + prefix.implicitWidth
                rightPadding: Theme.spaceL + Theme.sizeIcon
                inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoPredictiveText
                onTextEdited: {
                    const cleaned = root.form.onSlug(slugField.text);
                    if (cleaned !== slugField.text)
                        slugField.text = cleaned;
                }
                // A checked link is outlined in its answer's colour.
                Rectangle {
                    visible: slugField.stateTone.a > 0
                    y: slugField.topInset
                    width: slugField.width
                    height: slugField.height - slugField.topInset
                    radius: 14
                    color: Theme.transparent
                    border.width: Theme.sizeFieldFocused
                    border.color: slugField.stateTone
                }
                Label {
                    id: prefix

                    x: Theme.spaceL
                    y: slugField.topPadding + (slugField.height - slugField.topPadding - slugField.bottomPadding - height) / 2
                    text: root.form.meetHost + "/"
                    textFormat: Text.PlainText
                    font: slugField.font
                    color: VeltoColors.muted
                    Accessible.ignored: true
                }
                BusyIndicator {
                    anchors.right: parent.right
                    anchors.rightMargin: Theme.spaceS
                    y: slugField.topPadding + (slugField.height - slugField.topPadding - slugField.bottomPadding - height) / 2
                    visible: root.form.slugState === "checking"
                    running: visible
                    implicitWidth: Theme.sizeSpinnerSmall
                    implicitHeight: Theme.sizeSpinnerSmall
                }
                KitIcon {
                    objectName: "slugMark"
                    anchors.right: parent.right
                    anchors.rightMargin: Theme.spaceS
                    y: slugField.topPadding + (slugField.height - slugField.topPadding - slugField.bottomPadding - height) / 2
                    visible: slugField.stateTone.a > 0
                    glyph: root.form.slugState === "available" ? "check_circle" : "cancel"
                    tone: slugField.stateTone
                    Accessible.ignored: false
                    Accessible.name: root.form.slugState === "available" ? "Tautan tersedia" : "Tautan tidak tersedia"
                }
            }
            Label {
                objectName: "slugLine"
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.form.slugLine
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: root.form.slugState === "" ? Theme.helper : Theme.labelMedium
                color: root.form.slugState === "available" ? VeltoColors.ok : root.form.slugState === "taken" ? VeltoColors.bad : VeltoColors.muted
                Accessible.role: Accessible.AlertMessage
            }
        }
    }
    SoftCard {
        Layout.fillWidth: true
        innerPadding: Theme.spaceL

        ColumnLayout {
            width: parent.width
            spacing: Theme.spaceS

            KitTextField {
                id: pinField

                objectName: "pinField"
                Layout.fillWidth: true
                label: "PIN tamu (opsional)"
                glyph: "lock"
                hint: "Minimal 4 karakter"
                inputMethodHints: Qt.ImhNoPredictiveText
                onAccepted: moderatorsField.forceActiveFocus()
            }
            KitTextField {
                id: moderatorsField

                objectName: "moderatorsField"
                Layout.fillWidth: true
                label: "Email moderator (opsional)"
                glyph: "shield"
                hint: "nama@veltoduz.internal, rekan@veltoduz.internal"
                inputMethodHints: Qt.ImhEmailCharactersOnly
            }
            KitSwitch {
                id: guests

                objectName: "guestSwitch"
                text: "Izinkan tamu eksternal"
                checked: root.form.guestAllowed
                onToggled: root.form.guestAllowed = guests.checked
            }
            Label {
                Layout.fillWidth: true
                text: "Tamu tanpa akun masuk lewat ruang tunggu dan harus disetujui host."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
        }
    }
}
