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
    required property AiBlockGroups groups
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
    required property int topGap
    required property AiScreenState screen

    // A question is at most 82 % of the window wide, within 220..640, and leaves 40 free on the
    // left; an answer is at most 720 wide beside the avatar.
    readonly property real questionWidth: Math.min(Math.max(220, Math.min(640, (root.Window.width > 0 ? root.Window.width : root.width) * 0.82)), root.width - 40)

    // The entrance: shown for the first time, a message slides into place from its own side and
    // from 8 px below while it fades in; shown before, or with motion reduced, it stands at rest.
    property real appear: 1

    // The last message keeps a margin above the composer.
    readonly property bool last: root.ListView.view ? root.index === root.ListView.view.count - 1 : true

    implicitHeight: root.topGap + body.implicitHeight + (root.last ? Theme.spaceM : 0)
    opacity: root.appear
    transform: Translate {
        x: (root.mine ? Theme.motionEntranceOffset : -Theme.motionEntranceOffset) * (1 - root.appear)
        y: 8 * (1 - root.appear)
    }
    Component.onCompleted: {
        if (root.screen.messages.firstShow(root.index) && Theme.motionNormal > 0) {
            root.appear = 0;
            entrance.start();
        }
    }

    NumberAnimation {
        id: entrance

        target: root
        property: "appear"
        to: 1
        duration: Theme.motionNormal
        easing.type: Easing.OutCubic
    }

    // Only the side a message needs is made, and of an answer only the parts it has: a long
    // thread builds many rows at once.
    Loader {
        id: body

        y: root.topGap
        width: root.width
        sourceComponent: root.mine ? questionPart : answerPart
    }
    Component {
        id: questionPart

        Item {
            implicitHeight: question.implicitHeight

            Rectangle {
                id: question

                objectName: "aiQuestion"
                anchors.right: parent.right
                width: Math.min(root.questionWidth, Math.max(questionText.implicitWidth, questionChips.item ? questionChips.item.naturalWidth : 0) + Theme.spaceL * 2)
                implicitHeight: questionColumn.implicitHeight + Theme.spaceM * 2
                color: Theme.transparent

                AiBubbleShape {
                    anchors.fill: parent
                    fill: Theme.aiUserBubble
                    radius: Theme.radiusPanel
                    tightRadius: Theme.radiusTag
                    tightTopLeft: false
                }

                // A long press copies the question; at a desk, so does the right button's menu.
                TapHandler {
                    onLongPressed: root.screen.copy(root.text, "Pesan disalin.")
                }
                TapHandler {
                    acceptedButtons: Qt.RightButton
                    onTapped: eventPoint => {
                        const at = question.mapToItem(null, eventPoint.position.x, eventPoint.position.y);
                        questionMenu.popupAt(at.x, at.y);
                    }
                }
                KitMenu {
                    id: questionMenu

                    objectName: "aiQuestionMenu"
                    entries: [{
                            "action": "copy",
                            "glyph": "content_copy",
                            "label": "Salin pesan"
                        }]
                    onFinished: value => {
                        if (value === "copy")
                            root.screen.copy(root.text, "Pesan disalin.");
                    }
                }
                Column {
                    id: questionColumn

                    x: Theme.spaceL
                    y: Theme.spaceM
                    width: parent.width - Theme.spaceL * 2
                    spacing: Theme.spaceS
                    Text {
                        id: questionText

                        width: Math.min(implicitWidth, root.questionWidth - Theme.spaceL * 2)
                        text: root.text
                        Accessible.role: Accessible.StaticText
                        Accessible.name: "Anda: " + root.text
                        wrapMode: Text.Wrap
                        color: Theme.chatInkOnAccent
                        font: Theme.bodyMedium
                        textFormat: Text.PlainText
                    }
                    Loader {
                        id: questionChips

                        active: root.sources.length > 0
                        visible: active
                        width: parent.width
                        sourceComponent: AiSourceChips {
                            sources: root.sources
                            onDark: true
                            onOpen: source => root.screen.openSource(source)
                        }
                    }
                }
            }
        }
    }
    Component {
        id: answerPart

        RowLayout {
            spacing: Theme.spaceM

            AiAvatar {
                Layout.alignment: Qt.AlignTop
            }
            Item {
                id: answerBubble

                objectName: "aiAnswer"
                Layout.fillWidth: true
                Layout.maximumWidth: 720
                Layout.alignment: Qt.AlignTop
                implicitHeight: answerColumn.implicitHeight + Theme.spaceM * 2

                AiBubbleShape {
                    anchors.fill: parent
                    fill: VeltoColors.surface
                    line: root.errorText !== "" ? Qt.alpha(VeltoColors.bad, 0.4) : VeltoColors.lineSoft
                    lineWidth: Theme.sizeHairline
                    radius: Theme.radiusPanel
                    tightRadius: Theme.radiusTag
                }
                ColumnLayout {
                    id: answerColumn

                    x: Theme.spaceM
                    y: Theme.spaceM
                    width: parent.width - Theme.spaceM * 2
                    spacing: Theme.spaceS

                    Loader {
                        Layout.fillWidth: true
                        active: root.steps.length > 0
                        visible: active
                        sourceComponent: AiStepTimeline {
                            steps: root.steps
                            summary: root.stepSummary
                        }
                    }
                    Loader {
                        active: root.streaming && root.text === "" && root.steps.length === 0
                        visible: active
                        sourceComponent: ThinkingDots {}
                    }
                    AiMarkdown {
                        id: markdown

                        Layout.fillWidth: true
                        // The part of the list on screen, in the text's coordinates: the text
                        // makes only the groups of blocks near it.
                        readonly property Item view: root.ListView.view
                        inList: true
                        viewTop: markdown.view ? markdown.view.contentY - root.y - answerBubble.y - answerColumn.y - markdown.y : -Infinity
                        viewBottom: markdown.view ? markdown.viewTop + markdown.view.height : Infinity
                        groups: root.groups
                        // A group above the screen made or laid out again moves the list by as
                        // much; a list that follows the answer's end keeps to it anyway.
                        onShiftedAbove: delta => {
                            if (markdown.view && !markdown.view.followEnd)
                                markdown.view.contentY += delta;
                        }
                        streaming: root.streaming && root.text !== ""
                        onLinkActivated: link => root.screen.openLink(link)
                        onCopyCode: code => root.screen.copy(code, "Kode disalin.")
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
                    Loader {
                        Layout.fillWidth: true
                        active: root.sources.length > 0
                        visible: active
                        sourceComponent: AiSourceChips {
                            sources: root.sources
                            onDark: false
                            onOpen: source => root.screen.openSource(source)
                        }
                    }
                    Loader {
                        Layout.fillWidth: true
                        active: root.errorText !== ""
                        visible: active
                        sourceComponent: Rectangle {
                            implicitHeight: errorLine.implicitHeight + Theme.spaceM * 2
                            radius: Theme.radiusNote
                            color: VeltoColors.badSoft
                            KitIcon {
                                id: errorIcon

                                x: Theme.spaceM
                                y: Theme.spaceM
                                glyph: "error_outline"
                                size: Theme.sizeIconSmall
                                tone: VeltoColors.bad
                            }
                            Text {
                                id: errorLine

                                x: errorIcon.x + errorIcon.width + Theme.spaceS
                                y: Theme.spaceM
                                width: parent.width - x - Theme.spaceM
                                text: root.errorText
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: VeltoColors.bad
                                font: Theme.bodySmall
                                Accessible.role: Accessible.AlertMessage
                                Accessible.name: text
                            }
                        }
                    }
                    Loader {
                        active: root.errorText !== "" && root.retryText !== ""
                        visible: active
                        sourceComponent: TextLinkButton {
                            objectName: "aiRetry"
                            text: "Coba lagi"
                            glyph: "refresh"
                            onClicked: root.screen.ask(root.retryText)
                        }
                    }
                    Loader {
                        active: root.stopped
                        visible: active
                        sourceComponent: RowLayout {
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
                    }
                    // The footer of a finished answer: its depth and credits, and the copy of the
                    // whole answer.
                    Loader {
                        Layout.fillWidth: true
                        active: !root.streaming && root.text !== ""
                        visible: active
                        sourceComponent: RowLayout {
                            spacing: Theme.spaceXs

                            Text {
                                objectName: "aiAnswerMeta"
                                Layout.fillWidth: true
                                visible: root.meta !== ""
                                text: root.meta
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: VeltoColors.faint
                                font: Theme.captionRegular
                            }
                            Item {
                                Layout.fillWidth: true
                                visible: root.meta === ""
                            }
                            IconToolButton {
                                objectName: "aiCopyAnswer"
                                glyph: "content_copy"
                                iconSize: 16
                                tone: VeltoColors.muted
                                tooltip: "Salin jawaban"
                                onClicked: root.screen.copy(root.text, "Jawaban disalin.")
                            }
                        }
                    }
                }
            }
        }
    }
}
