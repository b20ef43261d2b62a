import QtQuick
import Velto.Core
import Velto.Widgets

// Master and detail side by side from 860 of width, one pane below it (the detail when there is
// one). Without a detail the second pane shows the placeholder. The master stays alive while it
// is hidden, so that it keeps its state and scroll position.
Item {
    id: root

    // The list; placed into its pane.
    property Item master: null
    // The open item, or null.
    property Item detail: null
    // The master pane's width the view asks for, in logical pixels.
    property real masterWidth: 380
    property string placeholderGlyph
    property string placeholderTitle
    property string placeholderMessage

    readonly property bool twoPanes: DesktopLayout.twoPanes(root.width)
    readonly property real masterPaneWidth: root.twoPanes ? DesktopLayout.masterPaneWidth(root.width, root.masterWidth) : root.width
    readonly property real detailX: root.twoPanes ? root.masterPaneWidth + 1 : 0

    function place(view: Item, pane: Item) {
        if (!view)
            return;
        view.parent = pane;
        view.anchors.fill = pane;
    }

    objectName: "desktopSplit"
    onMasterChanged: root.place(root.master, masterPane)
    onDetailChanged: root.place(root.detail, detailPane)
    Component.onCompleted: {
        root.place(root.master, masterPane);
        root.place(root.detail, detailPane);
    }

    Item {
        id: masterPane

        objectName: "splitMaster"
        width: root.masterPaneWidth
        height: root.height
        visible: root.twoPanes || root.detail === null
    }
    Rectangle {
        objectName: "splitDivider"
        visible: root.twoPanes
        x: root.masterPaneWidth
        width: 1
        height: root.height
        color: VeltoColors.lineSoft
    }
    Item {
        id: detailPane

        objectName: "splitDetail"
        x: root.detailX
        width: root.width - root.detailX
        height: root.height
        visible: root.detail !== null
    }
    Rectangle {
        objectName: "splitPlaceholder"
        visible: root.twoPanes && root.detail === null
        x: root.detailX
        width: root.width - root.detailX
        height: root.height
        color: VeltoColors.paper

        EmptyState {
            anchors.centerIn: parent
            width: parent.width
            glyph: root.placeholderGlyph
            title: root.placeholderTitle
            message: root.placeholderMessage
        }
    }
}
