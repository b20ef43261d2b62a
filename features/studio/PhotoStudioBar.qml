import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Studio
import Velto.Widgets

// qmllint disable

// The studio's top bar: close, the frame chip, undo, redo and the confirm button.
Rectangle {
    id: root

    required property var studio
    // The open editor's title ("Gambar", "Potong") in place of the frame chip, or empty.
    property string title

    signal frameRequested
    signal confirmRequested

    height: 56
    color: Theme.studioBlack

    RowLayout {
        anchors.fill: parent
        anchors.rightMargin: 8
        spacing: 4

        IconToolButton {
            objectName: "photoStudioClose"
            glyph: "close"
            tooltip: "Tutup"
            tone: Theme.studioWhite
            onClicked: root.studio.requestClose()
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Label {
                anchors.centerIn: parent
                visible: root.title.length > 0
                text: root.title
                textFormat: Text.PlainText
                color: Theme.studioWhite
                font: Theme.studioTitle
            }
            Button {
                objectName: "photoStudioFrameChip"
                anchors.centerIn: parent
                visible: root.studio.frameChip.length > 0 && root.title.length === 0
                flat: true
                ToolTip.text: "Ubah bingkai"
                ToolTip.visible: hovered
                onClicked: root.frameRequested()
                contentItem: Row {
                    spacing: 6

                    KitIcon {
                        glyph: "filter_frames"
                        size: 18
                        tone: Theme.studioWhite
                    }
                    Label {
                        text: root.studio.frameChip
                        textFormat: Text.PlainText
                        color: Theme.studioWhite
                    }
                }
                background: Rectangle {
                    radius: 16
                    color: Theme.studioSelected
                }
            }
        }
        // The keyboard's undo and redo do what these two do while the studio shows (not under a
        // tool's page; a text field with the focus keeps the keys for its own text).
        Shortcut {
            sequences: [StandardKey.Undo]
            enabled: root.visible && undoButton.enabled
            onActivated: root.studio.editor.undo()
        }
        Shortcut {
            sequences: [StandardKey.Redo]
            enabled: root.visible && redoButton.enabled
            onActivated: root.studio.editor.redo()
        }
        IconToolButton {
            id: undoButton

            objectName: "photoStudioUndo"
            glyph: "undo"
            tooltip: "Urungkan"
            enabled: root.studio.editor.historyPosition >= 1
            tone: enabled ? Theme.studioWhite : Theme.studioIconOff
            onClicked: root.studio.editor.undo()
        }
        IconToolButton {
            id: redoButton

            objectName: "photoStudioRedo"
            glyph: "redo"
            tooltip: "Ulangi"
            enabled: root.studio.editor.canRedo
            tone: enabled ? Theme.studioWhite : Theme.studioIconOff
            onClicked: root.studio.editor.redo()
        }
        Button {
            objectName: "photoStudioConfirm"
            visible: root.studio.confirmLabel.length > 0
            text: root.studio.confirmLabel
            Accessible.name: root.studio.confirmLabel
            onClicked: root.confirmRequested()
            contentItem: Label {
                text: root.studio.confirmLabel
                textFormat: Text.PlainText
                color: Theme.studioWhite
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                implicitHeight: 40
                implicitWidth: 88
                radius: 20
                color: Theme.studioAccent
            }
        }
    }
}
