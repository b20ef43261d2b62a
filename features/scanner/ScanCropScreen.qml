import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Scanner
import Velto.Widgets

// qmllint disable

// "Potong & putar": drag the four corners over the photo, with a magnifier under the finger.
Rectangle {
    id: root

    required property string path
    required property var startQuad
    required property int startTurns
    property point dragPoint: Qt.point(-1, -1)

    signal applied(var quad, int turns)
    signal backRequested

    objectName: "scanCropScreen"
    color: Theme.cropBackground
    Component.onCompleted: crop.start(root.path, root.startQuad, root.startTurns)

    // Escape, Alt+Left and the mouse's back button leave this screen as its back arrow does,
    // before they reach the review beneath (which would ask about dropping the whole scan).
    BackLayer {
        active: true
        onRequested: root.backRequested()
    }
    ScanCropScreenState {
        id: crop

        objectName: "scanCropState"
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onApplied: (quad, turns) => root.applied(quad, turns)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Potong & putar"
        // The page is black to its top edge, the bar with it.
        fill: Theme.cropBackground
        ink: Theme.cropInk
        canGoBack: true
        onBack: root.backRequested()

        TextLinkButton {
            objectName: "scanCropApply"
            ink: Theme.cropInk
            text: "Terapkan"
            onClicked: crop.apply()
        }
    }
    Item {
        id: area

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: controls.top
        readonly property real availW: area.width - 40
        readonly property real availH: area.height - 40
        readonly property real ratio: photo.implicitHeight > 0 ? photo.implicitWidth / photo.implicitHeight : 1
        readonly property real boxW: area.availW / area.ratio > area.availH ? area.availH * area.ratio : area.availW
        readonly property real boxH: area.boxW / area.ratio

        BusyIndicator {
            anchors.centerIn: parent
            running: photo.status !== Image.Ready
            visible: running
        }
        Item {
            id: box

            anchors.centerIn: parent
            width: area.boxW
            height: area.boxH

            Image {
                id: photo

                anchors.fill: parent
                source: "file://" + root.path
                fillMode: Image.Stretch
                asynchronous: true
                cache: false
            }
            ScanCropOverlay {
                anchors.fill: parent
                visible: photo.status === Image.Ready
                quad: crop.quad
                active: crop.active
            }
            ScanCropLens {
                objectName: "scanCropLens"
                visible: root.dragPoint.x >= 0
                source: photo
                point: root.dragPoint
                boxWidth: box.width
            }
            MouseArea {
                objectName: "scanCropArea"
                anchors.fill: parent
                preventStealing: true
                onPressed: mouse => {
                    crop.grab(mouse.x, mouse.y, box.width, box.height);
                    root.dragPoint = Qt.point(mouse.x, mouse.y);
                }
                onPositionChanged: mouse => {
                    crop.drag(mouse.x, mouse.y, box.width, box.height);
                    root.dragPoint = Qt.point(mouse.x, mouse.y);
                }
                onReleased: {
                    crop.release();
                    root.dragPoint = Qt.point(-1, -1);
                }
            }
        }
    }
    Column {
        id: controls

        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.spaceL
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.spaceS

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.spaceS

            ScanCropButton {
                objectName: "scanCropAuto"
                glyph: "auto_awesome"
                label: crop.detecting ? "Mendeteksi…" : "Otomatis"
                enabled: !crop.detecting
                onClicked: crop.autoDetect()
            }
            ScanCropButton {
                objectName: "scanCropWhole"
                glyph: "open_in_full"
                label: "Seluruh foto"
                onClicked: crop.wholePhoto()
            }
            ScanCropButton {
                glyph: "rotate_left"
                label: "Putar kiri"
                onClicked: crop.turnLeft()
            }
            ScanCropButton {
                glyph: "rotate_right"
                label: "Putar kanan"
                onClicked: crop.turnRight()
            }
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: crop.turnNote.length > 0
            text: crop.turnNote
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: Theme.cropInk
        }
    }
}
