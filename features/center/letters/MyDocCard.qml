import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// One personal document in the list: waiting for the user (highlighted) or not.
SoftCard {
    id: root

    required property var card
    readonly property color tone: LettersUi.tone(root.card.tone ?? "info")
    readonly property color iconTone: root.card.highlight ? LettersUi.tone("urgent") : VeltoColors.info

    objectName: "myDoc_" + (root.card.id ?? "")
    innerPadding: Theme.spaceL
    tappable: true
    accessibleLabel: root.card.title ?? ""

    RowLayout {
        width: parent.width
        spacing: Theme.spaceM

        Rectangle {
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            radius: Theme.radiusControl
            color: VeltoColors.tint(root.iconTone, 0.12)

            KitIcon {
                anchors.centerIn: parent
                glyph: root.card.highlight ? "draw" : "description"
                tone: root.iconTone
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            Label {
                Layout.fillWidth: true
                text: root.card.title ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Theme.titleMediumBold
                color: VeltoColors.text
            }
            Label {
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.card.meta ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
        }
        Badge2 {
            Layout.leftMargin: Theme.spaceXs
            text: root.card.chip ?? ""
            tone: root.tone
        }
    }
}
