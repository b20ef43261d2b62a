import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Studio
import Velto.Widgets

// qmllint disable

// The photo studio: the photo with its layers, the undo bar, the ten tools and, when sending, the
// caption bar.
Rectangle {
    id: root

    required property string path
    required property string mode
    required property bool askQuality
    // "paint" or "crop" while the bar of that editor shows, else empty.
    property string subEditor: ""

    signal finished(var result)
    signal toolRequested(var component, var props)

    // The paint editor opens in free drawing; the crop editor over the whole photo. Each
    // remembers where the history stood, which its "Batal" returns to.
    function openSubEditor(name) {
        studio.editor.select(-1);
        if (name === "paint") {
            paint.mode = "free";
            paint.openPosition = studio.editor.historyPosition;
        } else if (name === "crop") {
            crop.openPosition = studio.editor.historyPosition;
            crop.reset();
        }
        root.subEditor = name;
    }
    function closeSubEditor(keep) {
        if (root.subEditor === "crop" && keep)
            studio.editor.cropToRect(crop.rect);
        if (!keep)
            studio.editor.revertTo(root.subEditor === "crop" ? crop.openPosition : paint.openPosition);
        input.polygon = [];
        studio.editor.setPreview([], {});
        canvas.zoom = 1;
        canvas.pan = Qt.point(0, 0);
        root.subEditor = "";
    }

    function toolClosed(page, applied) {
        if (!applied)
            return;
        if (page.objectName === "adjustTool")
            studio.finishAdjust(page.tool);
        else if (page.objectName === "perspectiveTool")
            studio.finishPerspective(page.tool);
        else if (page.objectName === "frameTool")
            studio.finishFrame(page.tool);
        else if (page.objectName === "retouchTool")
            studio.finishRetouch(page.tool);
    }
    function openTool(file, props) {
        const component = Qt.createComponent("qrc:/qt/qml/Velto/Studio/" + file);
        props.studio = studio;
        root.toolRequested(component, props);
    }

    objectName: "photoStudioScreen"
    color: Theme.studioBlack
    Component.onCompleted: {
        if (root.path.length > 0)
            studio.start(root.path, root.mode, root.askQuality);
        else
            studio.pickAndStart(root.mode, root.askQuality);
    }

    QtObject {
        id: paint

        property string mode: "free"
        property color color: Theme.studioWhite
        property real width: 0.012
        property bool fill: false
        property real opacity: 1
        property int heads: 2
        property int openPosition: 0

        function style() {
            return {
                "mode": paint.mode,
                "color": paint.color,
                "width": paint.mode === "eraser" ? paint.width * 2 : paint.width,
                "fill": paint.fill,
                "opacity": paint.opacity,
                "heads": paint.heads
            };
        }
    }
    QtObject {
        id: crop

        property rect rect: Qt.rect(0, 0, 1, 1)
        property real ratio: 0
        property string ratioLabel: "Free"
        property int openPosition: 0

        function reset() {
            crop.rect = Qt.rect(0, 0, 1, 1);
            crop.ratio = 0;
            crop.ratioLabel = "Free";
        }
    }
    PhotoStudioState {
        id: studio

        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onFinished: result => {
            // Done or closed: the studio leaves by its own answer, without asking again.
            leaveGuard.release();
            root.finished(result);
        }
        onQualityRequested: sheets.openQuality()
        onCloseConfirmRequested: leaveGuard.tryLeave(() => studio.close())
        onFrameToolReady: root.openTool("FrameTool.qml", {})
    }
    LeaveGuard {
        id: leaveGuard

        active: studio.editor.historyPosition > 0
        question: closeDialog
        onAsked: {
            closeDialog.title = "Tutup editor?";
            closeDialog.message = "Perubahan pada foto ini belum disimpan dan akan hilang.";
            closeDialog.open();
        }
    }
    Column {
        anchors.centerIn: parent
        visible: studio.loading
        spacing: 12

        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: studio.loading
            Accessible.name: "Membuka foto"
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Menyiapkan editor"
            color: Theme.studioInkSoft
        }
    }
    Column {
        anchors.centerIn: parent
        visible: studio.failed
        spacing: 12

        Label {
            text: "Foto tidak dapat dibuka."
            color: Theme.studioWhite
        }
    }
    IconToolButton {
        visible: studio.failed
        glyph: "close"
        tooltip: "Tutup"
        tone: Theme.studioWhite
        onClicked: studio.close()
    }
    Item {
        anchors.fill: parent
        visible: !studio.loading && !studio.failed

        PhotoStudioBar {
            id: bar

            width: parent.width
            studio: studio
            title: root.subEditor === "paint" ? "Gambar" : root.subEditor === "crop" ? "Potong" : ""
            onFrameRequested: studio.prepareFrame()
        }
        StudioCanvas {
            id: canvas

            objectName: "photoStudioCanvas"
            anchors.top: bar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: tools.top
            anchors.margins: 8
            source: studio.editor

            PhotoCanvasInput {
                id: input

                anchors.fill: parent
                studio: studio
                canvas: canvas
                subEditor: root.subEditor
                paint: paint
            }
            PhotoLayerFrame {
                anchors.fill: parent
                visible: root.subEditor.length === 0
                studio: studio
                picture: canvas.pictureRect
                onEditRequested: index => sheets.editText(index)
            }
            PhotoCropOverlay {
                anchors.fill: parent
                visible: root.subEditor === "crop"
                studio: studio
                crop: crop
                picture: canvas.pictureRect
            }
        }
        PhotoStudioTools {
            id: tools

            anchors.bottom: captionBar.visible ? captionBar.top : parent.bottom
            width: parent.width
            studio: studio
            subEditor: root.subEditor
            sheets: sheets
            paint: paint
            crop: crop
            onSubEditorChosen: name => root.openSubEditor(name)
            onSubEditorClosed: keep => root.closeSubEditor(keep)
            onToolChosen: (file, props) => root.openTool(file, props)
            onFrameChosen: studio.prepareFrame()
        }
        RowLayout {
            id: captionBar

            visible: studio.send
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 8
            spacing: 8

            FieldScrollView {
                Layout.fillWidth: true
                maxLines: 4

                TextArea {
                    id: caption

                    objectName: "photoStudioCaption"
                    Accessible.name: "Tambahkan keterangan…"
                    placeholderText: "Tambahkan keterangan…"
                    placeholderTextColor: Theme.studioInkSoft
                    leftPadding: 18
                    rightPadding: 18
                    color: Theme.studioWhite
                    font: Theme.studioCaption
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    onTextChanged: {
                        if (caption.length > 1000)
                            caption.remove(1000, caption.length);
                    }
                    background: Rectangle {
                        radius: 24
                        color: Theme.studioSelected
                    }
                }
            }
            RoundButton {
                objectName: "photoStudioSend"
                implicitWidth: 50
                implicitHeight: 50
                // The style's insets would shrink the disc inside its 50 pixels.
                topInset: 0
                bottomInset: 0
                leftInset: 0
                rightInset: 0
                Accessible.name: "Kirim"
                ToolTip.text: "Kirim"
                ToolTip.visible: hovered
                onClicked: studio.done(caption.text)
                contentItem: KitIcon {
                    glyph: "send"
                    tone: Theme.studioWhite
                }
                background: Rectangle {
                    radius: 25
                    color: Theme.studioAccent
                }
            }
        }
    }
    Connections {
        target: bar
        function onConfirmRequested() {
            studio.done(caption.text);
        }
    }
    PhotoStudioSheets {
        id: sheets

        anchors.fill: parent
        studio: studio
    }
    ConfirmDialog {
        id: closeDialog

        objectName: "photoStudioCloseDialog"
        confirmLabel: "Tutup"
        cancelLabel: "Batal"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed)
                leaveGuard.proceed();
            else
                leaveGuard.cancel();
        }
    }
    Rectangle {
        anchors.fill: parent
        visible: studio.busyText.length > 0
        color: Theme.studioDim
        Accessible.role: Accessible.AlertMessage
        Accessible.name: studio.busyText

        MouseArea {
            anchors.fill: parent
        }
        Column {
            anchors.centerIn: parent
            spacing: 12

            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                running: parent.visible
            }
            Label {
                text: studio.busyText
                textFormat: Text.PlainText
                color: Theme.studioWhite
                font.weight: Font.DemiBold
            }
        }
    }
}
