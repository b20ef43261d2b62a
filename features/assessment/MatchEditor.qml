import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// The matching editor: one card per left item with its partner slot; a tap opens the partner
// sheet, where a right item already used elsewhere moves to this one.
ColumnLayout {
    id: root

    // The runner state whose pair choices the sheet offers; set by the question once made.
    property var runner
    property var rows: []
    property string line
    property color selectedFill: VeltoColors.surface

    spacing: Theme.spaceSM

    Label {
        objectName: "matchLine"
        Layout.fillWidth: true
        text: root.line
        textFormat: Text.PlainText
        font: Theme.bodySmall
        color: VeltoColors.muted
    }
    Repeater {
        model: root.rows

        Rectangle {
            id: card

            required property var modelData
            required property int index

            Layout.fillWidth: true
            implicitHeight: cardColumn.implicitHeight
            radius: Theme.radiusCard
            color: VeltoColors.surface
            border.width: 1
            border.color: card.modelData.paired ? VeltoColors.tint(VeltoColors.text, 0.35) : VeltoColors.line

            ColumnLayout {
                id: cardColumn

                width: parent.width
                spacing: 0

                RowLayout {
                    Layout.fillWidth: true
                    Layout.margins: Theme.spaceM
                    spacing: Theme.spaceS

                    Rectangle {
                        implicitWidth: 26
                        implicitHeight: 26
                        radius: 8
                        color: VeltoColors.kraftLight

                        Label {
                            anchors.centerIn: parent
                            text: card.modelData.number
                            textFormat: Text.PlainText
                            font: Theme.labelMedium
                            color: VeltoColors.kraftDark
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        text: card.modelData.text
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.sans(14.5, Font.DemiBold, 0)
                        color: VeltoColors.text
                    }
                }
                AbstractButton {
                    id: slot

                    objectName: "matchSlot"
                    Layout.fillWidth: true
                    implicitHeight: Math.max(48, slotRow.implicitHeight + 2 * Theme.spaceS)
                    Accessible.name: card.modelData.paired ? card.modelData.partner : "Pilih pasangan"
                    onClicked: sheet.pick(card.modelData.leftId, card.index, card.modelData.text, card.modelData.hasEntry)
                    Keys.onReturnPressed: event => UiKit.pressFromKeys(slot, event)
                    Keys.onEnterPressed: event => UiKit.pressFromKeys(slot, event)

                    // The slot ends the card: its lower corners follow the card's, inside its
                    // border.
                    background: Item {
                        Rectangle {
                            anchors.fill: parent
                            anchors.leftMargin: card.border.width
                            anchors.rightMargin: card.border.width
                            anchors.bottomMargin: card.border.width
                            radius: Math.max(0, card.radius - card.border.width)
                            color: card.modelData.paired ? root.selectedFill : VeltoColors.paper2

                            // Square upper corners, under the card's header.
                            Rectangle {
                                width: parent.width
                                height: parent.radius
                                color: parent.color
                            }
                        }
                        Rectangle {
                            width: parent.width
                            height: 1
                            color: VeltoColors.lineSoft
                        }
                    }
                    contentItem: RowLayout {
                        id: slotRow

                        spacing: Theme.spaceS

                        KitIcon {
                            Layout.leftMargin: Theme.spaceM
                            glyph: card.modelData.paired ? "link" : "add_link"
                            size: Theme.sizeIconSmall
                            tone: card.modelData.paired ? VeltoColors.text : VeltoColors.tabDark
                        }
                        Label {
                            Layout.fillWidth: true
                            text: card.modelData.paired ? "<b>" + card.modelData.partnerLetter + ".</b>&nbsp;&nbsp;" + card.modelData.partnerText.replace(/&/g, "&amp;").replace(/</g, "&lt;") : "Pilih pasangan"
                            textFormat: card.modelData.paired ? Text.StyledText : Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.bodyMedium
                            color: card.modelData.paired ? VeltoColors.text : VeltoColors.tabDark
                        }
                        KitIcon {
                            Layout.rightMargin: Theme.spaceM
                            glyph: "unfold_more"
                            size: Theme.sizeIconSmall
                            tone: VeltoColors.faint
                        }
                    }
                }
            }
        }
    }
    VeltoSheet {
        id: sheet

        property string leftId
        property int leftIndex: 0
        property string leftText
        property bool hasEntry: false
        property var choices: []

        function pick(id, index, text, entry) {
            sheet.leftId = id;
            sheet.leftIndex = index;
            sheet.leftText = text;
            sheet.hasEntry = entry;
            sheet.choices = root.runner.pairChoices(id);
            sheet.open();
        }

        parent: Overlay.overlay
        title: "Pasangan untuk butir " + (sheet.leftIndex + 1)
        openFraction: 0.6
        minFraction: 0.35
        maxFraction: 0.92
        onFinished: value => {
            if (value !== undefined)
                root.runner.choosePair(sheet.leftId, value);
        }

        ColumnLayout {
            width: sheet.width - 2 * Theme.spaceL
            x: Theme.spaceL
            spacing: Theme.spaceS

            Label {
                Layout.fillWidth: true
                text: sheet.leftText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodyMedium
                color: VeltoColors.muted
            }
            Repeater {
                model: sheet.choices

                AbstractButton {
                    id: choice

                    required property var modelData

                    objectName: "pairChoice"
                    Layout.fillWidth: true
                    implicitHeight: Math.max(52, choiceRow.implicitHeight + 2 * Theme.spaceS)
                    Accessible.name: modelData.letter + ". " + modelData.text
                    onClicked: sheet.closeWith(modelData.id)
                    Keys.onReturnPressed: event => UiKit.pressFromKeys(choice, event)
                    Keys.onEnterPressed: event => UiKit.pressFromKeys(choice, event)

                    background: Rectangle {
                        radius: Theme.radiusCard
                        color: modelData.current ? root.selectedFill : VeltoColors.surface
                        border.width: modelData.current ? 1.6 : 1
                        border.color: modelData.current ? VeltoColors.text : VeltoColors.line
                    }
                    contentItem: RowLayout {
                        id: choiceRow

                        spacing: Theme.spaceM

                        Rectangle {
                            Layout.leftMargin: Theme.spaceM
                            implicitWidth: 28
                            implicitHeight: 28
                            radius: 14
                            color: modelData.current ? VeltoColors.ink : VeltoColors.paper2

                            Label {
                                anchors.centerIn: parent
                                text: modelData.letter
                                textFormat: Text.PlainText
                                font: Theme.labelLarge
                                color: modelData.current ? AsmStyle.lightInk : VeltoColors.muted
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            Layout.rightMargin: Theme.spaceM
                            spacing: 0

                            Label {
                                Layout.fillWidth: true
                                text: modelData.text
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: Theme.bodyMedium
                                color: VeltoColors.text
                            }
                            Label {
                                Layout.fillWidth: true
                                visible: modelData.note !== ""
                                text: modelData.note
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: Theme.bodySmall
                                color: VeltoColors.warn
                            }
                        }
                    }
                }
            }
            TextLinkButton {
                visible: sheet.hasEntry
                glyph: "link_off"
                text: "Lepas pasangan"
                onClicked: sheet.closeWith("")
            }
            Item {
                Layout.preferredHeight: Theme.spaceL
            }
        }
    }
}
