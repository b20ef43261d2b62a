import QtQuick
import Velto.Center
import Velto.Core
import Velto.Office.Hr
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// The team's leave calendar as a page of its own, for builds whose requests screen is not there.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Cuti & izin"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

        Rectangle {
            color: VeltoColors.paper

            BigAppBar {
                id: bar

                objectName: "calendarBar"
                width: parent.width
                title: "Kalender"
                canGoBack: true
                onBack: CenterUi.back()
            }
            LeaveCalendarView {
                id: view

                objectName: "leaveCalendar"
                anchors.top: bar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                onOpenRequest: id => view.calendarState.showRequest(id)
                Component.onCompleted: view.calendarState.useRequestMeta()
            }
        }
    }
}
