import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The question being written, the files it is limited to, and "Kirim".
Rectangle {
    id: root

    required property DriveAiState ai

    signal pickScope

    function focusField() {
        field.forceActiveFocus();
    }

    implicitHeight: column.implicitHeight + 2 * Theme.spaceS
    color: VeltoColors.paper

    ColumnLayout {
        id: column

        x: Theme.spaceL
        y: Theme.spaceS
        width: parent.width - 2 * Theme.spaceL
        spacing: Theme.spaceXs

        ListView {
            visible: root.ai.scope.length > 0
            Layout.fillWidth: true
            Layout.preferredHeight: visible ? 36 : 0
            orientation: ListView.Horizontal
            spacing: Theme.spaceXs
            model: root.ai.scope
            clip: true

            delegate: Rectangle {
                id: chip

                required property var modelData

                objectName: "driveAiScopeChip_" + chip.modelData.name
                // The name takes at most 150; the chip is as wide as its row.
                width: chipRow.implicitWidth + Theme.spaceS + Theme.spaceXxs
                height: 32
                radius: height / 2
                color: VeltoColors.surface
                border.width: 1
                border.color: VeltoColors.line

                RowLayout {
                    id: chipRow

                    anchors.left: parent.left
                    anchors.leftMargin: Theme.spaceS
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.spaceXxs

                    KitIcon {
                        glyph: chip.modelData.glyph
                        size: 16
                        tone: chip.modelData.tone
                    }
                    Label {
                        Layout.maximumWidth: 150
                        text: chip.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: Theme.caption
                        color: VeltoColors.text
                    }
                    // Inside the chip's own height, so that the row shows the chip whole.
                    RoundIconButton {
                        Layout.preferredWidth: 28
                        Layout.preferredHeight: 28
                        glyph: "close"
                        iconSize: 16
                        outlineWidth: 0
                        tooltip: "Hapus dari batasan"
                        fill: Theme.transparent
                        onClicked: root.ai.removeScope(chip.modelData.id)
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            RoundIconButton {
                objectName: "driveAiAttach"
                glyph: "attach_file"
                tooltip: "Batasi ke file tertentu"
                fill: Theme.transparent
                ink: root.ai.scope.length > 0 ? VeltoColors.accentAi : VeltoColors.ink3
                onClicked: root.pickScope()
            }
            FieldScrollView {
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(field.implicitHeight, 5 * Theme.bodyMedium.pixelSize * 1.6 + 16)

                TextArea {
                    id: field

                    objectName: "driveAiField"
                    placeholderText: root.ai.hint
                    placeholderTextColor: VeltoColors.faint
                    color: VeltoColors.text
                    wrapMode: TextEdit.Wrap
                    font: Theme.bodyMedium
                    Accessible.name: root.ai.hint
                }
            }
            RoundIconButton {
                id: send

                readonly property bool ready: field.text.trim().length > 0 && !root.ai.sending

                objectName: "driveAiSend"
                glyph: "arrow_upward"
                tooltip: "Kirim"
                enabled: send.ready
                fill: send.ready ? Theme.accent : VeltoColors.paper2
                ink: send.ready ? Theme.cropInk : VeltoColors.faint
                Accessible.name: "Kirim"
                onClicked: {
                    root.ai.send(field.text);
                    field.text = "";
                }

                Behavior on fill  {
                    ColorAnimation {
                        duration: Theme.motionFast
                    }
                }
            }
        }
    }
}
