import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Assistant
import Velto.Core
import Velto.Widgets

// qmllint disable

// The panel under the scene: what was heard, clarify choices, quick services, suggestions and
// the typing box with send or stop.
Rectangle {
    id: root

    required property AssistantScreenState desk
    required property var view

    signal transcript
    signal heardTapped

    implicitHeight: column.implicitHeight + 2 * Theme.spaceM
    color: VeltoColors.surface
    radius: 22

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: parent.radius
        color: parent.color
    }
    Column {
        id: column

        x: Theme.spaceL
        y: Theme.spaceM
        width: root.width - 2 * Theme.spaceL
        spacing: Theme.spaceS

        AbstractButton {
            objectName: "assistantHeard"
            width: parent.width
            visible: root.view.heard !== undefined
            implicitHeight: heardRow.implicitHeight
            Accessible.role: Accessible.Button
            Accessible.name: "Terdengar: " + (root.view.heard ? root.view.heard.text : "") + ". Ketuk untuk membetulkan"
            onClicked: root.heardTapped()

            contentItem: RowLayout {
                id: heardRow

                spacing: Theme.spaceS

                KitIcon {
                    glyph: "hearing"
                    tone: VeltoColors.ink3
                }
                Text {
                    Layout.fillWidth: true
                    text: "Terdengar: “" + (root.view.heard ? root.view.heard.text : "") + "”"
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: Theme.bodySmall
                    color: VeltoColors.text
                }
                KitIcon {
                    glyph: "edit"
                    tone: VeltoColors.ink3
                }
            }
        }
        AssistantChipLine {
            width: parent.width
            label: "Atau: "
            prefix: "assistantAlt"
            items: root.view.heard ? root.view.heard.alternatives : []
            onPicked: index => root.desk.correctHeard(root.view.heard.alternatives[index])
        }
        AssistantChipLine {
            width: parent.width
            label: "Pilih"
            prefix: "assistantChoice"
            glyph: "touch_app"
            tone: root.view.accentInk
            edge: root.view.choiceEdge
            items: root.view.choices
            onPicked: index => root.desk.chooseClarify(index)
        }
        AssistantChipLine {
            width: parent.width
            label: "Layanan cepat"
            prefix: "assistantQuick"
            items: root.view.quick
            onPicked: index => root.desk.openQuick(root.view.quick[index].index)
        }
        AssistantChipLine {
            width: parent.width
            prefix: "assistantSuggestion"
            items: root.view.suggestions
            onPicked: index => root.desk.sendText(root.view.suggestions[index])
        }
        RowLayout {
            width: parent.width
            spacing: Theme.spaceS

            IconToolButton {
                objectName: "assistantTranscriptButton"
                glyph: "notes"
                tooltip: "Transkrip percakapan"
                onClicked: root.transcript()
            }
            TextArea {
                id: field

                objectName: "assistantInput"
                Layout.fillWidth: true
                Layout.maximumHeight: 3 * Theme.sizeChip
                placeholderText: root.view.hint
                text: root.desk.typed
                wrapMode: TextArea.Wrap
                font: Theme.bodyMedium
                color: VeltoColors.text
                Accessible.name: "Ketik keperluan Anda"
                onTextChanged: if (text !== root.desk.typed)
                    root.desk.typed = text
                Keys.onPressed: event => {
                    if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && !(event.modifiers & Qt.ShiftModifier)) {
                        event.accepted = true;
                        root.desk.sendTyped();
                    } else if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
                        // The box takes no tab characters: Tab moves on, as from every field.
                        event.accepted = true;
                        field.nextItemInFocusChain(event.key === Qt.Key_Tab).forceActiveFocus(event.key === Qt.Key_Tab ? Qt.TabFocusReason : Qt.BacktabFocusReason);
                    }
                }
                background: Rectangle {
                    radius: Theme.radiusCard
                    color: VeltoColors.paper
                    border.width: field.activeFocus ? 2 : 1
                    border.color: field.activeFocus ? VeltoColors.ink : VeltoColors.line
                }
            }
            RoundIconButton {
                objectName: root.view.busy ? "assistantStop" : "assistantSend"
                glyph: root.view.busy ? "stop" : "send"
                tooltip: root.view.busy ? "Hentikan" : "Kirim"
                fill: Theme.primary
                ink: Theme.textOnPrimary
                onClicked: root.view.busy ? root.desk.stopTurn() : root.desk.sendTyped()
            }
        }
    }
}
