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

    readonly property var own: stories.bubbles.length > 0 ? stories.bubbles[0] : ({})
    readonly property int ownCount: root.own.count ?? 0
    // The other people, each with its place in the viewer's list (unseen first, as grouped).
    readonly property var others: stories.bubbles.slice(1).map((b, i) => Object.assign({
                "position": i + 1
            }, b))
    readonly property var recent: root.others.filter(b => b.unseen)
    readonly property var seenGroups: root.others.filter(b => !b.unseen)

    // The composer, unless the user already has 15 active stories.
    function compose(text) {
        if (stories.atLimit)
            stories.refuseAtLimit();
        else
            launcher.createStory(text);
    }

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

                KitToolButton {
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
            objectName: "storiesLoading"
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
        Flickable {
            objectName: "storiesList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: stories.loaded
            clip: true
            // The list always scrolls, and ends with room above the floating buttons.
            contentHeight: Math.max(height + 1, list.implicitHeight + 120)
            boundsBehavior: Flickable.DragOverBounds
            onDragEnded: {
                if (contentY < -60)
                    stories.reload();
            }

            ColumnLayout {
                id: list

                width: parent.width
                spacing: 0

                StoriesOwnRow {
                    Layout.fillWidth: true
                    bubble: root.own
                    onOpen: {
                        if (root.ownCount === 0)
                            root.compose(false);
                        else
                            launcher.openViewer(0);
                    }
                    onAdd: root.compose(false)
                }
                SectionTitle {
                    objectName: "storiesRecentTitle"
                    Layout.leftMargin: Theme.spaceL
                    visible: root.recent.length > 0
                    title: "PEMBARUAN TERBARU"
                }
                Repeater {
                    model: root.recent

                    StoriesPersonRow {
                        required property var modelData

                        Layout.fillWidth: true
                        bubble: modelData
                        onOpen: launcher.openViewer(modelData.position)
                    }
                }
                SectionTitle {
                    objectName: "storiesSeenTitle"
                    Layout.leftMargin: Theme.spaceL
                    visible: root.seenGroups.length > 0
                    title: "SUDAH DILIHAT"
                }
                Repeater {
                    model: root.seenGroups

                    StoriesPersonRow {
                        required property var modelData

                        Layout.fillWidth: true
                        bubble: modelData
                        onOpen: launcher.openViewer(modelData.position)
                    }
                }
                EmptyState {
                    objectName: "storiesEmpty"
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceXxl
                    visible: root.recent.length === 0 && root.seenGroups.length === 0
                    compact: true
                    glyph: "amp_stories"
                    title: "Belum ada status"
                    message: "Status dari kontak Anda akan tampil di sini selama 24 jam."
                }
            }
        }
    }
    // The two ways to a new story: a text story, and (the main one) a photo or video.
    Column {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceXl
        visible: stories.loaded
        spacing: Theme.spaceM

        RoundIconButton {
            anchors.horizontalCenter: parent.horizontalCenter
            glyph: "edit"
            tooltip: "Status teks"
            onClicked: root.compose(true)
        }
        AbstractButton {
            id: mainButton

            width: 56
            height: 56
            Accessible.role: Accessible.Button
            Accessible.name: "Foto / video"
            ToolTip.visible: mainButton.hovered
            ToolTip.text: "Foto / video"
            onClicked: root.compose(false)

            background: Rectangle {
                radius: 18
                color: VeltoTheme.brandOrange
                opacity: mainButton.hovered ? 0.9 : 1
            }
            contentItem: KitIcon {
                glyph: "photo_camera"
                tone: Theme.textOnDark
            }
        }
    }
}
