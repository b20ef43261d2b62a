pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// An attendance exception in full: its title and review state, the declared arrival, the early
// leave, the attachment with "Buka", the statement, the system's notes and the review.
Rectangle {
    id: root

    // {title, status, tone, rows: [{label, value, attachment}]}
    required property var card

    readonly property color tone: VeltoColors[root.card.tone]

    signal openAttachment

    implicitHeight: column.implicitHeight + 2 * Theme.spaceM
    radius: Theme.radiusControl
    color: VeltoColors.tint(root.tone, 0.08)
    border.width: Theme.sizeHairline
    border.color: Qt.alpha(root.tone, 0.25)

    ColumnLayout {
        id: column

        x: Theme.spaceM
        y: Theme.spaceM
        width: root.width - 2 * Theme.spaceM
        spacing: Theme.spaceS

        RowLayout {
            Layout.fillWidth: true

            Label {
                objectName: "exceptionTitle"
                Layout.fillWidth: true
                text: root.card.title
                textFormat: Text.PlainText
                font: Theme.sans(14, Font.Bold, 0)
                color: VeltoColors.text
                wrapMode: Text.Wrap
            }
            Badge2 {
                text: root.card.status
                tone: root.tone
            }
        }
        Repeater {
            model: root.card.rows

            delegate: RowLayout {
                id: line

                required property var modelData

                Layout.fillWidth: true
                spacing: Theme.spaceS

                Label {
                    Layout.preferredWidth: 118
                    Layout.alignment: Qt.AlignTop // qmllint disable
                    text: line.modelData.label
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                    wrapMode: Text.Wrap
                }
                Label {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop // qmllint disable
                    text: line.modelData.value
                    textFormat: Text.PlainText
                    font: Theme.bodyMedium
                    color: VeltoColors.text
                    wrapMode: Text.Wrap
                }
                TextLinkButton {
                    objectName: "attachmentOpen"
                    visible: line.modelData.attachment
                    text: "Buka"
                    glyph: Theme.iconOpenExternal
                    onClicked: root.openAttachment()
                }
            }
        }
    }
}
