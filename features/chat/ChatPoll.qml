pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// An in-chat poll: the question, one row per option with its count and bar (shown before voting
// too), the user's own choice, and the total. A tap votes; the new counts arrive with the
// message's next update.
ColumnLayout {
    id: root

    required property string messageId
    required property string question
    required property var poll
    required property ConversationScreenState conv
    required property color ink
    required property bool dark
    // The message text size in pixels: the question takes it, the options one less.
    property int textSize: 15

    readonly property color accent: root.dark ? VeltoColors.kraft : Theme.accent

    spacing: 6

    RowLayout {
        spacing: Theme.spaceXs
        KitIcon {
            glyph: "poll"
            size: 18
            tone: root.dark ? VeltoColors.kraft : Theme.chatMention
        }
        Label {
            objectName: "pollQuestion"
            Layout.fillWidth: true
            Layout.maximumWidth: 230
            text: root.question
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: root.textSize
            font.weight: Font.Bold
            color: root.ink
        }
    }
    Repeater {
        model: root.poll?.options ?? []

        Rectangle {
            id: option

            required property var modelData
            required property int index

            objectName: "pollOption"
            implicitWidth: 230
            implicitHeight: optionColumn.implicitHeight + 12
            radius: 10
            color: Theme.fade(root.ink, 0.06)
            border.width: option.modelData.mine ? 1.4 : 0
            border.color: root.accent
            Accessible.role: Accessible.Button
            Accessible.name: option.modelData.text + ", " + option.modelData.count + " suara"
            Accessible.checkable: true
            Accessible.checked: option.modelData.mine
            Accessible.onPressAction: {
                if (root.poll?.canVote ?? false)
                    root.conv.vote(root.messageId, option.index);
            }

            ColumnLayout {
                id: optionColumn

                anchors.fill: parent
                anchors.margins: 6
                anchors.leftMargin: Theme.spaceS
                anchors.rightMargin: Theme.spaceS
                spacing: 4
                RowLayout {
                    spacing: Theme.spaceXs
                    KitIcon {
                        glyph: option.modelData.mine ? "radio_button_checked" : "radio_button_unchecked"
                        size: 16
                        tone: Theme.fade(root.ink, 0.8)
                    }
                    Label {
                        Layout.fillWidth: true
                        text: option.modelData.text
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: root.textSize - 1
                        color: root.ink
                    }
                    Label {
                        objectName: "pollCount"
                        text: option.modelData.count
                        textFormat: Text.PlainText
                        font: Theme.sans(12, Font.Normal, 0)
                        color: Theme.fade(root.ink, 0.7)
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 4
                    radius: 2
                    color: Theme.fade(root.ink, 0.12)
                    Rectangle {
                        width: parent.width * option.modelData.share
                        height: parent.height
                        radius: 2
                        color: root.accent
                    }
                }
            }
            TapHandler {
                enabled: root.poll?.canVote ?? false
                onTapped: root.conv.vote(root.messageId, option.index)
            }
            HoverHandler {
                enabled: root.poll?.canVote ?? false
                cursorShape: Qt.PointingHandCursor
            }
        }
    }
    Label {
        objectName: "pollTotal"
        text: (root.poll?.total ?? 0) + " suara"
        textFormat: Text.PlainText
        font: Theme.sans(11, Font.Normal, 0)
        color: Theme.fade(root.ink, 0.6)
    }
}
