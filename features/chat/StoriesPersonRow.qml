import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps handed over
// from C++.
// qmllint disable

// One person on the stories page: the ring of their stories, how many and how recent, and a
// small preview of the newest one.
KitItemDelegate {
    id: root

    // A bubble of StatusStripState.
    required property var bubble
    readonly property var preview: root.bubble.preview ?? ({})

    // The row was tapped.
    signal open

    objectName: "story-" + (root.bubble.userId ?? "")
    implicitHeight: 72
    leftPadding: Theme.spaceL
    rightPadding: Theme.spaceL
    Accessible.name: root.bubble.name ?? ""
    onClicked: root.open()

    contentItem: RowLayout {
        spacing: Theme.spaceM

        Item {
            Layout.preferredWidth: 52
            Layout.preferredHeight: 52

            StoryRing {
                anchors.fill: parent
                seen: root.bubble.seen ?? []
            }
            ChatAvatar {
                anchors.centerIn: parent
                size: 44
                source: root.bubble.avatarUrl ?? ""
                name: root.bubble.name ?? ""
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            Label {
                Layout.fillWidth: true
                text: root.bubble.name ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: VeltoColors.text
                font: (root.bubble.unseen ?? false) ? Theme.titleMediumBold : Theme.listTitle
            }
            Label {
                Layout.fillWidth: true
                text: (root.bubble.count ?? 0) + " status · " + UiKit.relativeTime(root.bubble.latestAt ?? "")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: VeltoColors.muted
                font: Theme.helper
            }
        }
        // The newest story in small: its picture, or its background with a play mark or text.
        Item {
            Layout.preferredWidth: 40
            Layout.preferredHeight: 52
            Accessible.ignored: true

            // A clip on a rounded rectangle clips square: where shaders run the picture is masked
            // by this shape; drawn in software, only the backdrop is round.
            Rectangle {
                id: previewShape

                anchors.fill: parent
                radius: 8
                visible: false
            }
            Rectangle {
                id: previewBox

                anchors.fill: parent
                radius: 8
                clip: true
                color: VeltoColors.ink
                layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
                layer.effect: OpacityMask {
                    maskSource: previewShape
                }

                StoryBackdrop {
                    anchors.fill: parent
                    visible: root.preview.kind !== "image"
                    background: root.preview.background ?? ""
                    radius: 8
                }
                Image {
                    anchors.fill: parent
                    visible: root.preview.kind === "image" && status === Image.Ready
                    source: root.preview.kind === "image" ? AuthImage.source(root.preview.imageUrl) : ""
                    sourceSize.width: 80
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                }
                KitIcon {
                    anchors.centerIn: parent
                    visible: root.preview.kind === "video"
                    glyph: "play_arrow"
                    size: 22
                    tone: Theme.textOnDark
                }
                Text {
                    anchors.fill: parent
                    anchors.margins: 4
                    visible: root.preview.kind === "text"
                    text: root.preview.body ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: root.preview.color ?? Theme.textOnDark
                    font.family: root.preview.fontFace || Qt.application.font.family
                    font.pointSize: Theme.sans(7.5, Font.Bold, 0).pointSize
                    font.weight: Font.Bold
                }
            }
        }
    }
}
