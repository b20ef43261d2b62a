import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The clock guard's explanation: an icon, a title, a centred text, "Oke" and, when early leave is
// allowed, "Pulang lebih awal" before it. Closing it any other way chooses nothing.
Dialog {
    id: root

    property string glyph
    property color tone: VeltoColors.info
    property string heading
    property string message
    property bool offerEarlyLeave: false

    signal earlyLeaveChosen

    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 2 * Theme.spaceXxl : 400, 400)
    padding: Theme.spaceXxl

    // The style's own dim is light even in the dark theme; the theme's scrim darkens in both.
    Overlay.modal: Rectangle {
        color: VeltoColors.scrim
    }
    background: Rectangle {
        radius: Theme.radiusSheet
        color: VeltoColors.surface2
    }
    contentItem: ColumnLayout {
        spacing: Theme.spaceM

        KitIcon {
            Layout.alignment: Qt.AlignHCenter // qmllint disable
            glyph: root.glyph
            size: 36
            tone: root.tone
        }
        Label {
            objectName: "dialogTitle"
            Layout.fillWidth: true
            text: root.heading
            textFormat: Text.PlainText
            font: Theme.dialogTitle
            color: VeltoColors.text
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Label {
            objectName: "dialogText"
            Layout.fillWidth: true
            text: root.message
            textFormat: Text.PlainText
            font: Theme.bodyMedium
            color: VeltoColors.muted
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter // qmllint disable
            spacing: Theme.spaceS

            TextLinkButton {
                objectName: "earlyLeave"
                visible: root.offerEarlyLeave
                text: "Pulang lebih awal"
                onClicked: {
                    root.close();
                    root.earlyLeaveChosen();
                }
            }
            AccentButton {
                objectName: "dialogOk"
                fullWidth: false
                text: "Oke"
                onClicked: root.close()
            }
        }
    }
}
