import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Hris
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
            onReimburse: paths => pages.push(reimbursePage, {
                    "files": paths
                })
        }
    }
    Component {
        id: reimbursePage

        // The claim form with the shared files as its receipts, once the Center session is there.
        Item {
            id: claim

            property var files: []

            CenterSessionGate {
                id: gate

                anchors.fill: parent
                title: "Reimburse"
            }
            Loader {
                anchors.fill: parent
                active: gate.ready
                sourceComponent: ReimbursementFormView {
                    files: claim.files
                    onClosed: result => pages.pop()
                }
            }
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
