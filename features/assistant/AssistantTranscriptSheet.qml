import QtQuick
import Velto.Core
import Velto.Widgets

// qmllint disable

// Every line of the desk's conversation with the files and approvals of its answers.
VeltoSheet {
    id: root

    property var lines: []

    signal decide(int line, int approval, string decision)

    objectName: "assistantTranscript"
    title: "Percakapan · " + root.lines.length + " pesan"

    EmptyState {
        width: parent.width
        visible: root.lines.length === 0
        glyph: "forum"
        title: "Belum ada percakapan"
        message: "Ketik atau ucapkan keperluan Anda di meja resepsionis — semua jawaban tercatat di sini."
    }
    Repeater {
        model: root.lines

        delegate: Item {
            id: entry

            required property var modelData
            required property int index

            width: parent ? parent.width : 0
            implicitHeight: bubble.implicitHeight + Theme.spaceS

            Rectangle {
                id: bubble

                x: entry.modelData.mine ? entry.width - width - Theme.spaceXl : Theme.spaceXl
                width: entry.modelData.mine ? Math.min(320, mineText.implicitWidth + 2 * Theme.spaceM) : entry.width - 2 * Theme.spaceXl
                implicitHeight: (entry.modelData.mine ? mineText.implicitHeight : other.implicitHeight) + 2 * Theme.spaceS
                radius: 18
                color: entry.modelData.mine ? VeltoColors.ink : Theme.transparent

                Text {
                    id: mineText

                    visible: entry.modelData.mine
                    x: Theme.spaceM
                    y: Theme.spaceS
                    width: Math.min(320 - 2 * Theme.spaceM, implicitWidth)
                    text: entry.modelData.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodyMedium
                    color: VeltoColors.paper
                    Accessible.name: "Anda"
                }
                Column {
                    id: other

                    visible: !entry.modelData.mine
                    width: bubble.width
                    y: Theme.spaceS
                    spacing: Theme.spaceXs

                    Text {
                        text: entry.modelData.name
                        textFormat: Text.PlainText
                        font: Theme.caption
                        color: entry.modelData.accent
                    }
                    TextEdit {
                        width: parent.width
                        visible: entry.modelData.text.length > 0
                        readOnly: true
                        selectByMouse: true
                        text: entry.modelData.text
                        textFormat: TextEdit.PlainText
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        wrapMode: TextEdit.Wrap
                        font: Theme.bodyMedium
                        color: VeltoColors.text
                    }
                    Text {
                        visible: entry.modelData.text.length === 0 && entry.modelData.streaming
                        text: "Velto AI sedang berpikir…"
                        font: Theme.bodySmall
                        color: VeltoColors.ink3
                    }
                    Text {
                        visible: entry.modelData.error.length > 0
                        width: parent.width
                        text: entry.modelData.error
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.errorText
                        color: VeltoColors.bad
                    }
                    Repeater {
                        model: entry.modelData.files

                        delegate: Row {
                            id: fileRow

                            required property var modelData

                            spacing: Theme.spaceXs

                            KitIcon {
                                glyph: fileRow.modelData.icon
                                tone: VeltoColors.ink3
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: fileRow.modelData.name + " · " + fileRow.modelData.meta
                                textFormat: Text.PlainText
                                font: Theme.bodySmall
                                color: VeltoColors.text
                            }
                        }
                    }
                    Repeater {
                        model: entry.modelData.approvals

                        delegate: Row {
                            id: approvalRow

                            required property var modelData
                            required property int index

                            spacing: Theme.spaceS

                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: approvalRow.modelData.title + " · " + approvalRow.modelData.statusText
                                textFormat: Text.PlainText
                                font: Theme.bodySmall
                                color: VeltoColors.text
                            }
                            KitButton {
                                visible: approvalRow.modelData.actionable
                                text: "Setujui"
                                onClicked: root.decide(entry.index, approvalRow.index, "approve")
                            }
                            KitButton {
                                visible: approvalRow.modelData.actionable
                                text: "Tolak"
                                onClicked: root.decide(entry.index, approvalRow.index, "reject")
                            }
                        }
                    }
                }
            }
        }
    }
}
