import QtQuick
import QtQuick.Controls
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
    // The lock screen stands in the window's popup layer, above every sheet, dialog and menu
    // that was open when the lock fell due: those stay as they were (nothing typed in them is
    // lost), but nothing of them shows or takes input until the lock is opened.
    Popup {
        id: lockLayer

        // The lock screen stands in the layer.
        property bool screenShown: false

        objectName: "lockLayer"
        parent: Overlay.overlay
        x: 0
        y: 0
        z: LockMetrics.layerZ
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        padding: 0
        modal: true
        dim: false
        focus: true
        closePolicy: Popup.NoAutoClose
        visible: root.locked
        // The layer's own ground until the lock screen stands: should its file ever come later
        // than the layer shows, no frame shows the content through the empty layer.
        background: Rectangle {
            objectName: "lockLayerGround"
            color: VeltoTheme.nearBlack
            visible: !lockLayer.screenShown
        }
        // At once, without the style's fade: the content must not show through as it locks.
        enter: Transition {}
        exit: Transition {}

        // A new lock screen for every lock, so its entry and message start afresh. Named by
        // address: the content is made without first compiling the lock screen and its views.
        // It is made at once (not asynchronously), in the same pass that shows the layer.
        contentItem: Loader {
            objectName: "lockScreenLoader"
            focus: true
            active: root.locked
            source: "LockScreen.qml"
            onItemChanged: lockLayer.screenShown = item !== null
        }
    }
    // The privacy cover also stands above every open popup: a sheet left open must not show in
    // the task switcher's picture of the window.
    Popup {
        objectName: "privacyLayer"
        parent: Overlay.overlay
        x: 0
        y: 0
        z: LockMetrics.layerZ
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        padding: 0
        closePolicy: Popup.NoAutoClose
        visible: !root.locked && AppLock.obscured
        background: null
        enter: Transition {}
        exit: Transition {}

        contentItem: Rectangle {
            objectName: "privacyCover"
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
}
