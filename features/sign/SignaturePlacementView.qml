import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.PdfTools
import Velto.Sign
import Velto.Widgets

// qmllint disable

// One page of the PDF with the signature boxes that lie on it: a tap places the active box,
// a drag moves a box, the active box's corner handle resizes it. Everything is in percent of
// the page; the flow keeps the records and redraws after every change.
Item {
    id: root

    required property SignPdfState flow
    readonly property real aspect: root.flow.pageAspect
    readonly property real pageW: root.width / root.height > root.aspect ? root.height * root.aspect : root.width
    readonly property real pageH: root.width / root.height > root.aspect ? root.height : root.width / root.aspect

    Rectangle {
        id: page

        objectName: "signPage"
        width: root.pageW
        height: root.pageH
        anchors.centerIn: parent
        color: Theme.qrGround
        border.width: 1
        border.color: Theme.fade(Theme.cropBackground, 0.26)

        PdfPageView {
            anchors.fill: parent
            provider: root.flow
            pageIndex: root.flow.page - 1
            revision: root.flow.revision
        }
        TapHandler {
            onTapped: point => {
                // The active box's corner handle reaches past the box: a tap there is no tap on
                // the page either.
                for (let i = 0; i < boxes.count; ++i) {
                    const handle = boxes.itemAt(i) ? boxes.itemAt(i).handle : null;
                    if (handle && handle.visible && handle.contains(handle.mapFromItem(page, point.position)))
                        return;
                }
                root.flow.tapAt(point.position.x / page.width * 100, point.position.y / page.height * 100);
            }
        }
        Repeater {
            id: boxes

            // Counted, not listed: every step of a drag gives a new list of boxes, and a model
            // of the list would make every box anew, ending the drag after its first step.
            model: root.flow.boxes.length

            Rectangle {
                id: box

                required property int index
                readonly property var modelData: root.flow.boxes[box.index] ?? ({})
                readonly property bool activeBox: box.modelData.index === root.flow.active
                readonly property Item handle: resizeHandle
                property var startRecord: ({})

                objectName: "signBox-" + box.modelData.index
                x: box.modelData.x / 100 * page.width
                y: box.modelData.y / 100 * page.height
                width: box.modelData.w / 100 * page.width
                height: box.modelData.h / 100 * page.height
                radius: 4
                color: Theme.fade(box.modelData.color, box.activeBox ? 0.22 : 0.12)
                border.width: box.activeBox ? 2 : 1.2
                border.color: box.modelData.color

                Row {
                    anchors.fill: parent
                    anchors.margins: 2
                    spacing: 2

                    Label {
                        width: parent.width - parent.height - 2
                        height: parent.height
                        text: box.modelData.label
                        textFormat: Text.PlainText
                        color: box.modelData.color
                        font.weight: Font.ExtraBold
                        fontSizeMode: Text.Fit
                        minimumPixelSize: 6
                        font.pixelSize: Theme.titleMediumBold.pixelSize
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                    KitIcon {
                        width: parent.height
                        height: parent.height
                        size: Math.max(8, parent.height - 4)
                        glyph: "qr_code"
                        tone: box.modelData.color
                    }
                }
                TapHandler {
                    onTapped: root.flow.selectSigner(box.modelData.index, false)
                }
                DragHandler {
                    id: move

                    target: null
                    onActiveChanged: {
                        if (move.active) {
                            box.startRecord = box.modelData;
                            root.flow.selectSigner(box.modelData.index, false);
                        }
                    }
                    onTranslationChanged: {
                        if (move.active)
                            root.flow.dragBox(box.modelData.index, box.startRecord, move.translation.x / page.width * 100, move.translation.y / page.height * 100, false);
                    }
                }
                Item {
                    id: resizeHandle

                    objectName: "signResize-" + box.modelData.index
                    visible: box.activeBox
                    width: 44
                    height: 44
                    x: box.width - 22
                    y: box.height - 22
                    Accessible.role: Accessible.Button
                    Accessible.name: "Ubah ukuran kotak " + box.modelData.label

                    Rectangle {
                        anchors.centerIn: parent
                        width: 24
                        height: 24
                        radius: 12
                        color: box.modelData.color
                        border.width: 2
                        border.color: Theme.callInk

                        KitIcon {
                            anchors.centerIn: parent
                            size: 12
                            glyph: "zoom_out_map"
                            tone: Theme.callInk
                        }
                    }
                    DragHandler {
                        id: resize

                        target: null
                        onActiveChanged: {
                            if (resize.active)
                                box.startRecord = box.modelData;
                        }
                        onTranslationChanged: {
                            if (resize.active)
                                root.flow.dragBox(box.modelData.index, box.startRecord, resize.translation.x / page.width * 100, resize.translation.y / page.height * 100, true);
                        }
                    }
                }
            }
        }
    }
}
