import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// The ordering editor: one card per option with its position, dragged by its handle (or a long
// press) or moved with the arrows; until the first move, a hint offers to keep the order shown.
ColumnLayout {
    id: root

    property var cards: []
    property bool answered: false
    readonly property real step: 72

    signal moved(int from, int to)
    signal saveAsked

    spacing: Theme.spaceSM

    Repeater {
        model: root.cards

        Rectangle {
            id: card

            required property var modelData
            required property int index

            Layout.fillWidth: true
            implicitHeight: Math.max(60, cardRow.implicitHeight + 2 * Theme.spaceS)
            radius: Theme.radiusCard
            color: VeltoColors.surface
            border.width: 1
            border.color: root.answered ? VeltoColors.tint(VeltoColors.text, 0.35) : VeltoColors.line
            z: drag.active ? 2 : 0
            objectName: "orderCard"
            // The card's elevation: 0 at rest, 8 while dragged.
            property real lift: drag.active ? 8 : 0

            Behavior on lift {
                NumberAnimation {
                    duration: Theme.motionReduced ? 0 : 140
                }
            }
            transform: Translate {
                y: drag.active ? drag.translation.y : 0
            }

            // Lifted while dragged: a soft black shadow grows under the card as it rises.
            SoftShadow {
                objectName: "orderCardShadow"
                z: -1
                anchors.fill: parent
                visible: card.lift > 0
                radius: card.radius
                blur: card.lift
                offsetY: card.lift / 2
                strength: VeltoColors.isDark ? 0.6 : 0.3
                color: Theme.shadowInk
            }
            DragHandler {
                id: drag

                target: null
                yAxis.enabled: true
                xAxis.enabled: false
                onActiveChanged: {
                    if (!drag.active) {
                        const to = Math.max(0, Math.min(root.cards.length - 1, card.index + Math.round(drag.translation.y / (card.height + root.spacing))));
                        if (to !== card.index)
                            root.moved(card.index, to);
                    }
                }
            }
            RowLayout {
                id: cardRow

                anchors.fill: parent
                anchors.leftMargin: Theme.spaceS
                anchors.rightMargin: Theme.spaceXs
                spacing: Theme.spaceS

                KitIcon {
                    glyph: "drag_indicator"
                    tone: VeltoColors.faint
                    Accessible.ignored: false
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "Seret untuk memindahkan"
                }
                Rectangle {
                    implicitWidth: 28
                    implicitHeight: 28
                    radius: 8
                    color: root.answered ? VeltoColors.ink : VeltoColors.paper2

                    Label {
                        anchors.centerIn: parent
                        text: card.modelData.number
                        textFormat: Text.PlainText
                        font: Theme.labelLarge
                        color: root.answered ? AsmStyle.lightInk : VeltoColors.muted
                    }
                }
                Label {
                    Layout.fillWidth: true
                    text: card.modelData.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.sans(14.5, Font.Normal, 0)
                    lineHeight: 1.35
                    color: VeltoColors.text
                }
                Column {
                    IconToolButton {
                        implicitWidth: 48
                        implicitHeight: 44
                        iconSize: 24
                        glyph: "keyboard_arrow_up"
                        tooltip: "Naikkan"
                        tone: VeltoColors.muted
                        enabled: !card.modelData.first
                        onClicked: root.moved(card.index, card.index - 1)
                    }
                    IconToolButton {
                        implicitWidth: 48
                        implicitHeight: 44
                        iconSize: 24
                        glyph: "keyboard_arrow_down"
                        tooltip: "Turunkan"
                        tone: VeltoColors.muted
                        enabled: !card.modelData.last
                        onClicked: root.moved(card.index, card.index + 1)
                    }
                }
            }
        }
    }
    Rectangle {
        Layout.fillWidth: true
        visible: !root.answered
        implicitHeight: hint.implicitHeight + 2 * Theme.spaceM
        radius: Theme.radiusNote
        color: VeltoColors.infoSoft

        ColumnLayout {
            id: hint

            anchors.fill: parent
            anchors.margins: Theme.spaceM
            spacing: Theme.spaceXs

            Label {
                Layout.fillWidth: true
                text: "Seret atau pakai panah untuk mengurutkan. Bila urutan ini sudah benar, simpan sebagai jawaban."
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.info
            }
            TextLinkButton {
                objectName: "orderSave"
                text: "Simpan urutan"
                ink: VeltoColors.info
                onClicked: root.saveAsked()
            }
        }
    }
}
