import QtQuick

// One page of a router stack: the view of its route, built with the route's arguments
// (location, screen, args, gate, key) as its required property "route".
Item {
    id: root

    // The page as SafeGoRouter.pages() describes it; a page of the same page key that replaces
    // it is handed to the view in place.
    property var route: ({})

    objectName: "routePage"
    onRouteChanged: {
        if (loader.item)
            loader.item.route = root.route;
    }

    Loader {
        id: loader

        anchors.fill: parent
        Component.onCompleted: loader.setSource(root.route.view, {
                "route": root.route
            })
    }
}
