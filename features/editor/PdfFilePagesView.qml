// qmllint disable
import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Velto.Core
import Velto.Editor
import Velto.Widgets

// A PDF file's pages one below another, 6 apart, one pixel a point until a pinch zooms them,
// with the mouse selecting a page's text. The pages' count and sizes come from the checker's
// verdict on the file, their text and pictures from bounded render children: the window never
// waits for the rendering library, and closing the view in the middle of a drawing leaves that
// drawing nothing to reach.
Item {
    id: root

    // The file's "file:" address.
    property url source
    // Pixels a point.
    property real renderScale: 1
    readonly property alias document: pdf
    property string selectedText

    PdfFileDocument {
        id: pdf

        source: root.source
    }
    ListView {
        id: list

        readonly property real minScale: 0.1
        readonly property real maxScale: 10
        // As wide as the view, or as the widest page.
        readonly property real holderWidth: Math.max(root.width, pdf.maxPageWidth * root.renderScale)

        anchors.fill: parent
        anchors.leftMargin: 2
        spacing: 6
        contentWidth: list.holderWidth + vscroll.width + 2
        flickableDirection: Flickable.AutoFlickIfNeeded
        model: pdf.status === PdfFileDocument.Ready ? pdf.pageCount : 0

        delegate: Item {
            id: holder

            required property int index
            readonly property size points: pdf.pagePointSize(holder.index)

            width: list.contentWidth
            height: holder.points.height * root.renderScale

            Rectangle {
                id: paper

                width: holder.points.width * root.renderScale
                height: holder.points.height * root.renderScale
                anchors.centerIn: pinch.active ? undefined : parent
                color: Theme.qrGround

                PdfFilePage {
                    id: drawn

                    objectName: "pdfFilePage_" + holder.index
                    anchors.fill: parent
                    path: root.source
                    page: holder.index
                    drawnWidth: Math.round(paper.width * Screen.devicePixelRatio)
                }
                // A page that took too long or too much memory to draw is refused alone.
                Column {
                    anchors.centerIn: parent
                    width: parent.width - 24
                    spacing: 4
                    visible: drawn.status === PdfFilePage.Error

                    KitIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        glyph: "broken_image"
                        tone: VeltoColors.muted
                    }
                    Label {
                        objectName: "pdfFilePageFailed_" + holder.index
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: "Halaman ini tidak dapat ditampilkan."
                        textFormat: Text.PlainText
                        color: VeltoColors.muted
                    }
                }
                Shape {
                    anchors.fill: parent
                    visible: selection.text !== ""

                    ShapePath {
                        strokeWidth: -1
                        fillColor: Theme.fade(VeltoColors.info, 0.4)
                        scale: Qt.size(root.renderScale, root.renderScale)

                        PathMultiline {
                            paths: selection.geometry
                        }
                    }
                }
                PinchHandler {
                    id: pinch

                    minimumScale: list.minScale / root.renderScale
                    maximumScale: Math.max(1, list.maxScale / root.renderScale)
                    minimumRotation: 0
                    maximumRotation: 0
                    grabPermissions: PointerHandler.CanTakeOverFromAnything
                    onActiveChanged: {
                        if (pinch.active) {
                            paper.z = 10;
                            return;
                        }
                        paper.z = 0;
                        const ratio = paper.scale;
                        paper.scale = 1;
                        paper.x = 0;
                        paper.y = 0;
                        if (ratio > 1.1 || ratio < 0.9)
                            root.renderScale = Math.max(list.minScale, Math.min(list.maxScale, root.renderScale * ratio));
                        list.returnToBounds();
                    }
                }
                DragHandler {
                    id: textDrag

                    acceptedDevices: PointerDevice.Mouse | PointerDevice.Stylus
                    target: null
                }
                TapHandler {
                    id: click

                    acceptedDevices: PointerDevice.Mouse | PointerDevice.Stylus
                }
                TapHandler {
                    acceptedDevices: PointerDevice.TouchScreen
                    onTapped: {
                        selection.clear();
                        selection.forceActiveFocus();
                    }
                }
                PdfTextSelection {
                    id: selection

                    objectName: "pdfTextSelection_" + holder.index
                    anchors.fill: parent
                    source: root.source
                    page: holder.index
                    renderScale: root.renderScale
                    from: textDrag.centroid.pressPosition
                    to: textDrag.centroid.position
                    hold: !textDrag.active && !click.pressed
                    focus: true
                    onTextChanged: root.selectedText = selection.text
                }
            }
        }
        ScrollBar.vertical: ScrollBar {
            id: vscroll
        }
        ScrollBar.horizontal: ScrollBar {}
    }
}
