import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// "Tambah teks" / "Ubah teks": the text, its colour, the dark box, the size and whether it shows
// for the whole video or three seconds from the current position. Its values live here until it
// closes; answered carries the outcome ("ok", "delete" or undefined) and those values.
VeltoSheet {
    id: root

    property int index: -1
    property string positionText: "0:00.0"
    property var swatches: []
    property string chosenColor

    signal answered(int index, var outcome, var values)

    function show(index, overlay) {
        root.index = index;
        const o = overlay ?? {};
        field.text = String(o.text ?? "");
        root.chosenColor = String(o.color ?? root.swatches[0].value);
        darkBox.checked = o.background !== undefined;
        sizeSlider.value = Number(o.size ?? 26);
        whole.checked = index < 0 || (o.start === undefined && o.end === undefined);
        root.open();
        field.forceActiveFocus();
    }

    objectName: "videoOverlaySheet"
    title: root.index >= 0 ? "Ubah teks" : "Tambah teks"
    onFinished: value => root.answered(root.index, value, {
                "text": field.text,
                "color": root.chosenColor,
                "dark": darkBox.checked,
                "size": sizeSlider.value,
                "whole": whole.checked
            })

    ColumnLayout {
        width: root.width
        spacing: Theme.spaceS

        TextField {
            id: field

            objectName: "videoOverlayText"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            placeholderText: "Tulis teks di atas video"
            maximumLength: 200
            Accessible.name: "Teks"
            onAccepted: root.closeWith("ok")
        }
        Label {
            Layout.leftMargin: Theme.spaceL
            text: "Warna teks"
            color: VeltoColors.text
        }
        Row {
            Layout.leftMargin: Theme.spaceS

            Repeater {
                model: root.swatches

                AbstractButton {
                    id: swatch

                    required property var modelData
                    readonly property bool chosen: root.chosenColor === swatch.modelData.value

                    objectName: "videoSwatch-" + swatch.modelData.name
                    width: 48
                    height: 48
                    Accessible.name: "Warna " + swatch.modelData.name
                    Accessible.checkable: true
                    Accessible.checked: swatch.chosen
                    onClicked: root.chosenColor = swatch.modelData.value

                    contentItem: Item {
                        Rectangle {
                            anchors.centerIn: parent
                            width: 30
                            height: 30
                            radius: 15
                            color: swatch.modelData.value
                            border.width: swatch.chosen ? 3 : 1
                            border.color: swatch.chosen ? Theme.studioAccent : VeltoColors.line
                        }
                    }
                    background: Item {
                    }
                }
            }
        }
        KitSwitch {
            id: darkBox

            objectName: "videoOverlayDark"
            Layout.leftMargin: Theme.spaceS
            text: "Latar gelap"
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL

            Label {
                text: "Ukuran"
                color: VeltoColors.text
            }
            KitSlider {
                id: sizeSlider

                objectName: "videoOverlaySize"
                Layout.fillWidth: true
                from: 14
                to: 56
                stepSize: 1
                value: 26
                Accessible.name: "Ukuran " + Math.round(sizeSlider.value)
            }
        }
        ColumnLayout {
            Layout.leftMargin: Theme.spaceS
            spacing: 0

            KitSwitch {
                id: whole

                objectName: "videoOverlayWhole"
                text: "Tampil sepanjang video"
                checked: true
            }
            Label {
                Layout.leftMargin: Theme.spaceXl + Theme.spaceL
                visible: !whole.checked
                text: "Mulai " + root.positionText + " selama 3 detik"
                textFormat: Text.PlainText
                color: VeltoColors.muted
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            Layout.bottomMargin: Qt.inputMethod.keyboardRectangle.height + 16

            KitTextButton {
                objectName: "videoOverlayDelete"
                visible: root.index >= 0
                flat: true
                text: "Hapus"
                Material.foreground: VeltoColors.bad
                onClicked: root.closeWith("delete")
            }
            Item {
                Layout.fillWidth: true
            }
            KitButton {
                objectName: "videoOverlayApply"
                text: "Terapkan"
                fill: Theme.accent
                ink: Theme.textOnAccent
                onClicked: root.closeWith("ok")
            }
        }
    }
}
