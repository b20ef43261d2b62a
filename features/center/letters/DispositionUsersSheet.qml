import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// A delegate or component created by a Loader or a view reaches the objects of this file by
// id, which the linter cannot follow without bound components.
// qmllint disable unqualified

// "Disposisikan kepada": colleagues picked by search, several at once, in the order tapped, kept
// across searches. finished carries the picked users ({id, name, subtitle}), undefined when
// dismissed.
VeltoSheet {
    id: root

    objectName: "dispositionUsers"
    onAboutToShow: {
        search.clear();
        users.start();
    }

    MultiUserSheetState {
        id: users

        objectName: "multiUserState"
    }
    Item {
        width: root.width
        height: (root.parent ? root.parent.height : Theme.windowHeight) * 0.8

        RowLayout {
            id: top

            x: Theme.spaceXl
            width: parent.width - 2 * Theme.spaceXl
            spacing: Theme.spaceM

            Label {
                Layout.fillWidth: true
                text: users.picker.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: VeltoColors.text
                font: Theme.titleLarge
                Accessible.role: Accessible.Heading
            }
            Label {
                objectName: "dispositionUsersCount"
                text: users.countText
                textFormat: Text.PlainText
                color: VeltoColors.muted
                font: Theme.bodySmall
            }
        }
        SearchBox {
            id: search

            anchors.top: top.bottom
            anchors.topMargin: Theme.spaceS
            x: Theme.spaceXl
            width: parent.width - 2 * Theme.spaceXl
            hint: "Cari nama atau email"
            onChanged: query => users.picker.search(query)
        }
        ListView {
            id: chips

            objectName: "dispositionUsersChips"
            anchors.top: search.bottom
            anchors.topMargin: visible ? Theme.spaceS : 0
            width: parent.width
            height: visible ? Theme.sizeChip : 0
            visible: users.picked.length > 0
            orientation: ListView.Horizontal
            spacing: Theme.spaceXs
            leftMargin: Theme.spaceXl
            rightMargin: Theme.spaceXl
            clip: true
            model: users.picked

            delegate: Rectangle {
                id: chip

                required property var modelData

                objectName: "pickedChip_" + chip.modelData.name
                height: Theme.sizeChip
                width: chipRow.implicitWidth + Theme.spaceSM
                radius: Theme.radiusPill
                color: VeltoColors.paper2
                border.width: Theme.sizeHairline
                border.color: VeltoColors.line

                Row {
                    id: chipRow

                    x: Theme.spaceSM
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.spaceXxs

                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: chip.modelData.name
                        textFormat: Text.PlainText
                        font: Theme.chip
                        color: VeltoColors.text
                    }
                    IconToolButton {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Theme.sizeChip
                        height: Theme.sizeChip
                        glyph: "close"
                        iconSize: Theme.sizeIconTiny
                        tooltip: "Hapus " + chip.modelData.name
                        tone: VeltoColors.muted
                        onClicked: users.remove(chip.modelData.id)
                    }
                }
            }
        }
        Item {
            id: results

            anchors.top: chips.bottom
            anchors.topMargin: Theme.spaceM
            anchors.bottom: done.top
            anchors.bottomMargin: Theme.spaceS
            width: parent.width

            SkeletonList {
                objectName: "dispositionUsersLoading"
                visible: users.picker.phase === SearchPickerState.Loading
                x: Theme.spaceXl
                width: parent.width - 2 * Theme.spaceXl
                rowCount: 5
            }
            CenterErrorView {
                visible: users.picker.phase === SearchPickerState.Failed
                x: Theme.spaceXl
                width: parent.width - 2 * Theme.spaceXl
                failure: users.picker.failure
                canRetry: true
                onRetry: users.picker.search("")
            }
            EmptyNote {
                objectName: "dispositionUsersEmpty"
                visible: users.picker.phase === SearchPickerState.Empty
                x: Theme.spaceXl
                width: parent.width - 2 * Theme.spaceXl
                glyph: "person_search"
                title: "Tidak ditemukan"
                message: "Coba nama atau email lain."
            }
            ListView {
                anchors.fill: parent
                visible: users.picker.phase === SearchPickerState.Items
                clip: true
                model: users.rows

                delegate: ItemDelegate {
                    id: row

                    required property int index
                    required property var modelData
                    readonly property bool ticked: users.pickedIds.indexOf(row.modelData.id) >= 0

                    objectName: "dispositionUser_" + row.modelData.name
                    width: ListView.view.width
                    leftPadding: Theme.spaceXl
                    rightPadding: Theme.spaceXl
                    Accessible.role: Accessible.CheckBox
                    Accessible.name: row.modelData.name
                    Accessible.checkable: true
                    Accessible.checked: row.ticked
                    onClicked: users.toggle(row.index)

                    background: Rectangle {
                        color: row.down ? Theme.pressed : (row.hovered || row.visualFocus ? Theme.hover : Theme.transparent)
                        border.width: row.visualFocus ? Theme.sizeFocusRing : 0
                        border.color: Theme.focusRing
                    }
                    contentItem: RowLayout {
                        spacing: Theme.spaceM

                        // The kit's check box, ticked while the person is picked.
                        Rectangle {
                            objectName: row.objectName + "_check"
                            implicitWidth: Theme.sizeIcon
                            implicitHeight: Theme.sizeIcon
                            radius: Theme.radiusTag
                            color: row.ticked ? Theme.accent : Theme.transparent
                            border.width: row.ticked ? 0 : Theme.sizeOutlineStrong
                            border.color: VeltoColors.muted

                            KitIcon {
                                anchors.centerIn: parent
                                visible: row.ticked
                                glyph: "check"
                                size: Theme.sizeIconSmall
                                tone: Theme.textOnAccent
                            }
                        }
                        AvatarCircle {
                            size: 38
                            initials: row.modelData.initials
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spaceXxs

                            Label {
                                Layout.fillWidth: true
                                text: row.modelData.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: Theme.listTitle
                                color: VeltoColors.text
                            }
                            Label {
                                Layout.fillWidth: true
                                visible: text.length > 0
                                text: row.modelData.subtitle
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font: Theme.bodySmall
                                color: VeltoColors.muted
                            }
                        }
                    }
                }
            }
        }
        AccentButton {
            id: done

            objectName: "dispositionUsersDone"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Theme.spaceL
            x: Theme.spaceXl
            width: parent.width - 2 * Theme.spaceXl
            enabled: users.picked.length > 0
            text: users.buttonText
            onClicked: root.closeWith(users.picked)
        }
    }
}
