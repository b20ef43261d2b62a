import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Home.Search
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// The body while the query is empty: the recent searches (newest first) and the introduction
// card with the sources and the keyboard hints.
Item {
    id: root

    required property SearchScreenState screenState
    readonly property alias list: rows

    ListView {
        id: rows

        objectName: "recentList"
        anchors.fill: parent
        clip: true
        topMargin: Theme.spaceS
        bottomMargin: Theme.spaceXxl
        model: root.screenState.recent
        keyNavigationEnabled: false

        header: Item {
            width: rows.width
            height: root.screenState.recent.length > 0 ? Theme.sizeTap : 0
            visible: root.screenState.recent.length > 0

            Label {
                x: Theme.spaceL
                anchors.verticalCenter: parent.verticalCenter
                text: "PENCARIAN TERAKHIR"
                textFormat: Text.PlainText
                font: Theme.groupLabel
                color: VeltoColors.muted
                Accessible.role: Accessible.Heading
            }
            TextLinkButton {
                objectName: "clearRecent"
                anchors.right: parent.right
                anchors.rightMargin: Theme.spaceL
                anchors.verticalCenter: parent.verticalCenter
                text: "Hapus semua"
                onClicked: root.screenState.clearRecent()
            }
        }
        delegate: AbstractButton {
            id: entry

            required property string modelData
            required property int index
            readonly property bool active: root.screenState.activeIndex === entry.index

            objectName: "recent_" + entry.index
            x: Theme.spaceL
            width: rows.width - 2 * Theme.spaceL
            implicitHeight: Theme.sizeTap
            focusPolicy: Qt.NoFocus
            hoverEnabled: true
            Accessible.role: Accessible.ListItem
            Accessible.name: entry.modelData
            Accessible.selected: entry.active
            onClicked: root.screenState.pickRecent(entry.modelData)

            background: Rectangle {
                radius: Theme.radiusNote
                color: entry.active ? VeltoColors.tint(Theme.accent, 0.10) : (entry.hovered ? Theme.hover : Theme.transparent)

                Behavior on color  {
                    ColorAnimation {
                        duration: Theme.motionFast
                    }
                }
            }
            contentItem: Row {
                spacing: Theme.spaceM
                leftPadding: Theme.spaceS

                KitIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: "history"
                    size: Theme.sizeIconSmall
                    tone: VeltoColors.muted
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    width: entry.width - Theme.sizeIconSmall - Theme.sizeTap - 3 * Theme.spaceM
                    text: entry.modelData
                    textFormat: Text.PlainText
                    font: Theme.bodyLarge
                    color: VeltoColors.text
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                RoundIconButton {
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: Theme.iconClose
                    tooltip: "Hapus dari riwayat"
                    fill: Theme.transparent
                    iconSize: Theme.sizeIconTiny
                    implicitWidth: Theme.sizeRowIcon
                    implicitHeight: Theme.sizeRowIcon
                    onClicked: root.screenState.removeRecent(entry.modelData)
                }
            }
        }
        footer: SearchIntro {
            screenState: root.screenState
            x: Theme.spaceL
            width: rows.width - 2 * Theme.spaceL
        }
    }
}
