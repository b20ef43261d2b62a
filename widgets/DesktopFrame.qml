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
        // the sidebar's own width, so the width follows the sidebar's animation. Named by
        // address, so that the login screen is made without first compiling the sidebar and its
        // entries; its required properties are given as it is made and bound from here.
        Loader {
            id: sidebar

            objectName: "sidebarLoader"
            active: root.signedIn
            visible: root.mode === DesktopLayout.Sidebar
            height: parent.height
            onActiveChanged: sidebar.mount()
            Component.onCompleted: sidebar.mount()

            // The source is named once; a later sign-in makes the sidebar again from it.
            property bool named: false

            function mount() {
                if (!sidebar.active || sidebar.named)
                    return;
                sidebar.named = true;
                sidebar.setSource("Sidebar.qml", {
                    "location": Qt.binding(() => root.location),
                    "expanded": Qt.binding(() => DesktopLayout.expanded(root.width))
                });
            }

            // Works around the Qt 6.4 linter, which does not resolve this QtQml type here.
            // qmllint disable
            Connections {
                target: sidebar.item

                function onNavigate(path: string) {
                    DesktopLayout.openEntry(path);
                }
            }
            // qmllint enable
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
