import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// "Postingan & Reels saya": the way to the user's own feed and a strip of the latest posts.
SoftCard {
    id: root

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
            onActivated: section.open("/social/u/me")
        }
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 120

            ListView {
                anchors.fill: parent
                anchors.leftMargin: Theme.spaceL
                anchors.rightMargin: Theme.spaceL
                anchors.bottomMargin: Theme.spaceS
                visible: section.loading || section.posts.length > 0
                orientation: ListView.Horizontal
                spacing: Theme.spaceXsS
                clip: true
                model: section.loading ? 4 : section.posts
                delegate: Loader {
                    id: cell

                    required property var modelData

                    width: 100
                    height: 108
                    sourceComponent: section.loading ? placeholder : tile

                    Component {
                        id: placeholder

                        Skeleton {
                            cornerRadius: Theme.radiusSmall
                        }
                    }
                    Component {
                        id: tile

                        Rectangle {
                            radius: Theme.radiusSmall
                            color: VeltoColors.surface2
                            Accessible.role: Accessible.Button
                            Accessible.name: cell.modelData.caption

                            KitIcon {
                                anchors.top: parent.top
                                anchors.right: parent.right
                                anchors.margins: Theme.spaceXsS
                                glyph: cell.modelData.reel ? "movie" : "image"
                                size: Theme.sizeIconTiny
                                tone: VeltoColors.muted
                            }
                            Text {
                                anchors.fill: parent
                                anchors.margins: Theme.spaceS
                                anchors.topMargin: Theme.spaceXl
                                text: cell.modelData.caption
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                elide: Text.ElideRight
                                maximumLineCount: 4
                                color: VeltoColors.text
                                font: Theme.helper
                            }
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: section.openPost(cell.modelData.id)
                            }
                        }
                    }
                }
            }
            ToolButton {
                id: emptyAction

                objectName: "socialEmptyAction"
                anchors.centerIn: parent
                visible: !section.loading && section.posts.length === 0
                text: section.failed ? "Buka profil komunitas" : "Buat postingan pertama"
                onClicked: section.open(section.failed ? "/social/u/me" : "/social/new")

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
