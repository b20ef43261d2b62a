// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// How the notes stand with the server: syncing, or the changes still to be sent (offline or
// not); only a small gap when all is sent.
Item {
    id: root

    property int pendingCount: 0
    property bool offline: false
    property bool syncing: false
    readonly property bool quiet: root.pendingCount === 0 && !root.offline && !root.syncing
    readonly property string message: root.syncing ? "Menyinkronkan…" : root.offline ? "Offline · " + root.pendingCount + " perubahan menunggu dikirim" : root.pendingCount + " perubahan menunggu dikirim"

    implicitHeight: root.quiet ? 4 : row.implicitHeight + 10
    Accessible.role: Accessible.StaticText
    Accessible.name: root.quiet ? "" : root.message

    RowLayout {
        id: row

        visible: !root.quiet
        y: 10
        width: root.width
        spacing: Theme.spaceXs

        KitIcon {
            glyph: root.offline ? "cloud_off" : "cloud_upload"
            size: 14
            tone: VeltoColors.muted
        }
        Label {
            objectName: "noteSyncText"
            Layout.fillWidth: true
            text: root.message
            textFormat: Text.PlainText
            color: VeltoColors.muted
            font: Theme.caption
        }
    }
}
