import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// Who can read the mail: a fixed note on the mailbox screen and the connect sheet.
Rectangle {
    id: root

    implicitHeight: row.implicitHeight + Theme.spaceM * 2
    radius: Theme.radiusControl
    color: VeltoColors.okSoft

    RowLayout {
        id: row

        x: Theme.spaceM
        y: Theme.spaceM
        width: parent.width - Theme.spaceM * 2
        spacing: Theme.spaceS

        KitIcon {
            glyph: "lock_person"
            size: 20
            tone: VeltoColors.ok
        }
        Label {
            Layout.fillWidth: true
            text: "Isi email hanya bisa dibaca oleh Anda; tidak masuk Pustaka VELTO."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.ok
            font: Theme.sans(13.5, Font.DemiBold, 0)
        }
    }
}
