import QtQuick
import Velto.Core
import Velto.Widgets
import Velto.Activity

// The sport pages under "/activity": home, recorder, import and manual entry, one challenge, one
// activity, and the settings.
// qmllint disable unqualified
Item {
    id: root

    required property var route
    readonly property string location: String(root.route.location ?? "/activity")
    readonly property var match: ActivityRoute.match(root.location)

    Loader {
        anchors.fill: parent
        sourceComponent: ({
                "home": home,
                "record": record,
                "import": importPage,
                "challenge": challenge,
                "detail": detail,
                "settings": settings
            })[root.match.screen] ?? unavailable
    }
    Component {
        id: home

        ActivityHomePage {
            tab: String(root.match.tab ?? "")
        }
    }
    Component {
        id: record

        ActivityRecordPage {
            sport: String(root.match.sport ?? "")
        }
    }
    Component {
        id: importPage

        ActivityImportPage {
            tab: String(root.match.tab ?? "")
            files: root.match.files ?? []
        }
    }
    Component {
        id: challenge

        ActivityChallengePage {
            challengeId: String(root.match.id ?? "")
        }
    }
    Component {
        id: detail

        ActivityDetailPage {
            activityId: String(root.match.id ?? "")
            share: root.match.share === true
        }
    }
    Component {
        id: settings

        ActivitySettingsPage {
            section: String(root.match.section ?? "")
        }
    }
    Component {
        id: unavailable

        FeatureUnavailablePage {
            route: root.route
        }
    }
}
