import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Share
import Velto.Widgets

// qmllint disable

// The page at "/share?id=<id>": the share screen, with the pages its targets open above it.
Item {
    id: root

    required property var route
    readonly property string location: String(root.route.location ?? "/share")

    function leave() {
        if (!VeltoOneAppState.back())
            VeltoOneAppState.router.go("/");
    }

    StackView {
        id: pages

        anchors.fill: parent
        initialItem: ShareTargetScreen {
            location: root.location
            onCloseRequested: root.leave()
            onUnavailable: label => pages.push(unavailablePage, {
                        "route": root.route
                    })
        }
    }
    Component {
        id: unavailablePage

        FeatureUnavailablePage {
            function leave() {
                pages.pop();
            }
        }
    }
}
