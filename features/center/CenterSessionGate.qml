import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// Holds a Center page back until the Center session is there; the page brings its own app bar.
Item {
    id: root

    required property string title
    required property Component page

    CenterGateState {
        id: gate
    }

    Loader {
        objectName: "gatePage"
        anchors.fill: parent
        active: gate.ready
        sourceComponent: root.page
    }
    Rectangle {
        visible: !gate.ready
        anchors.fill: parent
        color: VeltoColors.paper

        BigAppBar {
            id: bar

            objectName: "gateBar"
            width: parent.width
            title: root.title
            canGoBack: true
            onBack: CenterUi.back()
        }
        Flickable {
            anchors.top: bar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 16
            contentHeight: body.implicitHeight
            clip: true

            Column {
                id: body

                width: parent.width

                SkeletonList {
                    visible: (gate.failure.kind ?? -1) < 0
                    width: parent.width
                    rowCount: 4
                }
                CenterErrorView {
                    visible: (gate.failure.kind ?? -1) >= 0
                    width: parent.width
                    failure: gate.failure
                    canRetry: true
                    onRetry: gate.retry()
                }
            }
        }
    }
}
