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
    }
    LeaveGuard {
        id: leaveGuard

        active: studio.editor.historyPosition > 0
        onAsked: {
            closeDialog.title = "Tutup editor?";
            closeDialog.message = "Perubahan pada foto ini belum disimpan dan akan hilang.";
            closeDialog.open();
        }
    }
    BusyIndicator {
        anchors.centerIn: parent
        running: studio.loading
        visible: running
        Accessible.name: "Membuka foto"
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
            onFrameRequested: root.openTool("FrameTool.qml", {})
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

            MouseArea {
                property int dragging: -1
                property var stroke: []
                readonly property rect pic: canvas.pictureRect

                function fraction(mouse) {
                    return Qt.point((mouse.x - pic.x) / pic.width, (mouse.y - pic.y) / pic.height);
                }

                anchors.fill: parent
                preventStealing: true
                onPressed: mouse => {
                    const f = fraction(mouse);
                    if (root.subEditor === "paint") {
                        stroke = [f];
                        return;
                    }
                    dragging = studio.editor.layerAt(f.x, f.y);
                    studio.editor.select(dragging);
                }
                onPositionChanged: mouse => {
                    const f = fraction(mouse);
                    if (root.subEditor === "paint")
                        stroke.push(f);
                    else if (dragging >= 0)
                        studio.editor.moveLayer(dragging, f.x, f.y);
                }
                onReleased: {
                    if (root.subEditor === "paint")
                        studio.editor.addStroke(stroke, sheets.paintColor, 0.012);
                    else
                        studio.editor.commitGesture();
                    stroke = [];
                    dragging = -1;
                }
                onWheel: wheel => {
                    if (studio.editor.selected < 0)
                        return;
                    studio.editor.scaleLayer(studio.editor.selected, wheel.angleDelta.y > 0 ? 1.1 : 1 / 1.1);
                    studio.editor.commitGesture();
                }
            }
        }
        PhotoStudioTools {
            id: tools

            anchors.bottom: captionBar.visible ? captionBar.top : parent.bottom
            width: parent.width
            studio: studio
            subEditor: root.subEditor
            sheets: sheets
            onSubEditorChosen: name => root.subEditor = name
            onToolChosen: (file, props) => root.openTool(file, props)
        }
        RowLayout {
            id: captionBar

            visible: studio.send
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 8
            spacing: 8

            TextArea {
                id: caption

                objectName: "photoStudioCaption"
                Accessible.name: "Tambahkan keterangan…"
                Layout.fillWidth: true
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
            RoundButton {
                objectName: "photoStudioSend"
                implicitWidth: 50
                implicitHeight: 50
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
