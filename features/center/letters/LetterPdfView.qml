pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Center.Letters
import Velto.Core
import Velto.Editor
import Velto.Widgets

// A local PDF file: its pages one below another on the viewer's dark ground, zoomable from the
// page's fitted width up to twenty times (pinch, or Ctrl and the wheel), with the page counter;
// a spinner while the file opens and a note when it cannot be shown, faded one into the other.
Rectangle {
    id: root

    required property string path
    // The page counter: the visible page and the page count (0: not known yet).
    property int current: 1
    property int count: 0
    // The zoom over the page fitted to the width.
    property real zoom: 1
    // The zoom the pages are drawn at: it follows the zoom once it has rested, so a pinch or the
    // wheel scales the pictures at hand and each page is drawn again once, not at every step.
    property real drawnZoom: 1
    readonly property real minZoom: 1
    readonly property real maxZoom: 20
    // What shows: "loading", "ready" or "failed".
    readonly property string phase: pdf.status === PdfFileDocument.Ready ? "ready" : (pdf.status === PdfFileDocument.Error ? "failed" : "loading")
    // One second between the loading, ready and failed views.
    readonly property int fade: Theme.motionReduced ? 0 : Theme.motionPulse

    // Sets the zoom inside its range, keeping the point at the view's centre where it was.
    function zoomTo(value: real) {
        const next = Math.max(root.minZoom, Math.min(root.maxZoom, value));
        if (next === root.zoom)
            return;
        const ratio = next / root.zoom;
        const centreX = pages.contentX + pages.width / 2;
        const centreY = pages.contentY + pages.height / 2;
        root.zoom = next;
        pages.forceLayout();
        pages.contentX = Math.max(0, Math.min(pages.contentWidth - pages.width, centreX * ratio - pages.width / 2));
        pages.contentY = Math.max(0, Math.min(pages.contentHeight - pages.height, centreY * ratio - pages.height / 2));
    }

    objectName: "letterPdfView"
    onZoomChanged: rest.restart() // qmllint disable
    color: LettersUi.tone("viewerGround")
    clip: true

    // The linter of Qt 6.4 loses QtQml's types beside the PDF module's import.
    Timer { // qmllint disable
        id: rest

        interval: Theme.motionSlow // qmllint disable
        onTriggered: root.drawnZoom = root.zoom // qmllint disable
    }
    PdfFileDocument {
        id: pdf

        source: root.path.length > 0 ? "file://" + root.path : ""
        onStatusChanged: {
            if (pdf.status === PdfFileDocument.Ready)
                root.count = pdf.pageCount;
        }
    }
    ListView {
        id: pages

        objectName: "letterPdfPages"
        anchors.fill: parent
        opacity: root.phase === "ready" ? 1 : 0
        visible: opacity > 0
        spacing: 10
        contentWidth: pages.width * root.zoom
        flickableDirection: Flickable.HorizontalAndVerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        model: root.phase === "ready" ? pdf.pageCount : 0
        onContentYChanged: {
            const shown = pages.indexAt(pages.contentX + 1, pages.contentY + pages.height / 2);
            if (shown >= 0)
                root.current = shown + 1;
        }

        Behavior on opacity {
            NumberAnimation {
                duration: root.fade
            }
        }

        delegate: Item {
            id: page

            required property int index
            readonly property var points: pdf.pagePointSize(page.index)

            width: pages.width * root.zoom
            height: page.points.width > 0 ? page.width * page.points.height / page.points.width : 0

            Rectangle {
                anchors.fill: parent
                color: LettersUi.tone("page")
            }
            // Drawn in a bounded child process: a page still being drawn when the viewer closes
            // cannot reach a document already gone.
            PdfFilePage {
                id: drawn

                objectName: "letterPdfPage_" + page.index
                anchors.fill: parent
                path: root.path
                page: page.index
                // Drawn at the size shown, up to a width that keeps a zoomed page's picture in
                // bounds of memory.
                drawnWidth: Math.round(Math.min(pages.width * root.drawnZoom, pages.width * 3) * Screen.devicePixelRatio) // qmllint disable
            }
            // A page that took too long or too much memory to draw is refused alone.
            Column {
                anchors.centerIn: parent
                width: parent.width - 2 * Theme.spaceM
                spacing: Theme.spaceXs
                visible: drawn.status === PdfFilePage.Error

                KitIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    glyph: "broken_image"
                    tone: VeltoColors.muted
                }
                Label {
                    objectName: "letterPdfPageFailed_" + page.index
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "Halaman ini tidak dapat ditampilkan."
                    textFormat: Text.PlainText
                    color: VeltoColors.muted
                }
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
            acceptedModifiers: Qt.ControlModifier // qmllint disable
            target: null
            onWheel: event => root.zoomTo(root.zoom * Math.pow(1.25, event.angleDelta.y / 120))
        }
    }
    ArcSpinner {
        objectName: "letterPdfLoading"
        anchors.centerIn: parent
        opacity: root.phase === "loading" ? 1 : 0
        visible: opacity > 0
        tone: Theme.textOnDark
        Accessible.name: "Membuka dokumen"

        Behavior on opacity {
            NumberAnimation {
                duration: root.fade
            }
        }
    }
    Column {
        objectName: "letterPdfFailed"
        anchors.centerIn: parent
        width: parent.width - 2 * Theme.spaceXl
        spacing: Theme.spaceS
        opacity: root.phase === "failed" ? 1 : 0
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation {
                duration: root.fade
            }
        }

        KitIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            glyph: "broken_image"
            size: Theme.sizeIconLarge
            tone: Theme.textOnDarkMuted
        }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Dokumen tidak dapat ditampilkan."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodyMedium
            color: Theme.textOnDark
        }
    }
    Rectangle {
        objectName: "pageCounter"
        visible: root.count > 0
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceM
        width: counter.implicitWidth + 2 * Theme.spaceSM
        height: counter.implicitHeight + 2 * Theme.spaceXs
        radius: height / 2
        color: Theme.mediaVeil

        Label {
            id: counter

            anchors.centerIn: parent
            text: root.current + " / " + root.count
            textFormat: Text.PlainText
            font: Theme.badgeLabel
            color: Theme.textOnDark
        }
    }
}
