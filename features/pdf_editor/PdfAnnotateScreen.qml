import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Core
import Velto.PdfEditor
import Velto.Widgets

// qmllint disable

// The annotator over the PDF editor: one page at a time with the tools, colours and a size
// slider below; every mark goes straight into the page.
Rectangle {
    id: root

    required property var editor
    property int startIndex: 0

    signal closed

    objectName: "pdfAnnotateScreen"
    color: VeltoColors.paper2
    Component.onCompleted: root.editor.attachAnnotator(annotator, root.startIndex)

    PdfAnnotateState {
        id: annotator

        objectName: "pdfAnnotateState"
        onTextRequested: (title, hint, initial) => textDialog.ask(title, hint, initial)
        onToast: text => VeltoOneAppState.showToast(text, false)
    }
    BigAppBar {
        id: bar

        // On a narrow window the actions close up, so that the title keeps its room.
        readonly property bool compact: bar.width < 560

        width: parent.width
        title: annotator.title
        canGoBack: true
        onBack: root.closed()

        IconToolButton {
            implicitWidth: bar.compact ? Theme.sizeTap * 0.8 : Theme.sizeTap
            glyph: "undo"
            tooltip: "Urungkan"
            enabled: annotator.canUndo
            onClicked: annotator.undo()
        }
        IconToolButton {
            implicitWidth: bar.compact ? Theme.sizeTap * 0.8 : Theme.sizeTap
            glyph: "chevron_left"
            tooltip: "Sebelumnya"
            enabled: annotator.canPrev
            onClicked: annotator.go(annotator.index - 1)
        }
        IconToolButton {
            implicitWidth: bar.compact ? Theme.sizeTap * 0.8 : Theme.sizeTap
            glyph: "chevron_right"
            tooltip: "Berikutnya"
            enabled: annotator.canNext
            onClicked: annotator.go(annotator.index + 1)
        }
        TextLinkButton {
            objectName: "annotateDone"
            anchors.verticalCenter: parent.verticalCenter
            text: "Selesai"
            onClicked: root.closed()
        }
    }
    Item {
        id: hintLine

        anchors.top: bar.bottom
        width: parent.width
        height: annotator.hint.length > 0 ? hintText.implicitHeight + Theme.spaceS : 0

        Label {
            id: hintText

            anchors.centerIn: parent
            width: parent.width
            visible: annotator.hint.length > 0
            horizontalAlignment: Text.AlignHCenter
            text: annotator.hint
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
            wrapMode: Text.Wrap
        }
    }
    Item {
        id: area

        readonly property real ratio: annotator.pageSize.width / Math.max(1, annotator.pageSize.height)
        readonly property real boxW: width - 16
        readonly property real boxH: height - 16

        anchors.top: hintLine.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: panel.top

        AnnotateCanvas {
            id: canvas

            objectName: "annotateCanvas"
            Accessible.role: Accessible.Graphic
            Accessible.name: annotator.title
            anchors.centerIn: parent
            width: area.boxW / area.ratio <= area.boxH ? area.boxW : area.boxH * area.ratio
            height: width / area.ratio
            annotator: annotator

            // Drag tools take drags only; the others take taps only.
            DragHandler {
                id: drawing

                property point last

                target: null
                enabled: annotator.tool !== "" && ["ink", "highlight", "rect", "ellipse", "line", "arrow", "whiteout", "move", "texthl", "underline", "strike"].indexOf(annotator.tool) >= 0
                dragThreshold: 2
                onActiveChanged: {
                    if (active) {
                        const p = drawing.centroid.pressPosition;
                        drawing.last = p;
                        annotator.press(p.x, p.y, canvas.width, canvas.height);
                    } else {
                        annotator.release();
                    }
                }
                onCentroidChanged: {
                    if (!active)
                        return;
                    const p = drawing.centroid.position;
                    annotator.drag(p.x, p.y, p.x - drawing.last.x, p.y - drawing.last.y, canvas.width, canvas.height);
                    drawing.last = p;
                }
            }
            TapHandler {
                enabled: !drawing.enabled
                onTapped: eventPoint => annotator.tap(eventPoint.position.x, eventPoint.position.y, canvas.width, canvas.height)
            }
        }
    }
    Rectangle {
        id: panel

        anchors.bottom: parent.bottom
        width: parent.width
        height: tools.height + colors.height + slider.height + 2 * Theme.spaceS
        color: VeltoColors.surface

        ListView {
            id: tools

            objectName: "annotateTools"
            y: Theme.spaceXs
            width: parent.width
            height: Theme.sizeTap + Theme.spaceL
            orientation: ListView.Horizontal
            clip: true
            spacing: Theme.spaceXxs
            model: annotator.tools

            // The mouse wheel scrolls the row sideways: in a narrow window the tools past its
            // edge are otherwise out of reach without a touch pad.
            WheelHandler {
                readonly property real first: tools.originX
                readonly property real last: tools.originX + tools.contentWidth - tools.width

                target: null
                enabled: last > first
                onWheel: event => {
                    const delta = event.angleDelta.x !== 0 ? event.angleDelta.x : event.angleDelta.y;
                    tools.contentX = Math.max(first, Math.min(last, tools.contentX - delta / 120 * 3 * 56));
                }
            }

            delegate: ToolButton {
                id: toolButton

                required property var modelData

                width: Math.max(64, toolLabel.implicitWidth + Theme.spaceS)
                height: tools.height
                checked: annotator.tool === toolButton.modelData.id
                Accessible.name: toolButton.modelData.label
                Accessible.checkable: true
                Accessible.checked: toolButton.checked
                onClicked: annotator.tool = toolButton.modelData.id

                background: Rectangle {
                    radius: Theme.radiusControl
                    color: toolButton.checked ? VeltoColors.infoSoft : Theme.transparent
                }
                contentItem: Column {
                    spacing: Theme.spaceXxs

                    KitIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        glyph: toolButton.modelData.glyph
                        tone: toolButton.checked ? VeltoColors.info : VeltoColors.text
                    }
                    Label {
                        id: toolLabel

                        anchors.horizontalCenter: parent.horizontalCenter
                        text: toolButton.modelData.label
                        textFormat: Text.PlainText
                        font: Theme.caption
                        color: toolButton.checked ? VeltoColors.info : VeltoColors.text
                    }
                }
            }
        }
        Row {
            id: colors

            anchors.top: tools.bottom
            x: Theme.spaceL
            height: Theme.sizeTap
            spacing: Theme.spaceS

            Repeater {
                model: annotator.colors

                // A button, so that Tab reaches each colour and Space picks it, with the
                // window's focus ring around it.
                delegate: AbstractButton {
                    id: swatch

                    required property var modelData
                    required property int index
                    readonly property bool chosen: annotator.colorIndex === swatch.index

                    objectName: "annotateColor" + swatch.index
                    anchors.verticalCenter: parent.verticalCenter
                    width: 30
                    height: 30
                    Accessible.name: "Warna " + swatch.modelData.name
                    Accessible.checkable: true
                    Accessible.checked: swatch.chosen
                    onClicked: annotator.colorIndex = swatch.index

                    background: Rectangle {
                        radius: 15
                        color: swatch.modelData.color
                        border.width: swatch.chosen ? 3 : 1.5
                        border.color: swatch.chosen ? Theme.accent : VeltoColors.line
                    }
                }
            }
        }
        KitSlider {
            id: slider

            anchors.top: colors.bottom
            x: Theme.spaceL
            width: parent.width - 2 * Theme.spaceL
            from: annotator.sliderStroke ? 0.0015 : 0.014
            to: annotator.sliderStroke ? 0.012 : 0.06
            value: annotator.sliderStroke ? annotator.strokeWidth : annotator.fontSize
            Material.accent: Theme.accent
            Accessible.name: (annotator.sliderStroke ? "Ketebalan " : "Ukuran teks ") + Math.round(slider.value * 1000)
            onMoved: {
                if (annotator.sliderStroke)
                    annotator.strokeWidth = slider.value;
                else
                    annotator.fontSize = slider.value;
            }
        }
    }
    KitDialog {
        id: textDialog

        property bool answered: false

        function ask(title: string, hint: string, initial: string) {
            textDialog.title = title;
            field.placeholderText = hint;
            field.text = initial;
            textDialog.answered = false;
            textDialog.open();
        }

        objectName: "annotateTextDialog"
        parent: Overlay.overlay
        onOpened: field.forceActiveFocus()
        onAccepted: {
            // Answered once the dialog has finished closing.
            textDialog.answered = true;
            const text = field.text.trim();
            Qt.callLater(() => annotator.answerText(text));
        }
        onClosed: {
            if (!textDialog.answered)
                Qt.callLater(() => annotator.answerText(undefined));
        }

        contentItem: TextArea {
            id: field

            objectName: "annotateTextField"
            placeholderTextColor: VeltoColors.faint
            color: VeltoColors.text
            wrapMode: TextEdit.Wrap
            Accessible.name: textDialog.title
        }
        footer: DialogFooter {
            cancelLabel: "Batal"
            confirmLabel: "Tempel"
        }
    }
}
