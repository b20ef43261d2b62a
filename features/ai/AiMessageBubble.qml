pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Ai
import Velto.Core
import Velto.Widgets

// qmllint disable

// One message of the AI conversation: the user's question on the right in the dark bubble
// with the documents it mentions, or the AI's answer on the left with its steps, text, sources,
// files, approvals and error.
Item {
    id: root

    required property int index
    required property bool mine
    required property string text
    required property var blocks
    required property bool streaming
    required property bool stopped
    required property string errorText
    required property var steps
    required property var stepSummary
    required property var sources
    required property var files
    required property var approvals
    required property var jobIds
    required property var compositions
    required property string retryText
    required property string meta
    required property AiScreenState screen

    implicitHeight: (root.mine ? question.implicitHeight : answer.implicitHeight) + Theme.spaceM

    Rectangle {
        id: question

        visible: root.mine
        anchors.right: parent.right
        width: Math.min(parent.width * 0.8, questionColumn.implicitWidth + Theme.spaceL * 2)
        implicitHeight: questionColumn.implicitHeight + Theme.spaceM * 2
        radius: Theme.radiusCard
        color: Theme.aiUserBubble

        Column {
            id: questionColumn

            x: Theme.spaceL
            y: Theme.spaceM
            width: parent.width - Theme.spaceL * 2
            spacing: Theme.spaceS
            Text {
                width: Math.min(implicitWidth, root.width * 0.8 - Theme.spaceL * 2)
                text: root.text
                wrapMode: Text.Wrap
                color: Theme.chatInkOnAccent
                font: Theme.bodyMedium
                textFormat: Text.PlainText
            }
            AiSourceChips {
                visible: root.sources.length > 0
                width: parent.width
                sources: root.sources
                onDark: true
                onOpen: source => root.screen.openSource(source)
            }
        }
    }
    RowLayout {
        id: answer

        visible: !root.mine
        width: parent.width
        spacing: Theme.spaceM

        AiAvatar {
            Layout.alignment: Qt.AlignTop
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            AiStepTimeline {
                Layout.fillWidth: true
                visible: root.steps.length > 0
                steps: root.steps
                summary: root.stepSummary
            }
            ThinkingDots {
                visible: root.streaming && root.text === "" && root.steps.length === 0
            }
            AiMarkdown {
                Layout.fillWidth: true
                blocks: root.blocks
                streaming: root.streaming && root.text !== ""
                onLinkActivated: link => root.screen.openLink(link)
                onCopyCode: code => root.screen.copy(code, "Kode disalin.")
            }
            RowLayout {
                visible: root.stopped
                spacing: Theme.spaceXs

                KitIcon {
                    glyph: "stop_circle"
                    size: 16
                    tone: VeltoColors.muted
                }
                Text {
                    text: "Dihentikan"
                    color: VeltoColors.muted
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    font.italic: true
                    font.pixelSize: Theme.bodySmall.pixelSize
                    font.family: Theme.bodySmall.family
                }
            }
            Repeater {
                model: root.compositions
                delegate: AiCompositionCard {
                    required property var modelData

                    Layout.fillWidth: true
                    composition: modelData
                    onSend: text => root.screen.ask(text)
                    onToast: (text, bad) => root.screen.toast(text, bad)
                }
            }
            Repeater {
                model: root.approvals
                delegate: AiApprovalCard {
                    required property var modelData

                    Layout.fillWidth: true
                    approval: modelData
                    onDecide: decision => root.screen.decide(root.index, modelData.id, decision)
                }
            }
            Repeater {
                model: root.jobIds
                delegate: AiJobCard {
                    required property var modelData

                    objectName: "aiJobCard"
                    Layout.fillWidth: true
                    jobId: modelData
                    onFinished: root.screen.jobFinished()
                    onOpenDetail: root.screen.openJob(modelData)
                }
            }
            Repeater {
                model: root.files
                delegate: AiFileCard {
                    required property var modelData

                    Layout.fillWidth: true
                    file: modelData
                    onOpen: root.screen.openFile(modelData)
                    onOpenWith: root.screen.openFileWith(modelData)
                    onEdit: root.screen.editFile(modelData)
                    onShare: root.screen.shareFile(modelData)
                }
            }
            AiSourceChips {
                Layout.fillWidth: true
                visible: root.sources.length > 0
                sources: root.sources
                onDark: false
                onOpen: source => root.screen.openSource(source)
            }
            Rectangle {
                Layout.fillWidth: true
                visible: root.errorText !== ""
                implicitHeight: errorLine.implicitHeight + Theme.spaceM * 2
                radius: Theme.radiusNote
                color: VeltoColors.badSoft
                Text {
                    id: errorLine

                    x: Theme.spaceM
                    y: Theme.spaceM
                    width: parent.width - Theme.spaceM * 2
                    text: root.errorText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.bad
                    font: Theme.bodySmall
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: text
                }
            }
            TextLinkButton {
                objectName: "aiRetry"
                visible: root.errorText !== "" && root.retryText !== ""
                text: "Coba lagi"
                glyph: "refresh"
                onClicked: root.screen.ask(root.retryText)
            }
            Text {
                visible: root.meta !== "" && !root.streaming
                text: root.meta
                textFormat: Text.PlainText
                color: VeltoColors.faint
                font: Theme.captionRegular
            }
        }
    }
}
