pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// The sources of an answer (numbered, under "Sumber") or the documents a question mentions (on
// the dark bubble), as chips that open the source.
Column {
    id: root

    required property var sources
    property bool onDark: false

    signal open(var source)

    // The width of all chips on one line: a bubble sized to its text widens to show them.
    readonly property real naturalWidth: {
        let total = 0;
        for (let i = 0; i < chips.count; ++i) {
            const chip = chips.itemAt(i);
            if (chip)
                total += chip.implicitWidth + (i > 0 ? flow.spacing : 0);
        }
        return total;
    }

    spacing: Theme.spaceXsS

    Text {
        visible: !root.onDark
        text: "Sumber"
        color: VeltoColors.muted
        font: Theme.labelMedium
        Accessible.role: Accessible.Heading
    }
    Flow {
        id: flow

        width: root.width
        spacing: Theme.spaceXsS
        Repeater {
            id: chips

            model: root.sources
            delegate: AbstractButton {
                id: chip

                required property var modelData
                readonly property color tone: chip.modelData.mentioned ? VeltoColors.accentAi : (chip.modelData.kind === "drive" ? VeltoColors.kraft : (chip.modelData.kind === "web" ? VeltoColors.info : (chip.modelData.kind === "center" ? VeltoColors.accentCenter : VeltoColors.ok)))

                objectName: "sourceChip"
                implicitHeight: 30
                implicitWidth: chipRow.implicitWidth + Theme.spaceM * 2
                Accessible.name: (chip.modelData.number > 0 ? "Sumber " + chip.modelData.number + ": " : "") + chip.modelData.name + ", " + chip.modelData.kindLabel
                onClicked: root.open(chip.modelData)
                background: Rectangle {
                    radius: height / 2
                    color: root.onDark ? Qt.alpha(Theme.chatInkOnAccent, 0.1) : VeltoColors.surface
                    border.color: root.onDark ? Theme.darkHairline : VeltoColors.line
                    border.width: Theme.sizeHairline
                }
                contentItem: Item {
                    Row {
                        id: chipRow

                        x: Theme.spaceM
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.spaceXsS
                        Rectangle {
                            width: 20
                            height: 20
                            radius: 6.4
                            color: Qt.alpha(chip.tone, 0.12)
                            KitIcon {
                                anchors.centerIn: parent
                                glyph: chip.modelData.mentioned ? "alternate_email" : (chip.modelData.kind === "drive" ? "description" : (chip.modelData.kind === "web" ? "public" : (chip.modelData.kind === "center" ? "apartment" : "menu_book")))
                                size: 12
                                tone: chip.tone
                            }
                        }
                        Text {
                            visible: chip.modelData.number > 0
                            anchors.verticalCenter: parent.verticalCenter
                            text: chip.modelData.number + "  "
                            textFormat: Text.PlainText
                            color: VeltoColors.muted
                            font: Theme.badge
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            // A name is cut by the window's width, not by the bubble's.
                            width: Math.min(implicitWidth, Math.max(80, Math.min(190, (root.Window.width > 0 ? root.Window.width : root.width) - 160)))
                            text: chip.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: root.onDark ? Theme.chatInkOnAccent : VeltoColors.text
                            font: Theme.caption
                        }
                    }
                }
            }
        }
    }
}
