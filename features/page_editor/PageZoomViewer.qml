import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.PageEditor
import Velto.Widgets

// qmllint disable

// The page viewer over the darkened editor: one page at a time, swiped or turned with the
// buttons and arrow keys, each page zoomable up to six times.
Popup {
    id: root

    required property var editor
    property int current: 0

    function show(position: int) {
        root.current = position;
        root.open();
        pages.positionViewAtIndex(position, ListView.Beginning);
        pages.forceActiveFocus();
    }
    // The buttons turn a page in 220 ms, the arrow keys a little quicker.
    function turn(step: int, ms: int) {
        const next = Math.max(0, Math.min(pages.count - 1, root.current + step));
        pages.highlightMoveDuration = ms;
        root.current = next;
        pages.currentIndex = next;
    }

    objectName: "pageZoomViewer"
    parent: Overlay.overlay
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnEscape

    background: Rectangle {
        color: Qt.alpha(Theme.nearBlack, 0.87)
    }
    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: Theme.motionFast
        }
    }

    Item {
        anchors.fill: parent
        RowLayout {
            id: bar

            width: parent.width
            height: Theme.sizeTap + Theme.spaceS
            spacing: Theme.spaceS

            IconToolButton {
                glyph: Theme.iconClose
                tone: Theme.textOnDark
                tooltip: "Tutup"
                focusPolicy: Qt.NoFocus
                onClicked: root.close()
            }
            Label {
                objectName: "pageZoomTitle"
                Layout.fillWidth: true
                text: "Halaman " + (root.current + 1) + " dari " + root.editor.pageCount
                textFormat: Text.PlainText
                font: Theme.appBarTitle
                color: Theme.textOnDark
            }
            IconToolButton {
                glyph: "chevron_left"
                tone: Theme.textOnDark
                tooltip: "Sebelumnya"
                // The bar's buttons leave the focus with the pages, whose arrow keys turn them.
                focusPolicy: Qt.NoFocus
                enabled: root.current >= 1
                onClicked: root.turn(-1, 220)
            }
            IconToolButton {
                glyph: "chevron_right"
                tone: Theme.textOnDark
                tooltip: "Berikutnya"
                focusPolicy: Qt.NoFocus
                enabled: root.current < root.editor.pageCount - 1
                onClicked: root.turn(1, 220)
            }
        }
        ListView {
            id: pages

            anchors.top: bar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            highlightMoveDuration: 220
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            model: root.visible ? root.editor.tiles : null
            onCurrentIndexChanged: root.current = pages.currentIndex
            Keys.onLeftPressed: root.turn(-1, 200)
            Keys.onRightPressed: root.turn(1, 200)
            Keys.onEscapePressed: root.close()

            delegate: Flickable {
                id: page

                required property var doc
                required property int pageIndex
                required property int turns
                // The zoom the page was last drawn for: it is drawn again, sharper, once a
                // pinch ends rather than on every step of it.
                property real settledScale: 1

                width: pages.width
                height: pages.height
                contentWidth: Math.max(width, sheet.width * sheet.scale)
                contentHeight: Math.max(height, sheet.height * sheet.scale)
                clip: true
                interactive: sheet.scale > 1

                PinchHandler {
                    target: sheet
                    minimumScale: 1
                    maximumScale: 6
                    onActiveChanged: {
                        if (!active)
                            page.settledScale = sheet.scale;
                    }
                }
                // The mouse's wheel zooms as a pinch does; the page is drawn sharper once the
                // wheel rests.
                WheelHandler {
                    objectName: "pageZoomWheel"
                    target: null
                    onWheel: event => {
                        const steps = event.angleDelta.y / 120;
                        sheet.scale = Math.max(1, Math.min(6, sheet.scale * Math.pow(1.2, steps)));
                        settle.restart();
                    }
                }
                Timer {
                    id: settle

                    interval: 200
                    onTriggered: page.settledScale = sheet.scale
                }
                // The page at its own proportions, turns included, with a margin of 12.
                PdfPageView {
                    id: sheet

                    readonly property real boxW: page.width - 24
                    readonly property real boxH: page.height - 24

                    objectName: "pageZoomView_" + page.pageIndex
                    anchors.centerIn: parent
                    width: sheet.boxW / sheet.ratio <= sheet.boxH ? sheet.boxW : sheet.boxH * sheet.ratio
                    height: sheet.width / sheet.ratio
                    document: page.doc
                    pageIndex: page.pageIndex
                    turns: page.turns
                    zoom: page.settledScale
                    maxDpi: 220

                    // A page that took too long or too much memory to draw is refused alone.
                    Column {
                        anchors.centerIn: parent
                        width: parent.width - 2 * Theme.spaceM
                        spacing: Theme.spaceXs
                        visible: sheet.refused

                        KitIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            glyph: "broken_image"
                            tone: VeltoColors.muted
                        }
                        Label {
                            objectName: "pageZoomFailed_" + page.pageIndex
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: "Halaman ini tidak dapat ditampilkan."
                            textFormat: Text.PlainText
                            color: VeltoColors.muted
                        }
                    }
                }
            }
        }
    }
}
