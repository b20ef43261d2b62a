pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Pdf
import Velto.Core
import Velto.Editor
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// A certificate's PDF on a dark page: pages one below another, fitted to the width with 10 px
// around and between them, zoomable from one to twenty times by pinch or Ctrl and the wheel.
Rectangle {
    id: root

    required property string path
    required property string title
    property real zoom: 1
    property real drawnZoom: 1

    signal share
    signal openElsewhere
    signal closed

    function zoomTo(value: real) {
        root.zoom = Math.max(1, Math.min(20, value));
    }

    objectName: "asmPdfPreview"
    color: AsmStyle.pdfGround
    focus: true
    // Besides pinch and Ctrl with the wheel, the keyboard's zoom keys.
    Keys.onPressed: event => {
        if (!(event.modifiers & Qt.ControlModifier))
            return;
        if (event.key === Qt.Key_Plus || event.key === Qt.Key_Equal)
            root.zoomTo(root.zoom * 1.5);
        else if (event.key === Qt.Key_Minus)
            root.zoomTo(root.zoom / 1.5);
        else if (event.key === Qt.Key_0)
            root.zoomTo(1);
        else
            return;
        event.accepted = true;
    }
    onZoomChanged: rest.restart()
    Component.onCompleted: root.forceActiveFocus()

    Timer {
        id: rest

        interval: Theme.motionSlow
        onTriggered: root.drawnZoom = root.zoom
    }
    PdfDocument {
        id: pdf

        source: root.path.length > 0 ? "file://" + root.path : ""
    }
    RowLayout {
        id: bar

        width: parent.width
        height: Theme.sizeTap + Theme.spaceM
        spacing: Theme.spaceXs

        IconToolButton {
            Layout.leftMargin: Theme.spaceS
            glyph: Theme.iconBack
            tooltip: "Tutup pratinjau"
            tone: AsmStyle.white
            onClicked: root.closed()
        }
        Label {
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            font: Theme.brandTitle
            color: AsmStyle.white
            elide: Text.ElideRight
        }
        IconToolButton {
            glyph: "share"
            tooltip: "Bagikan"
            tone: AsmStyle.white
            onClicked: root.share()
        }
        IconToolButton {
            Layout.rightMargin: Theme.spaceS
            glyph: "print"
            tooltip: "Buka di aplikasi lain / cetak"
            tone: AsmStyle.white
            onClicked: root.openElsewhere()
        }
    }
    ListView {
        id: pages

        objectName: "asmPdfPages"
        Accessible.role: Accessible.Graphic
        Accessible.name: "Halaman sertifikat, " + Math.round(root.zoom * 100) + "%"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        clip: true
        spacing: 10
        contentWidth: pages.width * root.zoom
        flickableDirection: Flickable.HorizontalAndVerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        model: pdf.status === PdfDocument.Ready ? pdf.pageCount : 0
        ScrollBar.vertical: ScrollBar {
        }
        ScrollBar.horizontal: ScrollBar {
        }

        delegate: Item {
            id: page

            required property int index
            readonly property var points: pdf.pagePointSize(page.index)

            width: pages.width * root.zoom
            height: page.points.width > 0 ? page.width * page.points.height / page.points.width : 0

            Rectangle {
                anchors.fill: parent
                color: Theme.qrGround
            }
            PdfFilePage {
                objectName: "asmPdfPage_" + page.index
                anchors.fill: parent
                path: root.path
                page: page.index
                drawnWidth: Math.round(Math.min(pages.width * root.drawnZoom, pages.width * 3) * Screen.devicePixelRatio)
            }
        }

        PinchHandler {
            id: pinch

            property real startZoom: 1

            target: null
            onActiveChanged: {
                if (pinch.active)
                    pinch.startZoom = root.zoom;
            }
            onActiveScaleChanged: root.zoomTo(pinch.startZoom * pinch.activeScale)
        }
        WheelHandler {
            acceptedModifiers: Qt.ControlModifier
            target: null
            onWheel: event => root.zoomTo(root.zoom * Math.pow(1.25, event.angleDelta.y / 120))
        }
    }
    ArcSpinner {
        anchors.centerIn: parent
        visible: pdf.status === PdfDocument.Loading || pdf.status === PdfDocument.Null
        tone: Theme.textOnDark
    }
}
