import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Social

// The Qt 6.4 linter resolves neither Layout attached types nor members of lists handed over
// from C++.
// qmllint disable

// "Postingan & Reels saya": the way to the user's own community profile and a strip of the
// latest own posts, loaded each time the card is made.
SoftCard {
    id: root

    // A community screen was opened: a page shown above the navigation makes way for it.
    signal opened

    function open(location: string) {
        VeltoOneAppState.router.push(location);
        root.opened();
    }

    implicitHeight: column.implicitHeight

    MySocialSectionState {
        id: section

        objectName: "socialSectionState"
    }
    Component.onCompleted: section.load()

    ColumnLayout {
        id: column

        width: parent.width
        spacing: 0

        MenuRow {
            objectName: "mySocialRow"
            Layout.fillWidth: true
            glyph: "dynamic_feed"
            tone: VeltoColors.kraft
            title: "Postingan & Reels saya"
            subtitle: "Komunitas internal VELTO"
            tappable: true
            onActivated: root.open("/social/u/me")
        }
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 120

            Row {
                anchors.left: parent.left
                anchors.leftMargin: Theme.spaceL
                spacing: Theme.spaceXsS
                visible: section.loading

                Repeater {
                    model: 4

                    Skeleton {
                        width: 100
                        height: 108
                        cornerRadius: Theme.radiusSmall
                    }
                }
            }
            ListView {
                objectName: "mySocialStrip"
                anchors.fill: parent
                anchors.leftMargin: Theme.spaceL
                anchors.rightMargin: Theme.spaceL
                anchors.bottomMargin: Theme.spaceS
                visible: !section.loading && section.posts.length > 0
                orientation: ListView.Horizontal
                spacing: Theme.spaceXsS
                clip: true
                model: section.loading ? [] : section.posts
                delegate: PostGridTile {
                    required property var modelData

                    width: 100
                    height: 108
                    radius: Theme.radiusSmall
                    post: modelData
                    // Reels too: the detail screen hands a reel on to the reels viewer.
                    onTapped: root.open(SocialUi.postRoute(post.id))
                }
            }
            KitToolButton {
                id: emptyAction

                objectName: "socialEmptyAction"
                anchors.centerIn: parent
                visible: !section.loading && section.posts.length === 0
                text: section.failed ? "Buka profil komunitas" : "Buat postingan pertama"
                onClicked: root.open(section.failed ? "/social/u/me" : "/social/new")

                contentItem: Row {
                    spacing: Theme.spaceS

                    KitIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: section.failed ? "open_in_new" : "add_a_photo"
                        size: Theme.sizeIconSmall
                        tone: VeltoColors.kraft
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: emptyAction.text
                        textFormat: Text.PlainText
                        color: VeltoColors.kraft
                        font: Theme.textButton
                    }
                }
            }
        }
    }
}
