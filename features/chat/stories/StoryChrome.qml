import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps handed over
// from C++.
// qmllint disable

// The story's chrome: the progress segments, the header with author, time and buttons, the
// short message and, as its default content, the footer.
Item {
    id: root

    required property StoryViewerState viewer
    default property alias footer: footerSlot.data

    // The own story's delete button was pressed.
    signal deleteAsked

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 8
        spacing: Theme.spaceS

        Row {
            id: segments

            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8

            Repeater {
                model: root.viewer.storyCount

                Item {
                    id: segment

                    required property int index

                    width: segments.width / Math.max(1, root.viewer.storyCount)
                    height: 2.6

                    Rectangle {
                        x: 1.8
                        width: parent.width - 3.6
                        height: parent.height
                        radius: 2
                        color: Qt.rgba(1, 1, 1, 0.32)

                        Rectangle {
                            height: parent.height
                            radius: 2
                            color: "white"
                            width: parent.width * (segment.index < root.viewer.storyIndex ? 1 : segment.index === root.viewer.storyIndex ? root.viewer.progress : 0)
                        }
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXs
            Layout.rightMargin: Theme.spaceXs
            spacing: Theme.spaceS

            StoryGlassButton {
                glyph: Theme.iconBack
                label: "Kembali"
                onClicked: root.viewer.close("")
            }
            ChatAvatar {
                id: author

                size: 38
                source: root.viewer.story.avatarUrl ?? ""
                name: root.viewer.story.name ?? ""
                viewable: root.viewer.story.hasPhoto ?? false

                // The author's photo over the story holds it like a sheet.
                Connections {
                    target: author.viewer
                    ignoreUnknownSignals: true

                    function onOpenedChanged() {
                        root.viewer.sheetOpen = author.viewer.opened;
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    objectName: "storyTitle"
                    Layout.fillWidth: true
                    text: root.viewer.story.title ?? ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: "white"
                    font: Theme.titleMediumBold
                }
                Label {
                    Layout.fillWidth: true
                    text: UiKit.relativeTime(root.viewer.story.createdAt ?? "") + ((root.viewer.story.position ?? "").length > 0 ? " · " + root.viewer.story.position : "")
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Qt.rgba(1, 1, 1, 0.8)
                    font: Theme.bodySmall
                }
            }
            StoryGlassButton {
                visible: root.viewer.isVideo
                glyph: root.viewer.muted ? "volume_off" : "volume_up"
                label: root.viewer.muted ? "Nyalakan suara" : "Bisukan"
                onClicked: root.viewer.toggleMute()
            }
            KitIcon {
                objectName: "storyPauseMark"
                visible: root.viewer.pauseMark
                glyph: "pause"
                tone: "white"
            }
            StoryGlassButton {
                visible: root.viewer.mine
                glyph: "delete"
                label: "Hapus story"
                onClicked: root.deleteAsked()
            }
            StoryGlassButton {
                glyph: Theme.iconClose
                label: "Tutup"
                onClicked: root.viewer.close("")
            }
        }
        Item {
            Layout.fillHeight: true
        }
        Rectangle {
            objectName: "storyFlash"
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 10 - Theme.spaceS
            visible: root.viewer.flashText.length > 0
            implicitWidth: flash.implicitWidth + 28
            implicitHeight: flash.implicitHeight + 14
            radius: 20
            color: Qt.rgba(0, 0, 0, 0.6)

            Label {
                id: flash

                anchors.centerIn: parent
                text: root.viewer.flashText
                textFormat: Text.PlainText
                color: "white"
                font: Theme.labelLarge
            }
        }
        Item {
            id: footerSlot

            Layout.fillWidth: true
            implicitHeight: footerSlot.children.length > 0 ? footerSlot.children[0].implicitHeight + 24 : 0
        }
    }
}
