import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Widgets

// Holds a Center page back until the Center session is there: a titled placeholder while it loads,
// the failure panel when it fails. The screen shows its own page (with its app bar) once ready.
Item {
    id: root

    required property string title
    // The session is there: the screen shows its page in place of this one.
    readonly property bool ready: gate.ready

    CenterGateState {
        id: gate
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
            // Pushed on a stack of pages (the hub's), back is a step on that stack.
            onBack: {
                const view = root.parent ? root.parent.StackView.view : null;
                if (view && view.depth > 1)
                    view.pop();
                else
                    CenterUi.back();
            }
        }
        Flickable {
            anchors.top: bar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: Theme.spaceL
            contentHeight: body.implicitHeight
            clip: true

            Column {
                id: body

                width: parent.width

                SkeletonList {
                    visible: !gate.failed
                    width: parent.width
                    rowCount: 4
                }
                CenterErrorView {
                    visible: gate.failed
                    width: parent.width
                    failure: gate.failure
                    canRetry: true
                    onRetry: gate.retry()
                }
            }
        }
    }
}
