import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// One work item in its section's card: the tinted icon square (with a red dot when overdue),
// title and subtitle, the amount and the item's button or a chevron.
ItemDelegate {
    id: root

    // {id, title, subtitle, glyph, overdue, amount, actionLabel, busy}
    required property var item
    required property color accent
    required property bool last

    signal openItem(string id)
    signal act(string id)

    objectName: "workTile_" + root.item.id
    implicitHeight: Math.max(64, row.implicitHeight + 2 * Theme.spaceM)
    leftPadding: Theme.spaceL
    rightPadding: Theme.spaceL
    topInset: 0
    bottomInset: 0
    Accessible.name: root.item.title
    onClicked: root.openItem(root.item.id)

    background: Rectangle {
        color: root.down ? Theme.pressed : root.hovered ? Theme.hover : Theme.transparent

        Rectangle {
            visible: !root.last
            anchors.bottom: parent.bottom
            x: Theme.spaceL
            width: parent.width - 2 * Theme.spaceL
            height: Theme.sizeHairline
            color: VeltoColors.lineSoft
        }
    }
    contentItem: Item { // qmllint disable
        implicitHeight: row.implicitHeight

        Row {
            id: row

            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: Theme.spaceM

            Item {
                width: Theme.sizeMark
                height: Theme.sizeMark
                anchors.verticalCenter: parent.verticalCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: root.item.overdue ? "Terlambat" : ""
                Accessible.ignored: !root.item.overdue

                Rectangle {
                    anchors.fill: parent
                    radius: Theme.radiusNote
                    color: VeltoColors.tint(root.accent)

                    KitIcon {
                        anchors.centerIn: parent
                        glyph: root.item.glyph
                        size: 20
                        tone: root.accent
                    }
                }
                Rectangle {
                    objectName: "overdueDot"
                    visible: root.item.overdue
                    x: parent.width - width + Theme.spaceXxs
                    y: -Theme.spaceXxs
                    width: Theme.sizeDot + 2 * Theme.spaceXxs
                    height: width
                    radius: width / 2
                    color: VeltoColors.surface

                    Rectangle {
                        anchors.centerIn: parent
                        width: Theme.sizeDot
                        height: width
                        radius: width / 2
                        color: VeltoColors.bad
                    }
                }
            }
            Column {
                width: row.width - Theme.sizeMark - trailing.width - 2 * row.spacing
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spaceXxs

                Label {
                    width: parent.width
                    text: root.item.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: VeltoColors.text
                    font: Theme.listTitle
                }
                Label {
                    width: parent.width
                    visible: root.item.subtitle.length > 0
                    text: root.item.subtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: root.item.overdue ? VeltoColors.bad : VeltoColors.muted
                    font.family: Theme.bodySmall.family
                    font.pixelSize: Theme.bodySmall.pixelSize
                    font.weight: root.item.overdue ? Font.DemiBold : Theme.bodySmall.weight
                }
            }
            Row {
                id: trailing

                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spaceS

                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.item.amount.length > 0
                    text: root.item.amount
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                    font: Theme.titleSmall
                }
                KitIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.item.actionLabel.length === 0
                    glyph: Theme.iconChevron
                    tone: VeltoColors.faint
                }
                Item {
                    objectName: "tileBusy"
                    visible: root.item.actionLabel.length > 0 && root.item.busy
                    width: 72
                    height: Theme.sizeChip
                    anchors.verticalCenter: parent.verticalCenter
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "Memproses"

                    BusyIndicator {
                        anchors.centerIn: parent
                        width: Theme.sizeSpinnerSmall + Theme.spaceS
                        height: width
                        running: parent.visible
                    }
                }
                KitButton {
                    objectName: "tileAction"
                    visible: root.item.actionLabel.length > 0 && !root.item.busy
                    anchors.verticalCenter: parent.verticalCenter
                    buttonHeight: Theme.sizeChip
                    text: root.item.actionLabel
                    font: Theme.chip
                    fill: root.item.overdue ? Theme.accent : VeltoColors.isDark ? Theme.lightInk : VeltoColors.text
                    ink: !root.item.overdue && VeltoColors.isDark ? Theme.nearBlack : Theme.lightInk
                    onClicked: root.act(root.item.id)
                }
            }
        }
    }
}
