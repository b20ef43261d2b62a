import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// The outcome of comparing a PDF file with the verified letter, with the file's hash.
Rectangle {
    id: root

    required property var check
    readonly property color tone: LettersUi.tone(root.check.tone ?? "bad")

    objectName: "verifyCheckCard"
    implicitHeight: column.implicitHeight + 2 * Theme.spaceL
    radius: Theme.spaceLXl
    color: VeltoColors.tint(root.tone, 0.1)
    border.width: 1
    border.color: VeltoColors.tint(root.tone, 0.4)

    ColumnLayout {
        id: column

        x: Theme.spaceL
        y: Theme.spaceL
        width: parent.width - 2 * Theme.spaceL
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceSM

            KitIcon {
                glyph: root.check.icon ?? ""
                size: Theme.spaceXxlXxxl
                tone: root.tone
            }
            Label {
                objectName: "checkOutcome"
                Layout.fillWidth: true
                text: root.check.text ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.titleMediumBold
                color: root.tone
            }
        }
        Label {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spaceXsS
            visible: text.length > 0
            text: root.check.message ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.text
        }
        Label {
            id: hashLine

            objectName: "checkHash"
            Layout.fillWidth: true
            Layout.topMargin: Theme.spaceS
            text: root.check.hashLine ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.WrapAnywhere
            font: Theme.tabular(Theme.caption)
            color: VeltoColors.muted

            function copyHash() {
                LettersUi.copyText(root.check.hash ?? "");
                VeltoOneAppState.showToast("SHA-256 disalin");
            }

            TapHandler {
                acceptedButtons: Qt.LeftButton // qmllint disable
                onLongPressed: hashLine.copyHash()
            }
            // At a desk a right click copies it, as it does the copyable rows.
            TapHandler {
                acceptedButtons: Qt.RightButton // qmllint disable
                onTapped: hashLine.copyHash()
            }
        }
    }
}
