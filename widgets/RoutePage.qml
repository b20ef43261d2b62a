import QtQuick

// One page of a router stack: the view of its route, built with the route's arguments
// (location, screen, args, gate, key) as its required property "route".
Item {
    id: root

    // The page as SafeGoRouter.pages() describes it.
    property var route: ({})

    objectName: "routePage"

    Loader {
        id: loader

        anchors.fill: parent
        Component.onCompleted: loader.setSource(root.route.view, {
                "route": root.route
            })
    }
}
