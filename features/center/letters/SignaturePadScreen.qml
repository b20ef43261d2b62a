pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// The full page on which a signature is drawn; it closes with the PNG bytes or nothing.
Rectangle {
    id: root

    property string title: "Tanda tangan Anda"
    // The drawing as PNG bytes; nothing when the page was left otherwise.
    signal drawn(var png)

    function finish() {
        if (!pad.hasEnoughInk()) {
            VeltoOneAppState.showToast("Goreskan tanda tangan Anda terlebih dahulu", true);
            return;
        }
        const png = pad.exportPng();
        if (png.byteLength === 0) {
            VeltoOneAppState.showToast("Gagal menyimpan tanda tangan. Coba lagi.", true);
            return;
        }
        root.drawn(png);
        root.StackView.view.pop();
    }

    color: VeltoColors.paper

    BigAppBar {
        id: bar

        width: parent.width
        title: root.title
        canGoBack: true
        onBack: root.StackView.view.pop()

        RoundIconButton {
            enabled: pad.strokeCount > 0
            glyph: "undo"
            fill: Theme.transparent
            tooltip: "Urungkan"
            Accessible.name: "Urungkan"
            onClicked: pad.undo()
        }
        RoundIconButton {
            enabled: pad.strokeCount > 0
            glyph: "cleaning_services"
            fill: Theme.transparent
            tooltip: "Hapus semua"
            Accessible.name: "Hapus semua"
            onClicked: pad.clear()
        }
    }
    ColumnLayout {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceL
        spacing: Theme.spaceS

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: Theme.radiusSheet
            color: Theme.qrGround
            border.width: 1
            border.color: VeltoColors.line
            clip: true

            // The pad is white in both themes, so its guide, mark and hint are greys of the
            // paper's own ink rather than palette colours that turn light in the dark theme.
            Rectangle {
                x: Theme.spaceXxlXxxl
                y: parent.height * 0.68
                width: parent.width - 2 * Theme.spaceXxlXxxl
                height: Theme.sizeHairline * 1.2
                color: Theme.fade(Theme.qrInk, 0.18)
            }
            Label {
                x: Theme.spaceXxlXxxl
                y: parent.height * 0.68 - height - Theme.spaceXxlXxxl - Theme.spaceXxs
                text: "×"
                textFormat: Text.PlainText
                font: Theme.sans(26, Font.Light, 0)
                color: Theme.fade(Theme.qrInk, 0.36)
            }
            Column {
                anchors.centerIn: parent
                visible: pad.strokeCount === 0
                spacing: Theme.spaceXs

                KitIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    glyph: "gesture"
                    size: Theme.sizeIconLarge
                    tone: Theme.fade(Theme.qrInk, 0.5)
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Tanda tangan di area ini"
                    textFormat: Text.PlainText
                    font: Theme.titleMedium
                    color: Theme.fade(Theme.qrInk, 0.68)
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Putar ponsel ke mode lanskap untuk area lebih lega"
                    textFormat: Text.PlainText
                    font: Theme.caption
                    color: Theme.fade(Theme.qrInk, 0.68)
                }
            }
            SignaturePad {
                id: pad

                objectName: "signaturePad"
                anchors.fill: parent
                Accessible.role: Accessible.Canvas
                Accessible.name: "Area tanda tangan"
                Accessible.description: "Goreskan tanda tangan dengan jari"

                DragHandler {
                    id: drag

                    target: null
                    dragThreshold: 0
                    onActiveChanged: {
                        if (drag.active)
                            pad.start(drag.centroid.pressPosition.x, drag.centroid.pressPosition.y); // qmllint disable
                        else
                            pad.end();
                    }
                    onCentroidChanged: {
                        if (drag.active)
                            pad.move(drag.centroid.position.x, drag.centroid.position.y); // qmllint disable
                    }
                }
                TapHandler {
                    onTapped: eventPoint => {
                        pad.start(eventPoint.position.x, eventPoint.position.y);
                        pad.end();
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            Repeater {
                model: pad.inks

                delegate: Button {
                    id: swatch

                    required property var modelData

                    Layout.preferredWidth: Theme.sizeTap
                    Layout.preferredHeight: Theme.sizeTap
                    ToolTip.text: "Tinta " + swatch.modelData.name.toLowerCase()
                    ToolTip.visible: hovered
                    objectName: "inkSwatch"
                    Accessible.name: "Tinta " + swatch.modelData.name.toLowerCase()
                    // The chosen ink is told as the selected one of the set.
                    Accessible.selected: Qt.colorEqual(pad.ink, swatch.modelData.color)
                    onClicked: pad.ink = swatch.modelData.color

                    background: Rectangle {
                        anchors.centerIn: parent
                        width: parent.width * 0.62
                        height: width
                        radius: width / 2
                        color: swatch.modelData.color
                        border.width: Theme.sizeOutlineStrong * 2
                        border.color: Qt.colorEqual(pad.ink, swatch.modelData.color) ? Theme.accent : Theme.qrGround

                        Behavior on border.color {
                            ColorAnimation {
                                duration: Theme.motionFast
                            }
                        }
                    }
                    contentItem: Item {}
                }
            }
            KitIcon {
                glyph: "line_weight"
                tone: VeltoColors.muted
            }
            KitSlider {
                Layout.fillWidth: true
                from: 1.6
                to: 6.5
                value: pad.penWidth
                onMoved: pad.penWidth = value
                Accessible.name: "Ketebalan " + pad.penWidth.toFixed(1)
            }
            Item {
                Layout.preferredWidth: Theme.sizeIcon
                Layout.preferredHeight: Theme.sizeIcon

                Rectangle {
                    anchors.centerIn: parent
                    width: pad.penWidth * 2.2
                    height: width
                    radius: width / 2
                    color: pad.ink
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            KitButton {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: "Batal"
                onClicked: root.StackView.view.pop()
            }
            AccentButton {
                objectName: "useSignature"
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                text: "Gunakan tanda tangan"
                glyph: Theme.iconCheck
                onClicked: root.finish()
            }
        }
    }
}
