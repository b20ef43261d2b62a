import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Social

// qmllint disable

// "Jelajah": search (posts, people or a "#hashtag"), the trending hashtags and the grid of what
// the search finds.
Item {
    id: root

    required property var sheets

    signal reelOpened(var posts, string id)

    objectName: "exploreTab"
    Component.onCompleted: explore.load()

    ExploreState {
        id: explore
    }
    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spaceS

        TextField {
            id: search

            objectName: "exploreSearch"
            Layout.fillWidth: true
            Layout.maximumWidth: Theme.sizeColumnWidth
            Layout.alignment: Qt.AlignHCenter
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            Layout.topMargin: Theme.spaceS
            placeholderText: "Cari postingan, orang, atau #hashtag"
            color: VeltoColors.text
            placeholderTextColor: VeltoColors.faint
            leftPadding: Theme.spaceXxl + Theme.spaceS
            Accessible.name: "Cari postingan, orang, atau #hashtag"
            onTextEdited: explore.textEdited(search.text)
            onAccepted: {
                const route = explore.submitted(search.text);
                if (route.length > 0)
                    VeltoOneAppState.router.push(route);
            }

            KitIcon {
                anchors.left: parent.left
                anchors.leftMargin: Theme.spaceS
                anchors.verticalCenter: parent.verticalCenter
                glyph: "search"
                size: Theme.sizeIconSmall
                tone: VeltoColors.muted
            }
        }
        ListView {
            objectName: "trendingTags"
            visible: explore.hashtags.length > 0
            Layout.fillWidth: true
            Layout.preferredHeight: Theme.sizeChip
            Layout.leftMargin: Theme.spaceL
            orientation: ListView.Horizontal
            spacing: Theme.spaceS
            clip: true
            model: explore.hashtags
            delegate: KitChip {
                id: chip

                required property var modelData

                text: chip.modelData.label
                ToolTip.visible: chip.hovered
                ToolTip.text: chip.modelData.tooltip
                onClicked: VeltoOneAppState.router.push(chip.modelData.route)
            }
        }
        PostGrid {
            Layout.fillWidth: true
            Layout.fillHeight: true
            kind: "all"
            query: explore.gridQuery
            hashtag: explore.gridHashtag
            onReelOpened: (posts, id) => root.reelOpened(posts, id)
        }
    }
}
