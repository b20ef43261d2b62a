import QtQuick
import Velto.Center
import Velto.Widgets

// The panel for a Center page whose data failed to load: restricted access, an account not yet
// linked, a function not yet in the app, or the error strip with "Coba lagi".
Item {
    id: root

    // {kind, title, message, button, retry} as the states give it.
    required property var failure
    property bool canRetry: false
    readonly property int kindGeneric: 3
    readonly property var glyphs: ["lock", "link_off", "cloud_sync"]

    signal retry

    implicitHeight: root.failure.kind === root.kindGeneric ? strip.implicitHeight : note.implicitHeight + (webButton.visible ? webButton.implicitHeight + Theme.spaceS : 0)

    EmptyNote {
        id: note

        objectName: "centerErrorNote"
        visible: root.failure.kind !== root.kindGeneric
        width: root.width
        glyph: CenterUi.glyph(root.glyphs[root.failure.kind] ?? "lock")
        title: root.failure.title ?? ""
        message: root.failure.message ?? ""
    }
    KitButton {
        id: webButton

        objectName: "centerErrorWeb"
        visible: note.visible && (root.failure.button ?? "").length > 0
        anchors.top: note.bottom
        anchors.topMargin: Theme.spaceS
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.failure.button ?? ""
        onClicked: CenterUi.openWeb()
    }
    ErrorNote {
        id: strip

        objectName: "centerErrorStrip"
        visible: root.failure.kind === root.kindGeneric
        width: root.width
        error: root.failure.message ?? ""
        canRetry: root.canRetry && root.failure.retry === true
        onRetry: root.retry()
    }
}
