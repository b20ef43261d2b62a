import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Hris
import Velto.Core
import Velto.Widgets

// The page is a component that the loader below creates once the session is there.
// qmllint disable unqualified

// A claim opened by its route ("/center/reimbursements/<id>"), from a notification, an overview
// or another feature.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Reimbursement"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

        ReimbursementDetailView {
            claimId: root.route.args ? String(root.route.args.id ?? "") : ""
            onClosed: root.StackView.view ? root.StackView.view.pop() : CenterUi.back()
        }
    }
}
