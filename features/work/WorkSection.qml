pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// One source's section on the Work tab: the header with icon, title, count pill and see-all
// link, then its error note, its loading skeleton or its card of items.
Column {
    id: root

    // {key, title, glyph, colorLight, colorDark, count, hasAll, error, skeleton, items}
    required property var section
    required property bool narrow
    readonly property color accent: VeltoColors.isDark ? root.section.colorDark : root.section.colorLight

    signal retry(string key)
    signal openAll(string key)
    signal openItem(string id)
    signal act(string id)

    objectName: "workSection_" + root.section.key
    spacing: Theme.spaceS

    Item {
        width: root.width
        height: Math.max(Theme.sizeTap, header.implicitHeight)

        Row {
            id: header

            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spaceS
            Accessible.role: Accessible.Heading
            Accessible.name: root.section.count > 0 ? root.section.title + ", " + root.section.count + " item" : root.section.title

            KitIcon {
                anchors.verticalCenter: parent.verticalCenter
                glyph: root.section.glyph
                size: Theme.sizeIconTiny
                tone: root.accent
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, root.width - 2 * Theme.sizeThumb)
                text: root.section.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: VeltoColors.text
                font: Theme.titleSmall
            }
            Rectangle {
                objectName: "countPill"
                visible: root.section.count > 0
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(height, countLabel.implicitWidth + 2 * Theme.spaceS)
                height: countLabel.implicitHeight + Theme.spaceXs
                radius: height / 2
                color: VeltoColors.tint(root.accent)

                Text {
                    id: countLabel

                    anchors.centerIn: parent
                    text: root.section.count
                    textFormat: Text.PlainText
                    color: root.accent
                    font: Theme.count
                }
            }
        }
        TextLinkButton {
            objectName: "seeAll"
            visible: root.section.hasAll
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: root.narrow ? "Semua" : "Lihat semua"
            Accessible.name: "Lihat semua " + root.section.title
            onClicked: root.openAll(root.section.key)
        }
    }
    ErrorNote {
        objectName: "sectionError"
        visible: root.section.error.length > 0
        width: root.width
        error: root.section.error
        canRetry: true
        onRetry: root.retry(root.section.key)
    }
    SkeletonList {
        visible: root.section.error.length === 0 && root.section.skeleton
        width: root.width
        rowCount: 1
    }
    SoftCard {
        visible: root.section.error.length === 0 && !root.section.skeleton
        width: root.width
        cornerRadius: Theme.radiusCard

        Column {
            width: parent.width

            Repeater {
                model: root.section.items

                delegate: WorkTile {
                    required property var modelData
                    required property int index

                    width: root.width
                    item: modelData
                    accent: root.accent
                    last: index === root.section.items.length - 1
                    onOpenItem: id => root.openItem(id)
                    onAct: id => root.act(id)
                }
            }
        }
    }
}
