import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Social

// qmllint disable

// Who liked a post (a tap opens their profile), or, for its owner, who watched it.
VeltoSheet {
    id: root

    function openFor(post: Post, viewers: bool) {
        people.post = post;
        people.viewers = viewers;
        root.open();
        people.load();
    }

    objectName: "peopleSheet"
    parent: Overlay.overlay
    // Measured by the window; the list scrolls inside the sheet.
    openFraction: 0.6

    PeopleSheetState {
        id: people
    }

    ColumnLayout {
        width: root.width
        height: root.bodyHeight
        spacing: Theme.spaceS

        Label {
            visible: !people.loading && people.errorText.length === 0 && people.heading.length > 0
            Layout.alignment: Qt.AlignHCenter
            text: people.heading
            textFormat: Text.PlainText
            color: VeltoColors.text
            font: Theme.titleSmall
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            SkeletonList {
                anchors.fill: parent
                visible: people.loading
                rowCount: 3
            }
            ErrorState {
                anchors.centerIn: parent
                width: parent.width
                compact: true
                visible: !people.loading && people.errorText.length > 0
                error: people.errorText
            }
            EmptyState {
                anchors.centerIn: parent
                width: parent.width
                compact: true
                visible: !people.loading && people.errorText.length === 0 && people.rows.length === 0
                glyph: people.viewers ? "visibility" : "favorite_border"
                title: people.viewers ? "Belum ada penonton" : "Belum ada yang menyukai"
            }
            ListView {
                id: list

                objectName: "peopleList"
                anchors.fill: parent
                clip: true
                model: people.rows
                delegate: KitItemDelegate {
                    id: row

                    required property var modelData

                    width: list.width
                    enabled: !people.viewers
                    text: row.modelData.name
                    onClicked: {
                        root.close();
                        VeltoOneAppState.router.push(SocialUi.userRoute(row.modelData.id));
                    }
                    contentItem: RowLayout {
                        spacing: Theme.spaceM

                        SocialAvatar {
                            userId: row.modelData.id
                            name: row.modelData.name
                            hasAvatar: row.modelData.hasAvatar
                            size: 36
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0

                            Label {
                                Layout.fillWidth: true
                                text: row.modelData.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: VeltoColors.text
                                font: Theme.bodyLarge
                            }
                            Label {
                                Layout.fillWidth: true
                                visible: text.length > 0
                                text: row.modelData.subtitle
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: VeltoColors.muted
                                font: Theme.bodySmall
                            }
                        }
                    }
                }
            }
        }
    }
}
