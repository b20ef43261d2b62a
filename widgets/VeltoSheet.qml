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
    // The tallest the sheet grows; content beyond it scrolls under the heading.
    property real maxHeight: parent ? parent.height : column.implicitHeight

    signal finished(var value)

    // Closes the sheet with value.
    function closeWith(value: var) {
        root.result = value;
        root.close();
    }

    edge: Qt.BottomEdge // qmllint disable
    modal: true
    interactive: true
    // On a wide window the sheet stands in a centred column, never across the whole width.
    width: parent ? Math.min(parent.width, Theme.sizeSheetWidth) : 0
    x: parent ? (parent.width - root.width) / 2 : 0
    height: Math.min(column.implicitHeight, root.maxHeight)
    onAboutToShow: root.result = undefined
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
            height: Math.min(body.implicitHeight, Math.max(0, root.maxHeight - head.height - foot.height))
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
