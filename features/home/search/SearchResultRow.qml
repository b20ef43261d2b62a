import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Home.Search
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// One row of the result list, by its kind: the offline notice, the error, a group header, a
// source's status line, a hit, the placeholder rows, the empty panel or the "ask the AI" card.
Item {
    id: root

    required property var modelData
    required property int index
    required property SearchScreenState screenState

    readonly property string kind: root.modelData.kind

    implicitHeight: loader.item ? loader.item.implicitHeight : 0

    Loader {
        id: loader

        x: Theme.spaceL
        width: root.width - 2 * Theme.spaceL
        sourceComponent: {
            switch (root.kind) {
            case "offline":
                return offlineRow;
            case "error":
                return errorRow;
            case "header":
                return headerRow;
            case "status":
                return statusRow;
            case "hit":
                return hitRow;
            case "skeleton":
                return skeletonRow;
            case "empty":
                return emptyRow;
            case "ai":
                return aiRow;
            }
            return null;
        }
    }

    Component {
        id: offlineRow

        Rectangle {
            objectName: "searchOffline"
            implicitHeight: offlineLine.implicitHeight + 2 * Theme.spaceM
            radius: Theme.radiusNote
            color: VeltoColors.tint(root.modelData.ink, 0.12)

            Row {
                id: offlineLine

                x: Theme.spaceM
                y: Theme.spaceM
                width: parent.width - 2 * Theme.spaceM
                spacing: Theme.spaceS

                KitIcon {
                    glyph: Theme.iconCloudOff
                    size: Theme.sizeIconSmall
                    tone: root.modelData.ink
                }
                Label {
                    width: parent.width - Theme.sizeIconSmall - Theme.spaceS
                    text: "Tidak ada koneksi — hanya fitur, catatan, dan pengingat di perangkat yang dicari."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: root.modelData.ink
                    Accessible.role: Accessible.AlertMessage
                }
            }
        }
    }
    Component {
        id: errorRow

        ErrorNote {
            objectName: "searchError"
            error: root.modelData.text
            canRetry: true
            onRetry: root.screenState.run()
        }
    }
    Component {
        id: headerRow

        Item {
            implicitHeight: Theme.sizeTap

            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spaceXsS

                KitIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.modelData.glyph.length > 0
                    glyph: root.modelData.glyph
                    size: Theme.sizeIconTiny * 0.875
                    tone: root.modelData.color
                }
                Label {
                    objectName: "groupLabel_" + root.modelData.type
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.modelData.label
                    textFormat: Text.PlainText
                    font: Theme.groupLabel
                    color: VeltoColors.muted
                    Accessible.role: Accessible.Heading
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.modelData.count > 0
                    text: root.modelData.count
                    textFormat: Text.PlainText
                    font: Theme.caption
                    color: VeltoColors.faint
                }
                Pill {
                    objectName: "groupWarning_" + root.modelData.type
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.modelData.warning.length > 0
                    text: root.modelData.warning
                    tone: UiKit.Warn
                }
            }
            TextLinkButton {
                objectName: "showAll_" + root.modelData.type
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.modelData.showMore
                text: "Lihat semua"
                onClicked: root.screenState.showAll(root.modelData.type)
            }
        }
    }
    Component {
        id: statusRow

        Label {
            objectName: "groupStatusLine"
            text: root.modelData.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
            bottomPadding: Theme.spaceS
        }
    }
    Component {
        id: hitRow

        SearchHitTile {
            hit: root.modelData
            onOpen: root.screenState.openHit(root.modelData.index)
        }
    }
    Component {
        id: skeletonRow

        Column {
            objectName: "searchSkeleton"
            spacing: Theme.spaceM
            topPadding: Theme.spaceS
            Accessible.role: Accessible.StaticText
            Accessible.name: "Mencari…"

            Repeater {
                model: 4

                delegate: Row {
                    id: bone

                    required property int index

                    spacing: Theme.spaceM

                    Skeleton {
                        width: Theme.sizeIconLarge
                        height: Theme.sizeIconLarge
                        cornerRadius: Theme.radiusNote
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.spaceXsS

                        Skeleton {
                            width: bone.index % 2 === 0 ? 180 : 140
                            height: 14
                        }
                        Skeleton {
                            width: 220
                            height: 11
                        }
                    }
                }
            }
        }
    }
    Component {
        id: emptyRow

        EmptyState {
            objectName: "searchEmpty"
            compact: true
            glyph: "search_off"
            title: root.modelData.title
            message: root.modelData.message
            hasAction: root.modelData.action.length > 0
            actionLabel: root.modelData.action
            actionGlyph: "travel_explore"
            onAction: root.screenState.chooseFilter("all")
        }
    }
    Component {
        id: aiRow

        Item {
            implicitHeight: card.implicitHeight + Theme.spaceL

            SoftCard {
                id: card

                objectName: "askAi"
                y: Theme.spaceL
                width: parent.width
                tappable: true
                innerPadding: Theme.spaceM
                cornerRadius: Theme.radiusCard
                tone: VeltoColors.tint(root.modelData.color, 0.08)
                accessibleLabel: root.modelData.label
                onTapped: root.screenState.askAi()

                Row {
                    width: parent.width
                    spacing: Theme.spaceM

                    Rectangle {
                        width: Theme.sizeIconLarge
                        height: Theme.sizeIconLarge
                        radius: Theme.radiusNote
                        color: VeltoColors.tint(root.modelData.color, 0.16)

                        KitIcon {
                            anchors.centerIn: parent
                            glyph: "auto_awesome"
                            tone: root.modelData.color
                        }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - Theme.sizeIconLarge - Theme.sizeIcon - 2 * Theme.spaceM

                        Label {
                            objectName: "askAiTitle"
                            width: parent.width
                            text: root.modelData.title
                            textFormat: Text.PlainText
                            font: Theme.listTitle
                            color: VeltoColors.text
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                        Label {
                            width: parent.width
                            text: "Jawaban dari dokumen, data, dan web sesuai hak akses Anda"
                            textFormat: Text.PlainText
                            font: Theme.bodySmall
                            color: VeltoColors.muted
                            wrapMode: Text.Wrap
                        }
                    }
                    KitIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: "arrow_forward"
                        tone: VeltoColors.muted
                    }
                }
            }
        }
    }
}
