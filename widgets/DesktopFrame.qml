import QtQuick
import Velto.Core
import Velto.Widgets

// The frame around the router's output, by the window's width and the sign-in state: the page
// alone on narrow windows, a centred column when signed out, and the sidebar beside the page
// when signed in (the page alone again in full screen). The content item is the same in every
// layout, so switching never rebuilds the pages. The frame fills the window.
Item {
    id: root

    // The router's output with the application's layers; placed inside the frame.
    property Item content: null
    required property SafeGoRouter router
    required property bool signedIn

    readonly property int mode: DesktopLayout.mode(root.width, root.signedIn, DesktopLayout.fullscreen)
    readonly property bool scope: DesktopLayout.sidebarScope(root.width, root.signedIn)
    readonly property string location: DesktopLayout.pathOf(root.router.topLocation)
    readonly property bool fullWidth: DesktopLayout.fullWidth(root.location)
    // The width left beside the sidebar.
    readonly property real areaX: root.mode === DesktopLayout.Sidebar ? sidebar.width : 0
    readonly property real areaWidth: root.width - root.areaX
    readonly property real columnWidth: {
        if (root.mode === DesktopLayout.Centred)
            return Math.min(DesktopLayout.signedOutWidth, root.width);
        if (root.mode === DesktopLayout.Sidebar && !root.fullWidth)
            return Math.min(DesktopLayout.contentMaxWidth, root.areaWidth);
        return root.areaWidth;
    }
    readonly property bool limited: root.mode === DesktopLayout.Sidebar && !root.fullWidth

    function placeContent() {
        if (!root.content)
            return;
        root.content.parent = slot;
        root.content.anchors.fill = slot;
    }

    // Tells the shell and the split views about the sidebar, the window and the router.
    function publish() {
        SidebarScope.present = root.scope;
        DesktopLayout.windowWidth = root.width;
        DesktopLayout.router = root.router;
    }

    objectName: "desktopFrame"
    onContentChanged: root.placeContent()
    onScopeChanged: root.publish()
    onWidthChanged: root.publish()
    onRouterChanged: root.publish()
    Component.onCompleted: {
        root.placeContent();
        root.publish();
    }
    Component.onDestruction: SidebarScope.present = false

    Rectangle {
        anchors.fill: parent
        visible: root.mode === DesktopLayout.Centred || root.mode === DesktopLayout.Sidebar
        color: VeltoColors.paper
    }

    DesktopDropHost {
        anchors.fill: parent
        active: true

        // Made at sign-in and dropped at sign-out: the login screen carries none of it. Sized by
        // the sidebar's own width, so the width follows the sidebar's animation. The component
        // reads the frame's state from outside: qmllint 6.4 calls that unqualified, and the pragma
        // that would make it checkable (ComponentBehavior: Bound) stops a Loader from creating
        // the component in Qt 6.4 ("Cannot instantiate bound component outside its creation
        // context").
        Loader {
            id: sidebar

            objectName: "sidebarLoader"
            active: root.signedIn
            visible: root.mode === DesktopLayout.Sidebar
            height: parent.height
            sourceComponent: Sidebar {
                location: root.location // qmllint disable unqualified
                expanded: DesktopLayout.expanded(root.width) // qmllint disable unqualified
                onNavigate: path => DesktopLayout.openEntry(path)
            }
        }
        Item {
            objectName: "frameArea"
            x: root.areaX
            width: root.areaWidth
            height: parent.height
            clip: root.mode === DesktopLayout.Sidebar

            Item {
                id: slot

                objectName: "frameContent"
                x: (parent.width - width) / 2
                width: root.columnWidth
                height: parent.height
            }
            Rectangle {
                visible: root.limited
                x: slot.x - 1
                width: 1
                height: parent.height
                color: VeltoColors.lineSoft
            }
            Rectangle {
                visible: root.limited
                x: slot.x + slot.width
                width: 1
                height: parent.height
                color: VeltoColors.lineSoft
            }
        }
    }
}
