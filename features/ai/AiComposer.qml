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

    function focusField() {
        field.forceActiveFocus();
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

        Flow {
            Layout.fillWidth: true
            spacing: Theme.spaceXsS

            Button {
                id: depthChip

                objectName: "depthChip"
                flat: true
                text: "Kedalaman: " + root.screen.depthLabel
                font: Theme.chip
                onClicked: depthMenu.open()

                Menu {
                    id: depthMenu

                    y: -implicitHeight
                    Repeater {
                        model: root.screen.depths
                        delegate: MenuItem {
                            required property var modelData

                            text: modelData.label + " — " + modelData.description
                            enabled: modelData.allowed
                            checkable: true
                            checked: modelData.id === root.screen.depth
                            onTriggered: root.screen.setDepth(modelData.id)
                        }
                    }
                }
            }
            Button {
                objectName: "webChip"
                visible: root.screen.webAvailable
                flat: true
                checkable: true
                checked: root.screen.webOn
                text: "Riset web"
                font: Theme.chip
                onToggled: root.screen.setWeb(checked)
            }
            Button {
                objectName: "backgroundChip"
                visible: root.screen.canBackground
                flat: true
                checkable: true
                checked: root.screen.background
                text: "Kerjakan di latar"
                font: Theme.chip
                onToggled: root.screen.setBackground(checked)
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: Math.min(field.implicitHeight, 160) + Theme.spaceS * 2
                radius: Theme.radiusPanel
                color: VeltoColors.surface
                border.color: field.activeFocus ? VeltoColors.accentAi : VeltoColors.line
                border.width: Theme.sizeHairline

                ScrollView {
                    anchors.fill: parent
                    anchors.margins: Theme.spaceXs

                    TextArea {
                        id: field

                        objectName: "aiComposerField"
                        placeholderText: "Tanya Velto AI…"
                        text: root.screen.composerText
                        wrapMode: TextArea.Wrap
                        font: Theme.bodyMedium
                        color: VeltoColors.text
                        background: Item {}
                        Accessible.name: "Pertanyaan untuk Velto AI"
                        onTextChanged: root.screen.composerText = text
                        Keys.onPressed: event => {
                            if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && !(event.modifiers & Qt.ShiftModifier)) {
                                event.accepted = true;
                                root.screen.send();
                            }
                        }
                    }
                }
            }
            RoundIconButton {
                objectName: root.screen.busy ? "aiStop" : "aiSend"
                glyph: root.screen.busy ? "stop" : Theme.iconSend
                tooltip: root.screen.busy ? "Hentikan jawaban" : "Kirim"
                enabled: root.screen.busy || root.screen.hasText
                onClicked: root.screen.busy ? root.screen.stop() : root.screen.send()
            }
        }
    }
}
