import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The storage settings' "Unggahan" tab: the largest file the service accepts, typed or taken
// from a preset, and saved.
Rectangle {
    id: root

    required property DriveUploadLimitState limit

    objectName: "driveUploadLimitTab"
    color: VeltoColors.paper

    MouseArea {
        anchors.fill: parent
    }
    Skeleton {
        visible: root.limit.loading
        x: Theme.spaceL
        y: Theme.spaceL
        width: parent.width - 2 * Theme.spaceL
        height: 220
        cornerRadius: Theme.radiusCard
    }
    ErrorNote {
        visible: !root.limit.loading && root.limit.error !== ""
        x: Theme.spaceL
        y: Theme.spaceL
        width: parent.width - 2 * Theme.spaceL
        error: root.limit.error
        canRetry: true
        onRetry: root.limit.fetch()
    }
    SoftCard {
        visible: !root.limit.loading && root.limit.error === ""
        x: Theme.spaceL
        y: Theme.spaceL
        width: parent.width - 2 * Theme.spaceL
        height: card.implicitHeight + 2 * Theme.spaceL

        ColumnLayout {
            id: card

            anchors.fill: parent
            anchors.margins: Theme.spaceL
            spacing: Theme.spaceM

            Label {
                Layout.fillWidth: true
                text: "Maksimum ukuran per file"
                textFormat: Text.PlainText
                font: Theme.titleSmall
                color: VeltoColors.text
                Accessible.role: Accessible.Heading
            }
            Label {
                Layout.fillWidth: true
                text: "Rentang 1 MB–10 GB. Sesuaikan juga batas proxy (Nginx & gateway) bila lebih besar dari batas infrastruktur."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceS

                KitIcon {
                    glyph: "upload_file"
                    tone: VeltoColors.muted
                }
                KitTextField {
                    id: field

                    objectName: "driveUploadLimitField"
                    Layout.fillWidth: true
                    label: "Batas per file"
                    color: VeltoColors.text
                    text: root.limit.text
                    inputMethodHints: Qt.ImhDigitsOnly
                    validator: RegularExpressionValidator {
                        regularExpression: /[0-9]*/
                    }
                    onTextEdited: root.limit.text = field.text
                    onAccepted: root.limit.save()
                }
                Label {
                    text: "MB"
                    textFormat: Text.PlainText
                    color: VeltoColors.muted
                }
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceS

                Repeater {
                    model: root.limit.presets

                    KitChip {
                        required property var modelData

                        text: modelData.label
                        chosen: root.limit.text === String(modelData.mb)
                        onClicked: root.limit.text = String(modelData.mb)
                    }
                }
            }
            AccentButton {
                objectName: "driveUploadLimitSave"
                Layout.fillWidth: true
                text: "Simpan batas"
                busy: root.limit.saving
                onClicked: root.limit.save()
            }
        }
    }
}
