pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums and easing groups, nor
// members of maps and lists handed over from C++.
// qmllint disable

// One message's details: who has read it ("Info pesan") or who reacted with what ("Reaksi"),
// where the user's own reactions can be taken back.
Popup {
    id: root

    required property ConversationScreenState conv
    readonly property var sheet: root.conv.detailSheet
    readonly property bool receipts: root.sheet.kind === "receipts"

    objectName: "detailSheet"
    parent: Overlay.overlay
    visible: root.sheet.kind !== undefined
    modal: true
    // Takes the keys while open: Escape closes the sheet instead of reaching the window's back.
    focus: true
    x: (parent ? parent.width - root.width : 0) / 2
    y: parent ? parent.height - root.height : 0
    width: parent ? Math.min(parent.width, Theme.sizeSheetWidth) : Theme.sizeSheetWidth
    height: parent ? Math.min(parent.height * (root.receipts ? 0.55 : 1), content.implicitHeight + topPadding + bottomPadding) : implicitHeight
    leftPadding: Theme.spaceL
    rightPadding: Theme.spaceL
    topPadding: Theme.spaceM
    bottomPadding: Theme.spaceXl
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: root.conv.closeDetailSheet()

    Overlay.modal: Rectangle {
        color: VeltoColors.scrim
    }

    background: Rectangle {
        color: VeltoColors.surface2
        radius: Theme.radiusSheet

        // Square bottom corners: the sheet stands on the window's edge.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: Theme.radiusSheet
            color: parent.color
        }
    }

    component PersonRow: RowLayout {
        id: person

        required property var entry

        Layout.fillWidth: true
        spacing: Theme.spaceSM

        ChatAvatar {
            source: root.conv.avatarUrl(person.entry.userId)
            name: person.entry.name
            size: 36
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0

            Label {
                Layout.fillWidth: true
                text: person.entry.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: VeltoColors.text
            }
            Label {
                Layout.fillWidth: true
                visible: person.entry.line.length > 0
                text: person.entry.line
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
        }
    }

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: content

            width: parent.width
            spacing: Theme.spaceS

            SheetHandle {
                Layout.alignment: Qt.AlignHCenter
            }
            Label {
                objectName: "detailTitle"
                Layout.fillWidth: true
                text: root.receipts ? "Info pesan" : "Reaksi"
                textFormat: Text.PlainText
                color: VeltoColors.text
                font: Theme.titleLarge
                Accessible.role: Accessible.Heading
            }
            Label {
                objectName: "receiptsLine"
                visible: root.receipts
                text: root.receipts ? root.sheet.line : ""
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
            Repeater {
                model: root.receipts ? root.sheet.sections : []

                delegate: ColumnLayout {
                    id: section

                    required property var modelData

                    Layout.fillWidth: true
                    spacing: Theme.spaceXs

                    SectionTitle {
                        Layout.fillWidth: true
                        title: section.modelData.title
                    }
                    Repeater {
                        model: section.modelData.rows

                        delegate: RowLayout {
                            id: receiptRow

                            required property var modelData

                            Layout.fillWidth: true

                            PersonRow {
                                entry: receiptRow.modelData
                            }
                            ChatTicks {
                                tick: receiptRow.modelData.tick
                            }
                        }
                    }
                }
            }
            Repeater {
                model: root.receipts ? [] : (root.sheet.rows ?? [])

                delegate: KitItemDelegate {
                    id: reactionRow

                    required property var modelData

                    objectName: "reactionRow"
                    Layout.fillWidth: true
                    padding: 0
                    verticalPadding: 0
                    enabled: reactionRow.modelData.mine
                    Accessible.name: reactionRow.modelData.name + " " + reactionRow.modelData.emoji
                    onClicked: root.conv.takeBackReaction(root.sheet.messageId, reactionRow.modelData.emoji)
                    contentItem: RowLayout {
                        PersonRow {
                            entry: reactionRow.modelData
                        }
                        Label {
                            text: reactionRow.modelData.emoji
                            textFormat: Text.PlainText
                            font: Theme.emoji(22)
                            color: VeltoColors.text
                        }
                    }
                }
            }
        }
    }
}
