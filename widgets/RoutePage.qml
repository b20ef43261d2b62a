import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// One page of a router stack: the view of its route, built with the route's arguments
// (location, screen, args, gate, key) as its required property "route". A view that fails to
// build shows the error view in its place, and the failure is reported.
Item {
    id: root

    // The page as SafeGoRouter.pages() describes it; a page of the same page key that replaces
    // it is handed to the view in place.
    property var route: ({})
    // The router whose stack holds the page (a leave guard inside the view asks it).
    property SafeGoRouter router: null
    // The view, untyped: views differ in what they offer.
    readonly property var view: boundary.item
    // Whether another page has stood over this one since the view was last told it is seen.
    property bool covered: false

    // The router is about to take this page away to go back: a view with a function leavingBack()
    // is told, while it still stands where the user saw it.
    function leaveBack() {
        const view = root.view;
        if (view && typeof view.leavingBack === "function")
            view.leavingBack();
    }

    objectName: "routePage"
    onRouteChanged: {
        if (boundary.item)
            boundary.item.route = root.route;
    }

    ErrorBoundary {
        id: boundary

        anchors.fill: parent
    }
    // Seen again after another page stood over it (a page pushed above, another branch chosen),
    // a view with a function shownAgain() is told, so that it can show what was changed there.
    // Works around the Qt 6.4 linter, which does not resolve this QtQml type here.
    // qmllint disable
    Connections {
        target: root.router
        function onLocationChanged() {
            const seen = root.router.topLocation === root.route.location;
            if (!seen) {
                root.covered = true;
            } else if (root.covered) {
                root.covered = false;
                const view = root.view;
                if (view && typeof view.shownAgain === "function")
                    view.shownAgain();
            }
        }
    }
    // qmllint enable
    // Shown as the top page, the page takes the keyboard when nothing visible holds it: after a
    // push from a page whose field had it (a result opened from search), the keyboard would stay
    // on that hidden field, and Escape, the window's way back, would reach no handler.
    StackView.onActivated: Qt.callLater(root.takeStrayKeyboard)
    function takeStrayKeyboard() {
        const window = root.Window.window;
        if (!window || !root.visible || root.StackView.status !== StackView.Active)
            return;
        const focused = window.activeFocusItem;
        if (!focused || !focused.visible || focused === window.contentItem)
            root.forceActiveFocus();
    }
    Component.onCompleted: {
        boundary.properties = {
            "route": root.route
        };
        boundary.source = root.route.view;
    }
}
