import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.People
import Velto.Widgets

// The Qt 6.4 linter resolves neither the rect type, easing groups nor members of maps handed
// over from C++.
// qmllint disable

// A person's avatar that carries the person's transition tag ("person-" and the id): when the
// avatar of the same person in another view was tapped to open this one, the photo flies from
// there to here. With reduced motion it simply shows.
AvatarCircle {
    id: root

    property string personId
    // The control whose click opens the view this avatar's photo flies to (a row, a tile).
    property QtObject launcher: null
    // Itself, for a tap handler that hands the avatar on (to the photo viewer).
    readonly property Item avatarItem: root
    readonly property string tag: root.personId.length > 0 ? "person-" + root.personId : ""

    // Marks this avatar as the start of the flight to the view about to open.
    function launch() {
        if (!Theme.motionReduced && root.tag.length > 0)
            AvatarFlights.launch(root.tag, root);
    }
    // Flies the photo in from where it was launched, if this is where it lands.
    function land() {
        const overlay = root.Overlay.overlay;
        if (!overlay || !root.visible || root.tag.length === 0 || Theme.motionReduced)
            return;
        const flight = AvatarFlights.take(root.tag, root);
        if (flight.from === undefined)
            return;
        const start = overlay.mapFromItem(null, flight.from.x, flight.from.y);
        flightComponent.createObject(overlay, {
                "from": Qt.rect(start.x, start.y, flight.from.width, flight.from.height),
                "target": root,
                "source": root.source,
                "initials": root.initials,
                "hidden": [root, flight.source]
            });
    }

    Component.onCompleted: Qt.callLater(root.land)
    onVisibleChanged: if (root.visible)
        Qt.callLater(root.land)
    onTagChanged: Qt.callLater(root.land)

    Connections {
        function onClicked() {
            root.launch();
        }

        target: root.launcher
        ignoreUnknownSignals: true
    }
    Component {
        id: flightComponent

        AvatarFlight {
        }
    }
}
