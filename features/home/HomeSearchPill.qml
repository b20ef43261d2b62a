import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Home

// The entry to global search on Home: a pill that opens the search screen.
AbstractButton {
    id: root

    objectName: "homeSearchPill"
    implicitHeight: HomeMetrics.searchPillHeight
    focusPolicy: Qt.StrongFocus // qmllint disable
    Accessible.role: Accessible.Button
    Accessible.name: "Cari di semua tempat"

    background: Rectangle {
        radius: Theme.radiusControl
        color: root.hovered ? VeltoColors.surface2 : VeltoColors.surface
        border.width: 1
        border.color: VeltoColors.line
    }
    contentItem: RowLayout {
        spacing: Theme.spaceSM

        KitIcon {
            Layout.leftMargin: Theme.spaceL
            glyph: "search"
            size: Theme.sizeIcon
            tone: VeltoColors.muted
        }
        Label {
            Layout.fillWidth: true
            text: "Cari orang, pesan, file, projek, surat…"
            textFormat: Text.PlainText
            font: Theme.bodyMedium
            color: VeltoColors.faint
            elide: Text.ElideRight
        }
        Pill {
            objectName: "searchHint"
            // The hint follows the window, as the shortcut works from anywhere in it.
            visible: (root.Window.width > 0 ? root.Window.width : root.width) >= HomeMetrics.searchHintAt
            Layout.rightMargin: Theme.spaceL
            text: "Ctrl K"
            dotted: false
            Accessible.ignored: true
        }
    }
}
