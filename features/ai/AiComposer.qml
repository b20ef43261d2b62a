pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Ai
import Velto.Core
import Velto.Widgets

// qmllint disable

// The question field with its answer options (depth, web research, "Kerjakan di latar") and
// the send action, which turns into stop while an answer is written.
Rectangle {
    id: root

    required property AiScreenState screen

    // The depth chip was pressed: the page opens its depth sheet.
    signal depthAsked
    // The arrow keys moved the mark in the document picker by step (the page moves it).
    signal pickerMoved(int step)

    // The document of the picker that Enter takes (the page keeps it): -1 for none.
    property int pickerRow: -1

    function focusField() {
        field.forceActiveFocus();
    }

    // Puts an edit of the composer (a mention taken out or inserted) into the field.
    function setText(text, cursor) {
        root.screen.composerText = text;
        field.cursorPosition = Math.min(cursor, field.length);
        field.forceActiveFocus();
        root.screen.mentions.textEdited(field.text, field.cursorPosition, field.selectionStart, field.selectionEnd);
    }

    // Picks the document in row of the mention picker.
    function pickMention(row) {
        const edit = root.screen.mentions.pick(row, field.text, field.cursorPosition);
        root.setText(edit.text, edit.cursor);
    }

    implicitHeight: column.implicitHeight + Theme.spaceM * 2
    color: VeltoColors.paper

    Rectangle {
        width: parent.width
        height: Theme.sizeHairline
        color: VeltoColors.lineSoft
    }
    ColumnLayout {
        id: column

        x: Theme.spaceL
        y: Theme.spaceM
        width: parent.width - Theme.spaceL * 2
        spacing: Theme.spaceS

        Flickable {
            Layout.fillWidth: true
            implicitHeight: options.implicitHeight
            contentWidth: options.implicitWidth
            visible: root.screen.profileKnown
            clip: true
            flickableDirection: Flickable.HorizontalFlick

            Row {
                id: options

                spacing: Theme.spaceXsS

                Repeater {
                    model: root.screen.modes
                    delegate: KitChip {
                        required property var modelData

                        text: modelData.label
                        glyph: modelData.icon
                        chosen: modelData.id === root.screen.mode
                        onClicked: root.screen.setMode(modelData.id)
                    }
                }
                Rectangle {
                    visible: root.screen.modes.length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    width: 1
                    height: 20
                    color: VeltoColors.line
                }
                KitChip {
                    id: depthChip

                    objectName: "depthChip"
                    glyph: "speed"
                    text: root.screen.depthLabel
                    chosen: root.screen.depth !== "auto"
                    enabled: root.screen.depthEnabled
                    onClicked: root.depthAsked()
                }
                KitChip {
                    objectName: "webChip"
                    visible: root.screen.webAvailable
                    glyph: "public"
                    text: "Web"
                    chosen: root.screen.webOn
                    onClicked: root.screen.toggleWeb()
                }
                KitChip {
                    objectName: "backgroundChip"
                    visible: root.screen.canBackground
                    glyph: "hourglass_top"
                    text: "Kerjakan di latar"
                    chosen: root.screen.background
                    onClicked: root.screen.setBackground(!root.screen.background)
                }
            }
        }
        Flow {
            Layout.fillWidth: true
            visible: root.screen.mentions.chips.length > 0
            spacing: Theme.spaceXsS

            Repeater {
                model: root.screen.mentions.chips
                delegate: Rectangle {
                    id: chip

                    required property var modelData

                    objectName: "aiMentionChip"
                    implicitWidth: chipRow.implicitWidth + Theme.spaceSM * 2
                    implicitHeight: Theme.sizeChip
                    radius: Theme.radiusPill
                    color: chipHover.hovered ? VeltoColors.tint(VeltoColors.accentAi, 0.16) : VeltoColors.tint(VeltoColors.accentAi, 0.1)
                    Accessible.role: Accessible.Button
                    Accessible.name: chip.modelData.name

                    // Pressing the chip shows the document; its close button takes it off.
                    HoverHandler {
                        id: chipHover

                        cursorShape: Qt.PointingHandCursor
                    }
                    TapHandler {
                        objectName: "aiMentionChipOpen"
                        onTapped: root.screen.openSource({
                                "kind": "drive",
                                "driveFileId": chip.modelData.id,
                                "name": chip.modelData.name !== "" ? chip.modelData.name : "Dokumen",
                                "mime": chip.modelData.mime
                            })
                    }

                    Row {
                        id: chipRow

                        anchors.centerIn: parent
                        spacing: Theme.spaceXsS
                        KitIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            glyph: chip.modelData.icon
                            size: 16
                            tone: VeltoColors.accentAi
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, 200)
                            text: chip.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: VeltoColors.text
                            font: Theme.chip
                        }
                        IconToolButton {
                            anchors.verticalCenter: parent.verticalCenter
                            glyph: "close"
                            iconSize: 16
                            tooltip: "Lepas dokumen"
                            onClicked: root.screen.mentions.remove(chip.modelData.id)
                        }
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            visible: root.screen.dictation.listening
            spacing: Theme.spaceS
            Accessible.role: Accessible.AlertMessage
            Accessible.name: "Mendengarkan… ketuk tombol merah untuk berhenti"

            KitIcon {
                glyph: "graphic_eq"
                tone: VeltoColors.bad
                scale: 1 + root.screen.dictation.level * 0.4
            }
            Text {
                Layout.fillWidth: true
                text: "Mendengarkan… ketuk tombol merah untuk berhenti"
                maximumLineCount: 2
                wrapMode: Text.Wrap
                color: VeltoColors.text
                font: Theme.bodySmall
            }
        }
        // The box and the button sit on their common bottom, so the button stays level with
        // the last line of a growing question.
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXsS

            Rectangle {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignBottom
                implicitHeight: Math.max(Theme.sizeTap, Math.min(field.implicitHeight, 160) + Theme.spaceS * 2)
                radius: Theme.radiusSheet
                color: VeltoColors.surface
                border.color: root.screen.dictation.listening ? VeltoColors.tint(VeltoColors.bad, 0.5) : Theme.transparent
                border.width: Theme.sizeHairline

                IconToolButton {
                    id: mentionButton

                    objectName: "aiMention"
                    visible: root.screen.mentions.enabled
                    anchors.left: parent.left
                    anchors.bottom: parent.bottom
                    anchors.margins: Theme.spaceXs
                    glyph: "alternate_email"
                    tone: VeltoColors.accentAi
                    tooltip: "Sebut dokumen VelDrive (@)"
                    enabled: !root.screen.busy
                    onClicked: {
                        const edit = root.screen.mentions.insertTrigger(field.text, field.cursorPosition);
                        root.setText(edit.text, edit.cursor);
                    }
                }
                FieldScrollView {
                    anchors.fill: parent
                    anchors.margins: Theme.spaceXs
                    anchors.leftMargin: mentionButton.visible ? mentionButton.width + Theme.spaceXs : Theme.spaceL

                    TextArea {
                        id: field

                        objectName: "aiComposerField"
                        placeholderText: root.screen.background ? "Jelaskan tugas besar untuk dikerjakan di latar…" : (root.screen.mentions.enabled ? "Tanya Velto AI… (@ sebut dokumen)" : "Tanya Velto AI…")
                        text: root.screen.composerText
                        wrapMode: TextArea.Wrap
                        font: Theme.bodyMedium
                        color: VeltoColors.text
                        background: Item {}
                        Accessible.name: "Pertanyaan untuk Velto AI"
                        onTextChanged: {
                            root.screen.composerText = text;
                            root.screen.mentions.textEdited(text, cursorPosition, selectionStart, selectionEnd);
                        }
                        onCursorPositionChanged: root.screen.mentions.textEdited(text, cursorPosition, selectionStart, selectionEnd)
                        // Tab leaves the question for the next control, as in a form: a tab
                        // character means nothing to Velto AI.
                        Keys.onTabPressed: event => {
                            event.accepted = true;
                            field.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason);
                        }
                        Keys.onBacktabPressed: event => {
                            event.accepted = true;
                            field.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason);
                        }
                        Keys.onPressed: event => {
                            const plain = !(event.modifiers & (Qt.ShiftModifier | Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier));
                            // While the document picker is open the keys of a desk pick in it:
                            // the arrows move through the documents found, Enter takes the one
                            // marked, Escape closes the picker.
                            if (root.screen.mentions.open && plain) {
                                const found = root.screen.mentions.results.length;
                                if (event.key === Qt.Key_Escape) {
                                    event.accepted = true;
                                    root.screen.mentions.close();
                                    return;
                                }
                                if (found > 0 && (event.key === Qt.Key_Down || event.key === Qt.Key_Up)) {
                                    event.accepted = true;
                                    root.pickerMoved(event.key === Qt.Key_Down ? 1 : -1);
                                    return;
                                }
                                if (found > 0 && root.pickerRow >= 0 && (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)) {
                                    event.accepted = true;
                                    root.pickMention(Math.min(root.pickerRow, found - 1));
                                    return;
                                }
                            }
                            if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && plain) {
                                event.accepted = true;
                                root.screen.send();
                            }
                        }
                    }
                }
            }
            RoundIconButton {
                readonly property string key: root.screen.busy ? "stop" : (root.screen.hasText ? "send" : (root.screen.dictation.listening ? "mic-on" : "mic"))

                objectName: key === "stop" ? "aiStop" : (key === "send" ? "aiSend" : "aiMic")
                Layout.alignment: Qt.AlignBottom
                glyph: key === "stop" || key === "mic-on" ? "stop" : (key === "send" ? (root.screen.background ? "schedule_send" : "arrow_upward") : "mic_none")
                tooltip: key === "stop" ? "Hentikan jawaban" : (key === "send" ? (root.screen.background ? "Kerjakan di latar" : "Kirim") : (key === "mic-on" ? "Berhenti mendikte" : "Dikte dengan suara"))
                fill: key === "stop" ? VeltoColors.text : (key === "mic-on" ? VeltoColors.bad : VeltoColors.accentAi)
                ink: Theme.onAiAccent
                onClicked: {
                    if (key === "stop")
                        root.screen.stop();
                    else if (key === "send")
                        root.screen.send();
                    else
                        root.screen.dictation.toggle();
                }
            }
        }
    }
}
