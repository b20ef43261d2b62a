import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Scanner
import Velto.Widgets

// qmllint disable

// One page large: the rendered page in its own proportions, or the photo faded under a spinner
// while it renders.
Item {
    id: root

    property var page: null
    readonly property bool ready: root.page !== null && root.page.processed
    readonly property real ratio: root.ready && root.page.height > 0 ? root.page.width / root.page.height : 1

    signal stampMoved(int index, real dx, real dy, real width, real height)
    signal stampRemoveAsked(int index, bool watermark)

    Image {
        id: picture

        objectName: "scanPageImage"
        anchors.centerIn: parent
        width: root.ready ? Math.min(root.width, root.height * root.ratio) : root.width
        height: root.ready ? width / root.ratio : root.height
        source: root.page ? root.page.image : ""
        fillMode: root.ready ? Image.Stretch : Image.PreserveAspectFit
        opacity: root.ready ? 1 : 0.35
        asynchronous: true
        cache: false
    }
    BusyIndicator {
        anchors.centerIn: parent
        running: root.page !== null && !root.ready
        visible: running
    }
    Item {
        objectName: "scanStampBox"
        anchors.fill: picture
        visible: root.ready

        Repeater {
            // Counted, not listed: a moved stamp is a new list of stamps, and a model of the
            // list would make every layer anew, ending the drag after its first step.
            model: root.ready ? root.page.stamps.length : 0

            delegate: ScanStampLayer {
                modelData: root.page && root.page.stamps ? root.page.stamps[index] ?? ({}) : ({})
                width: parent.width
                height: parent.height
                onMoved: (index, dx, dy) => root.stampMoved(index, dx, dy, width, height)
                onRemoveAsked: index => root.stampRemoveAsked(index, watermark)
            }
        }
    }
}
