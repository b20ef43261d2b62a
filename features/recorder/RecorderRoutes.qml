import QtQuick
import Velto.Recorder

// The Qt 6.4 linter resolves neither Qt's enums, the layouts' attached properties nor the
// members of the state's maps here.
// qmllint disable

// The pages under "/recorder": the list, the live page at "/recorder/live" (tried before an id)
// and one recording at "/recorder/<id>".
Item {
    id: root

    required property var route
    readonly property string location: String(root.route.location ?? "").split("?")[0]
    readonly property string tail: root.location.replace(/^\/recorder\/?/, "")

    Loader {
        anchors.fill: parent
        sourceComponent: root.tail.length === 0 ? list : (root.tail === "live" ? live : detail)
    }
    Component {
        id: list

        RecorderListScreen {
        }
    }
    Component {
        id: live

        RecordingLiveScreen {
        }
    }
    Component {
        id: detail

        RecordingDetailScreen {
            recordingId: root.tail
        }
    }
}
