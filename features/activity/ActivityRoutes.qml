import QtQuick
import Velto.Core
import Velto.Widgets
import Velto.Activity

// The sport pages under "/activity": the home page and the recorder; the other pages of the
// tracker are not part of this build yet.
// qmllint disable unqualified
Item {
    id: root

    required property var route
    readonly property string location: String(root.route.location ?? "/activity")
    readonly property var match: ActivityRoute.match(root.location)

    Loader {
        anchors.fill: parent
        sourceComponent: root.match.screen === "home" ? home : root.match.screen === "record" ? record : unavailable
    }
    Component {
        id: home

        ActivityHomePage {
        }
    }
    Component {
        id: record

        ActivityRecordPage {
            sport: String(root.match.sport ?? "")
        }
    }
    Component {
        id: unavailable

        FeatureUnavailablePage {
        }
    }
}
