// Qt 6.4's linter resolves neither the controls' items with ids nor the pointer handlers' enums.
// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// One row of an inbox or a thread: avatar with the unread dot, sender and time, subject with the
// paper clip, the preview and the tags. The row is one button for screen readers.
AbstractButton {
    id: root

    // The row as the mail list gives it (mailTile).
    required property var tile

    signal longPressed

    readonly property bool unread: root.tile.unread ?? false
    readonly property bool selected: root.tile.selected ?? false
    readonly property color accent: root.tile.accent ?? VeltoColors.info

    objectName: "mailTile_" + (root.tile.id ?? "")
    implicitHeight: body.implicitHeight + Theme.spaceM * 2
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: [root.tile.sender, root.tile.subject, root.tile.spoken].filter(t => (t ?? "").length > 0).join(", ")
    Accessible.selectable: true
    Accessible.selected: root.selected
    onPressAndHold: root.longPressed()
    // From the keyboard the menu key selects, as a long press does.
    // Return and Enter open it as Space does.
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
            event.accepted = true;
            root.longPressed();
        } else if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && !event.isAutoRepeat) {
            event.accepted = true;
            root.clicked();
        }
    }

    background: Item {
        // An unread row lifts off the page; a read one lies flat on it.
        SoftShadow {
            anchors.fill: parent
            visible: root.unread && !root.selected
            radius: 16
            shadow: VeltoTheme.soft(0.04)
        }
        Rectangle {
        anchors.fill: parent
        radius: 16
        color: root.selected ? Qt.alpha(VeltoColors.info, 0.14) : root.unread ? VeltoColors.surface : (root.hovered ? Theme.hover : Theme.transparent)
        border.width: root.unread && VeltoColors.isDark && !root.selected ? Theme.sizeHairline : 0
        border.color: VeltoColors.lineSoft
        }
    }
    // The right button selects, as a long press does.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: root.longPressed()
    }
    // The content stands beside the style's (empty) content item: ids inside a deferred
    // content item keep the linter from reading the row.
    contentItem: Item {}

        RowLayout {
            id: body

            x: Theme.spaceM
            y: Theme.spaceM
            width: root.width - Theme.spaceM * 2
            spacing: Theme.spaceM

            Item {
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 42
                Layout.preferredHeight: 42

                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: root.selected ? VeltoColors.info : Qt.alpha(root.accent, VeltoColors.isDark ? 0.2 : 0.12)

                    KitIcon {
                        visible: root.selected
                        anchors.centerIn: parent
                        glyph: "check"
                        size: 20
                        tone: Theme.lightInk
                    }
                    Label {
                        visible: !root.selected
                        anchors.centerIn: parent
                        text: root.tile.initial ?? "?"
                        textFormat: Text.PlainText
                        color: root.accent
                        // The letter must stay inside its disc whatever the text size.
                        font: Theme.fixedSans(16, Font.ExtraBold, 0)
                    }
                }
                Rectangle {
                    visible: root.unread
                    x: -1
                    y: -1
                    width: 11
                    height: 11
                    radius: width / 2
                    color: Theme.accent
                    border.width: 2
                    border.color: VeltoColors.surface
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs

                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceS

                    Label {
                        Layout.fillWidth: true
                        text: root.tile.sender ?? ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: VeltoColors.text
                        font: Theme.sans(14.5, root.unread ? Font.ExtraBold : Font.DemiBold, 0)
                    }
                    Label {
                        text: root.tile.time ?? ""
                        textFormat: Text.PlainText
                        color: root.unread ? VeltoColors.tabDark : VeltoColors.faint
                        font.pointSize: Theme.caption.pointSize
                        font.weight: root.unread ? Font.Bold : Font.Normal
                        font.family: Theme.bodyMedium.family
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceXs

                    Label {
                        Layout.fillWidth: true
                        text: root.tile.subject ?? ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: root.unread ? VeltoColors.text : VeltoColors.muted
                        font: Theme.sans(13.5, root.unread ? Font.Bold : Font.Medium, 0)
                    }
                    KitIcon {
                        visible: root.tile.attachments ?? false
                        glyph: "attach_file"
                        size: 16
                        tone: VeltoColors.faint
                        Accessible.name: "Berlampiran"
                    }
                }
                Label {
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: root.tile.preview ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    maximumLineCount: 2
                    color: VeltoColors.muted
                    font: Theme.bodySmall
                }
                Flow {
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceXxs
                    visible: (root.tile.tags ?? []).length > 0
                    spacing: Theme.spaceXs

                    Repeater {
                        model: root.tile.tags ?? []

                        delegate: Rectangle {
                            id: tagItem

                            required property var modelData

                            width: Math.min(tagRow.implicitWidth + Theme.spaceS * 2, 180 + Theme.spaceS * 2 + 16)
                            height: tagRow.implicitHeight + 4
                            radius: Theme.radiusTag
                            color: Qt.alpha(tagItem.modelData.color, 0.1)

                            Row {
                                id: tagRow

                                anchors.centerIn: parent
                                spacing: Theme.spaceXxs

                                KitIcon {
                                    visible: (tagItem.modelData.icon ?? "").length > 0
                                    anchors.verticalCenter: parent.verticalCenter
                                    glyph: tagItem.modelData.icon ?? ""
                                    size: 12
                                    tone: tagItem.modelData.color
                                }
                                Label {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: Math.min(implicitWidth, 180)
                                    text: tagItem.modelData.label
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    color: tagItem.modelData.color
                                    font.pointSize: Theme.badge.pointSize
                                    font.weight: Font.Bold
                                    font.family: Theme.bodyMedium.family
                                }
                            }
                        }
                    }
                }
            }
        }
}
