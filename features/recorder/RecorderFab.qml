import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Recorder
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the layouts' attached properties nor the
// members of the state's maps here.
// qmllint disable

// The floating button of the list: a new recording, or the running one.
Button {
    id: root

    property bool active: false
    readonly property color ink: RecorderUi.tone("white", false)

    objectName: "recorderFab"
    text: root.active ? "Sedang merekam" : "Rekam rapat"
    Accessible.name: root.text
    padding: Theme.spaceL
    leftPadding: Theme.spaceXl
    rightPadding: Theme.spaceXl

    background: Rectangle {
        radius: Theme.radiusFab
        color: RecorderUi.tone(root.active ? "error" : "accent", VeltoColors.isDark)
    }
    contentItem: RowLayout {
        spacing: Theme.spaceS

        KitIcon {
            glyph: root.active ? "graphic_eq" : "mic"
            tone: root.ink
        }
        Label {
            text: root.text
            textFormat: Text.PlainText
            font: Theme.filledButton
            color: root.ink
        }
    }
}
