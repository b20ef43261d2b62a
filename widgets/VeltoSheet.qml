import QtQuick
import QtQuick.Controls
import Velto.Core

// The program's modal bottom sheet: a handle, an optional heading, then the content, and under it
// an optional footer that stays in sight while the content scrolls. finished carries the value
// the sheet was closed with (undefined when dismissed).
Drawer {
    id: root

    property string title
    default property alias content: body.data
    // Items standing under the content, outside its scrolling (the sheet's buttons).
    property alias footer: foot.data
    property var result: undefined
    // The height of the window the sheet stands in. A drawer always rises from the window's own
    // bottom edge: an item it is declared in may be taller than the window (the content of a
    // scrolling page), and a sheet that measured itself by it ran past the window's bottom.
    readonly property real windowHeight: root.Overlay.overlay ? root.Overlay.overlay.height : root.parent ? root.parent.height : column.implicitHeight
    // The tallest the sheet grows; content beyond it scrolls under the heading.
    property real maxHeight: root.windowHeight
    // A sheet of its own height: it opens at openFraction of the window and its heading drags it
    // between minFraction and maxFraction; dragged well below the least, it closes. With
    // openFraction 0 the sheet is as tall as its content.
    property real openFraction: 0
    property real minFraction: 0.25
    property real maxFraction: 0.95
    readonly property bool ownHeight: root.openFraction > 0
    // The height the heading's drag left the sheet at, or -1 for the opening height.
    property real dragHeight: -1
    // The room under the heading, for content that fills the sheet (a list that scrolls itself).
    readonly property alias bodyHeight: scroller.height
    // A list of the sheet's that is pulled down to refresh: a drag that starts on it is the
    // list's, so the sheet takes no swipe while the pointer is over it.
    property Flickable pullList: null

    signal finished(var value)

    // Closes the sheet with value.
    function closeWith(value: var) {
        root.result = value;
        root.close();
    }
    function fractionHeight(fraction: real): real {
        return Math.min(root.maxHeight, root.windowHeight * fraction);
    }
    // Follows the heading dragged to height: within the sheet's least and greatest heights, and
    // closed once the drag ends well below the least.
    function dragTo(height: real, ended: bool) {
        const least = root.fractionHeight(root.minFraction);
        if (ended && height < least - Theme.sizeTap) {
            root.close();
            return;
        }
        root.dragHeight = Math.max(least, Math.min(root.fractionHeight(root.maxFraction), height));
    }

    edge: Qt.BottomEdge // qmllint disable
    modal: true
    // Over the heading of a sheet with heights, the heading's own drag moves the sheet: the
    // drawer's swipe would take it to close the sheet instead.
    interactive: !(root.ownHeight && (headHover.hovered || drag.active)) && !(root.pullList && pullHover.hovered)
    // On a wide window the sheet stands in a centred column, never across the whole width.
    width: parent ? Math.min(parent.width, Theme.sizeSheetWidth) : 0
    x: parent ? (parent.width - root.width) / 2 : 0
    height: root.dragHeight >= 0 ? root.dragHeight : root.ownHeight ? root.fractionHeight(root.openFraction) : Math.min(column.implicitHeight, root.maxHeight)
    onAboutToShow: {
        root.result = undefined;
        root.dragHeight = -1;
    }
    onClosed: root.finished(root.result)

    // The style's own dimming is a light veil in the dark theme; the page dims with the palette's
    // scrim in both. A drawer gives its dimmer only its own column, so the scrim reaches out
    // across the whole window from there, and so does the sheet's modality: a press on the dimmed
    // page beside the column reached the control beneath (a button there opened a second sheet
    // over the first). Now it is the dimmed page's, and a click there dismisses the sheet.
    Overlay.modal: Item {
        id: dim

        Rectangle {
            x: -dim.x
            width: dim.parent ? dim.parent.width : dim.width
            height: dim.height
            color: VeltoColors.scrim

            MouseArea {
                objectName: "sheetDim"
                anchors.fill: parent
                // Every button: a right click there opens no menu of the page beneath either.
                acceptedButtons: Qt.AllButtons // qmllint disable
                // As a press outside the sheet's own column does (unless the sheet keeps itself
                // open). The dimmer is made from a component of its own: it reaches the sheet by
                // its id.
                onClicked: {
                    if ((root.closePolicy & (Popup.CloseOnPressOutside | Popup.CloseOnReleaseOutside)) !== 0) // qmllint disable unqualified
                        root.close(); // qmllint disable unqualified
                }
                onWheel: wheel => wheel.accepted = true
            }
        }
    }

    // Over the pull list, not in its content: it moves with the list, never with what it shows.
    Item {
        parent: root.pullList
        anchors.fill: parent ? parent : undefined
        visible: root.pullList !== null

        HoverHandler {
            id: pullHover
        }
    }

    background: Rectangle {
        color: VeltoColors.surface2
        radius: Theme.radiusSheet

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }
    }
    Column {
        id: column

        width: root.width

        Column {
            id: head

            width: parent.width

            SheetHandle {
                anchors.horizontalCenter: parent.horizontalCenter
            }
            HoverHandler {
                id: headHover

                enabled: root.ownHeight
            }
            // The heading drags the sheet between its heights.
            DragHandler {
                id: drag

                enabled: root.ownHeight
                target: null
                xAxis.enabled: false
                property real startHeight: 0
                property real reached: 0
                onActiveChanged: {
                    if (drag.active)
                        drag.startHeight = root.height;
                    else
                        root.dragTo(drag.reached, true);
                }
                onTranslationChanged: {
                    if (!drag.active)
                        return;
                    drag.reached = drag.startHeight - drag.translation.y;
                    root.dragTo(drag.reached, false);
                }
            }
            Label {
                objectName: "sheetTitle"
                visible: root.title.length > 0
                width: parent.width
                leftPadding: Theme.spaceXl
                rightPadding: Theme.spaceXl
                topPadding: Theme.spaceXxs
                bottomPadding: Theme.spaceSM
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.text
                font: Theme.titleLarge
                Accessible.role: Accessible.Heading
            }
        }
        // Content taller than the window scrolls under the heading instead of running past the
        // window's bottom edge.
        Flickable {
            id: scroller

            objectName: "sheetScroller"
            width: parent.width
            height: root.ownHeight ? Math.max(0, root.height - head.height - foot.height) : Math.min(body.implicitHeight, Math.max(0, root.maxHeight - head.height - foot.height))
            contentHeight: body.implicitHeight
            interactive: contentHeight > height + 1
            boundsBehavior: Flickable.StopAtBounds
            clip: interactive
            ScrollBar.vertical: ScrollBar {
                policy: scroller.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
            }

            Column {
                id: body

                width: scroller.width
            }
        }
        Column {
            id: foot

            width: parent.width
        }
    }
}
