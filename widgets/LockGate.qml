import QtQuick
import Velto.Core

// The layer around all routed content: while locked the content is unreachable and the lock
// screen covers it; while unlocked but out of the foreground with the lock on, a plain privacy
// cover hides it.
Item {
    id: root

    // Whether the lock covers the content (the app root lets an active call through).
    required property bool locked
    default property alias content: contentLayer.data

    Rectangle {
        anchors.fill: parent
        color: VeltoColors.paper
    }
    Item {
        id: contentLayer

        objectName: "gateContent"
        anchors.fill: parent
        // Disabled items take neither pointer input nor keyboard focus.
        enabled: !root.locked
        Accessible.ignored: root.locked
    }
    // A new lock screen for every lock, so its entry and message start afresh.
    Loader {
        objectName: "lockScreenLoader"
        anchors.fill: parent
        active: root.locked
        sourceComponent: LockScreen {}
    }
    Rectangle {
        objectName: "privacyCover"
        anchors.fill: parent
        visible: !root.locked && AppLock.obscured
        color: LockMetrics.coverBackground

        MouseArea {
            anchors.fill: parent
            // Works around qmllint 6.4, which cannot resolve Qt.MouseButtons.
            acceptedButtons: Qt.AllButtons // qmllint disable
        }
        KitIcon {
            anchors.centerIn: parent
            glyph: LockMetrics.lockGlyph
            tone: VeltoColors.kraft
            size: LockMetrics.iconSize
        }
    }
}
