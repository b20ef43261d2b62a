pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// The stories page ("/chat/stories"): the own stories and the people with stories, per person,
// those with something unseen first; a row opens the viewer, the two buttons the composer.
Rectangle {
    id: root

    // The router's description of this page (it takes no arguments).
    property var route: ({})

    objectName: "storiesScreen"
    color: VeltoColors.paper

    StatusStripState {
        id: stories

        objectName: "storiesState"
    }
    Component.onCompleted: stories.reload()

    StoryLauncher {
        id: launcher

        strip: stories
        onVisited: stories.reload()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 60
            color: VeltoColors.surface

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.spaceXs
                anchors.rightMargin: Theme.spaceL

                ToolButton {
                    font.family: Theme.iconFamily
                    text: Theme.iconBack
                    ToolTip.visible: hovered
                    ToolTip.text: "Kembali"
                    Accessible.name: "Kembali"
                    onClicked: stories.close()
                }
                Label {
                    objectName: "storiesTitle"
                    Layout.fillWidth: true
                    text: "Status"
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                    font.pointSize: Theme.appBarTitle.pointSize
                    font.weight: Font.Bold
                    Accessible.role: Accessible.Heading
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: VeltoColors.lineSoft
            }
        }
        SkeletonList {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !stories.loaded && stories.errorText.length === 0
            rowCount: 6
        }
        ErrorState {
            objectName: "storiesError"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !stories.loaded && stories.errorText.length > 0
            error: stories.errorText
            defaultTitle: "Gagal memuat"
            canRetry: true
            onRetry: stories.reload()
        }
        ListView {
            objectName: "storiesList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: stories.loaded
            clip: true
            model: stories.bubbles
            delegate: ItemDelegate {
                id: row

                required property var modelData
                required property int index

                objectName: "story-" + (row.modelData.mine ? "me" : row.modelData.userId)
                width: ListView.view.width
                height: 72
                Accessible.name: row.modelData.mine ? "Status saya" : row.modelData.name
                onClicked: {
                    if (row.modelData.mine && row.modelData.count === 0)
                        launcher.createStory(false);
                    else
                        launcher.openViewer(row.index);
                }

                contentItem: RowLayout {
                    spacing: Theme.spaceM

                    Item {
                        Layout.preferredWidth: 56
                        Layout.preferredHeight: 56

                        StoryRing {
                            anchors.fill: parent
                            seen: row.modelData.seen
                            accent: VeltoColors.kraft
                        }
                        ChatAvatar {
                            anchors.centerIn: parent
                            size: 46
                            source: row.modelData.avatarUrl
                            name: row.modelData.name
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceXxs

                        Label {
                            Layout.fillWidth: true
                            text: row.modelData.mine ? "Status saya" : row.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: VeltoColors.text
                            font: row.modelData.unseen ? Theme.titleMediumBold : Theme.listTitle
                        }
                        Label {
                            Layout.fillWidth: true
                            visible: row.modelData.count > 0
                            text: row.modelData.count + " story · " + UiKit.relativeTime(row.modelData.latestAt)
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: VeltoColors.muted
                            font: Theme.helper
                        }
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: Theme.spaceL
            spacing: Theme.spaceM
            visible: stories.loaded

            Label {
                objectName: "storiesLimit"
                Layout.fillWidth: true
                visible: stories.atLimit
                text: "Maksimal 15 story aktif."
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                color: VeltoColors.muted
                font: Theme.bodyMedium
            }
            AccentButton {
                Layout.fillWidth: true
                visible: !stories.atLimit
                text: "Status teks"
                glyph: "text_fields"
                onClicked: launcher.createStory(true)
            }
            AccentButton {
                Layout.fillWidth: true
                visible: !stories.atLimit
                text: "Foto / video"
                glyph: "photo_camera"
                onClicked: launcher.createStory(false)
            }
        }
    }
}
