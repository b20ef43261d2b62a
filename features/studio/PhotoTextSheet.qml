import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Core
import Velto.Studio
import Velto.Widgets

// qmllint disable

// The text editor: a new text layer, or the settings of one already on the photo.
Popup {
    id: root

    required property var studio
    required property var palette
    property color textColor: Theme.studioWhite
    // The layer being edited, or -1 for a new one.
    property int editIndex: -1
    property int align: Qt.AlignHCenter
    property real size: 1

    function openNew() {
        more.checked = false;
        root.editIndex = -1;
        textField.text = "";
        background.checked = true;
        root.align = Qt.AlignHCenter;
        root.size = 1;
        root.open();
        textField.forceActiveFocus();
    }
    function openEdit(index) {
        const info = root.studio.editor.layerInfo(index);
        if (info.kind !== "text")
            return;
        root.editIndex = index;
        textField.text = info.text;
        root.textColor = info.color;
        background.checked = info.background;
        styleBox.currentIndex = info.style;
        root.align = info.align;
        root.size = info.size;
        // A text set apart from the defaults shows its settings.
        more.checked = info.align !== Qt.AlignHCenter || info.size !== 1;
        root.open();
        textField.forceActiveFocus();
    }

    objectName: "photoStudioTextSheet"
    anchors.centerIn: parent
    width: Math.min(parent.width - 32, 480)
    modal: true
    // The style's own dim is light in the dark theme: over the studio's black page it would
    // wash the photo out. A black scrim in both.
    Overlay.modal: Rectangle {
        color: Theme.fade(Theme.studioBlack, 0.54)
    }
    padding: 16
    background: Rectangle {
        radius: 16
        color: Theme.studioSurface
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 10

        Label {
            text: "Teks"
            color: Theme.studioInk
            font: Theme.studioTitle
        }
        TextArea {
            id: textField

            objectName: "photoStudioTextField"
            Accessible.name: "Ketik teks"
            Layout.fillWidth: true
            Layout.maximumHeight: 140
            placeholderText: "Ketik teks"
            placeholderTextColor: Theme.studioInkSoft
            color: Theme.studioWhite
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            horizontalAlignment: root.align === Qt.AlignLeft ? TextEdit.AlignLeft : root.align === Qt.AlignRight ? TextEdit.AlignRight : TextEdit.AlignHCenter
        }
        StudioColorRow {
            Layout.fillWidth: true
            colors: root.palette
            selected: root.textColor
            onPicked: c => root.textColor = c
        }
        StudioSlider {
            objectName: "photoStudioTextSize"
            Layout.fillWidth: true
            Layout.leftMargin: -16
            Layout.rightMargin: -16
            visible: more.checked
            label: "Ukuran"
            from: 0.3
            to: 3
            value: root.size
            valueText: root.size.toFixed(1) + "×"
            onMoved: v => root.size = Math.round(v * 10) / 10
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            KitSwitch {
                id: background

                checked: true
                text: "Latar"
                // The studio is dark whatever the program's theme.
                ink: Theme.studioInk
            }
            IconToolButton {
                objectName: "photoStudioTextAlign"
                visible: more.checked
                glyph: root.align === Qt.AlignLeft ? "format_align_left" : root.align === Qt.AlignRight ? "format_align_right" : "format_align_center"
                tooltip: "Rata teks"
                tone: Theme.studioInk
                // Centre, then left, then right.
                onClicked: root.align = root.align === Qt.AlignHCenter ? Qt.AlignLeft : root.align === Qt.AlignLeft ? Qt.AlignRight : Qt.AlignHCenter
            }
            KitComboBox {
                id: styleBox

                Layout.fillWidth: true
                fill: Theme.studioSelected
                panel: Theme.studioSurface
                ink: Theme.studioInk
                quiet: Theme.studioInkSoft
                line: Theme.studioTrack
                hoverFill: Theme.studioHover
                Accessible.name: "Gaya huruf"
                model: ["Inter", "Bricolage Grotesque", "Playfair Display", "Bebas Neue", "Pacifico", "Caveat", "Permanent Marker", "Lobster", "Roboto Mono", "Merriweather"]
            }
            // The alignment and the size wait here, so the first look stays on the text.
            IconToolButton {
                id: more

                objectName: "photoStudioTextMore"
                glyph: "more_horiz"
                tooltip: "Lainnya"
                tone: more.checked ? Theme.studioAccent : Theme.studioInk
                onClicked: more.checked = !more.checked
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight

            KitButton {
                text: "Kembali"
                buttonHeight: 44
                fill: Theme.studioSelected
                ink: Theme.studioInk
                onClicked: root.close()
            }
            KitButton {
                objectName: "photoStudioTextDone"
                text: "Selesai"
                buttonHeight: 44
                fill: Theme.studioAccent
                ink: Theme.studioWhite
                onClicked: {
                    if (root.editIndex >= 0)
                        root.studio.editor.updateText(root.editIndex, textField.text, root.textColor, background.checked, styleBox.currentIndex, root.align, root.size);
                    else
                        root.studio.editor.addText(textField.text, root.textColor, background.checked, styleBox.currentIndex, root.align, root.size);
                    root.close();
                }
            }
        }
    }
}
