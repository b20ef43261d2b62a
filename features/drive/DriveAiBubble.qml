import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// One bubble of the storage AI's conversation: the user's question on the right, or the AI's
// answer (or failure) on the left with its source files.
Item {
    id: root

    required property var modelData

    signal copy(string text)
    signal openSource(var file)

    implicitHeight: root.modelData.mine ? question.implicitHeight + Theme.spaceS : answer.implicitHeight + Theme.spaceM

    Rectangle {
        id: question

        visible: root.modelData.mine
        anchors.right: parent.right
        anchors.rightMargin: Theme.spaceL
        width: Math.min(questionText.implicitWidth + 2 * Theme.spaceM, root.width - 48 - Theme.spaceL)
        implicitHeight: questionText.implicitHeight + 2 * Theme.spaceS
        radius: Theme.radiusCard
        color: Theme.aiUserBubble

        TextEdit {
            id: questionText

            x: Theme.spaceM
            y: Theme.spaceS
            width: parent.width - 2 * Theme.spaceM
            text: root.modelData.mine ? root.modelData.text : ""
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            font: Theme.bodyMedium
            color: Theme.cropInk
        }
    }
    ColumnLayout {
        id: answer

        visible: !root.modelData.mine
        x: Theme.spaceL
        width: Math.min(root.width - 2 * Theme.spaceL, 760)
        spacing: Theme.spaceXs

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            KitIcon {
                glyph: "auto_awesome"
                size: 14
                tone: VeltoColors.accentAi
            }
            Label {
                Layout.fillWidth: true
                text: "Velto AI"
                textFormat: Text.PlainText
                font: Theme.caption
                color: VeltoColors.accentAi
            }
            RoundIconButton {
                visible: !root.modelData.error
                glyph: "content_copy"
                tooltip: "Salin jawaban"
                fill: Theme.transparent
                onClicked: root.copy(root.modelData.text)
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: body.implicitHeight + 2 * Theme.spaceM
            radius: Theme.radiusCard
            color: root.modelData.error ? VeltoColors.badSoft : VeltoColors.surface
            border.width: VeltoColors.isDark ? 1 : 0
            border.color: VeltoColors.line

            RowLayout {
                id: body

                x: Theme.spaceM
                y: Theme.spaceM
                width: parent.width - 2 * Theme.spaceM
                spacing: Theme.spaceS

                KitIcon {
                    visible: root.modelData.error
                    Layout.alignment: Qt.AlignTop
                    glyph: "error_outline"
                    tone: VeltoColors.bad
                }
                Label {
                    visible: root.modelData.error
                    Layout.fillWidth: true
                    text: root.modelData.error ? root.modelData.text : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodyMedium
                    color: VeltoColors.text
                }
                DriveAiMarkdown {
                    objectName: root.modelData.mine ? "" : "driveAiAnswer"
                    visible: !root.modelData.error
                    Layout.fillWidth: true
                    source: root.modelData.error ? "" : root.modelData.text
                }
            }
        }
        Label {
            visible: root.modelData.sources.length > 0
            topPadding: Theme.spaceXs
            text: "SUMBER"
            textFormat: Text.PlainText
            font: Theme.labelSmall
            color: VeltoColors.muted
        }
        ListView {
            visible: root.modelData.sources.length > 0
            Layout.fillWidth: true
            Layout.preferredHeight: visible ? 64 : 0
            orientation: ListView.Horizontal
            spacing: Theme.spaceS
            clip: true
            model: root.modelData.sources
            boundsBehavior: Flickable.StopAtBounds

            delegate: AbstractButton {
                id: source

                required property var modelData

                objectName: "driveAiSource_" + source.modelData.name
                width: 210
                height: 64
                Accessible.name: source.modelData.name
                onClicked: root.openSource(source.modelData.file)

                background: Rectangle {
                    radius: Theme.radiusNote
                    color: source.hovered ? Theme.hover : VeltoColors.surface
                    border.width: source.visualFocus ? Theme.sizeFocusRing : 1
                    border.color: source.visualFocus ? Theme.focusRing : VeltoColors.line
                }
                contentItem: RowLayout {
                    spacing: Theme.spaceS

                    DriveThumb {
                        Layout.leftMargin: Theme.spaceS
                        side: 36
                        glyph: source.modelData.glyph
                        tone: source.modelData.tone
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.rightMargin: Theme.spaceS
                        spacing: 0

                        Label {
                            Layout.fillWidth: true
                            text: source.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.caption
                            color: VeltoColors.text
                        }
                        Label {
                            Layout.fillWidth: true
                            text: source.modelData.line
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.helper
                            color: VeltoColors.muted
                        }
                    }
                }
            }
        }
    }
}
