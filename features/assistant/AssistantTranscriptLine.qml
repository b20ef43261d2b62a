import QtQuick
import QtQuick.Layouts
import Velto.Ai
import Velto.Core
import Velto.Widgets

// qmllint disable

// One line of the transcript: the user's words in a dark bubble at the right, or a character's
// answer beside its initial, as formatted text with its files and approvals.
Item {
    id: entry

    required property var lines
    required property int index
    readonly property var modelData: entry.lines[entry.index] || ({
            "mine": false,
            "text": "",
            "blocks": [],
            "streaming": false,
            "files": [],
            "approvals": [],
            "error": ""
        })

    signal decide(int approval, string decision)
    signal openFile(var file, bool share)
    signal openLink(string link)

    implicitHeight: (entry.modelData.mine ? mineBubble.height : other.implicitHeight) + Theme.spaceS

    Rectangle {
        id: mineBubble

        visible: entry.modelData.mine
        x: entry.width - width - Theme.spaceXl
        width: Math.min(320, mineText.implicitWidth + 2 * Theme.spaceM)
        height: mineText.implicitHeight + 2 * Theme.spaceS
        radius: 18
        color: VeltoColors.ink

        // The corner by the speaker stays nearly square, as a speech bubble's tail.
        Rectangle {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            width: parent.radius
            height: parent.radius
            radius: 6
            color: parent.color
        }
        TextEdit {
            id: mineText

            x: Theme.spaceM
            y: Theme.spaceS
            width: Math.min(320 - 2 * Theme.spaceM, implicitWidth)
            readOnly: true
            selectByMouse: true
            text: entry.modelData.text
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            font: Theme.bodyMedium
            color: VeltoColors.paper
            Accessible.role: Accessible.StaticText
            Accessible.name: "Anda"
        }
    }
    RowLayout {
        id: other

        visible: !entry.modelData.mine
        x: Theme.spaceXl
        width: entry.width - 2 * Theme.spaceXl
        spacing: Theme.spaceS

        Rectangle {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 28
            Layout.preferredHeight: 28
            radius: 14
            color: entry.modelData.accent
            Accessible.ignored: true

            Text {
                anchors.centerIn: parent
                text: entry.modelData.initial
                textFormat: Text.PlainText
                font: Theme.caption
                color: entry.modelData.onAccent
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            Text {
                text: entry.modelData.name
                textFormat: Text.PlainText
                font.family: Theme.caption.family
                font.pixelSize: Theme.caption.pixelSize
                font.weight: Font.ExtraBold
                color: entry.modelData.ink
            }
            AiMarkdown {
                objectName: "assistantTranscriptText"
                Layout.fillWidth: true
                visible: entry.modelData.text.length > 0
                blocks: entry.modelData.blocks
                streaming: entry.modelData.streaming
                // Read out as the words of the answer, not block by block in markup.
                Accessible.role: Accessible.StaticText
                Accessible.name: entry.modelData.text
                onLinkActivated: link => entry.openLink(link)
            }
            ThinkingDots {
                visible: entry.modelData.text.length === 0 && entry.modelData.streaming
            }
            ErrorNote {
                Layout.fillWidth: true
                visible: entry.modelData.error.length > 0
                error: entry.modelData.error
            }
            Repeater {
                model: entry.modelData.files.length

                delegate: AiFileCard {
                    required property int index
                    readonly property var modelData: entry.modelData.files[index] || ({})

                    Layout.fillWidth: true
                    file: modelData
                    onOpen: entry.openFile(modelData, false)
                    onOpenWith: entry.openFile(modelData, false)
                    onEdit: entry.openFile(modelData, false)
                    onShare: entry.openFile(modelData, true)
                }
            }
            Repeater {
                model: entry.modelData.approvals.length

                delegate: AiApprovalCard {
                    required property int index
                    readonly property var modelData: entry.modelData.approvals[index] || ({})

                    Layout.fillWidth: true
                    approval: modelData
                    onDecide: decision => entry.decide(index, decision)
                }
            }
        }
    }
}
