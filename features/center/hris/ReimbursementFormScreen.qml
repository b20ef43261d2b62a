import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Hris
import Velto.Core
import Velto.Widgets

// The page is a component that the loader below creates once the session is there.
// qmllint disable unqualified

// A new claim opened from a shortcut (the Center hub's "Ajukan reimburse"): the claim form on a
// page of its own, which closes back to where it was opened.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: "Ajukan reimbursement"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

        ReimbursementFormView {
            onClosed: root.StackView.view ? root.StackView.view.pop() : CenterUi.back()
        }
    }
}
