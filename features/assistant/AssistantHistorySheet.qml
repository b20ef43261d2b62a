import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// The saved conversations with the desk; a tap reopens one.
VeltoSheet {
    id: root

    property var sheets: ({})
    readonly property string phase: root.sheets.threadsState || "loading"

    signal reload

    objectName: "assistantHistory"
    title: "Riwayat kunjungan"

    SkeletonList {
        width: parent.width
        visible: root.phase === "loading"
        rowCount: 5
    }
    ErrorState {
        width: parent.width
        visible: root.phase === "error"
        error: root.sheets.threadsError
        defaultTitle: "Gagal memuat"
        canRetry: true
        onRetry: root.reload()
    }
    EmptyState {
        width: parent.width
        visible: root.phase === "empty"
        glyph: "history"
        title: "Belum ada riwayat kunjungan"
        message: "Percakapan Anda dengan petugas resepsionis akan tersimpan di sini."
    }
    Repeater {
        model: root.phase === "ready" ? root.sheets.threads : []

        delegate: KitItemDelegate {
            id: row

            required property var modelData

            objectName: "assistantThread-" + modelData.id
            width: parent ? parent.width : 0
            leftPadding: Theme.spaceXl
            rightPadding: Theme.spaceXl
            Accessible.name: modelData.title
            onClicked: root.closeWith(modelData.id)

            contentItem: Row {
                spacing: Theme.spaceM

                Rectangle {
                    width: 36
                    height: 36
                    radius: 18
                    color: row.modelData.accent
                    Accessible.ignored: true

                    KitIcon {
                        anchors.centerIn: parent
                        glyph: row.modelData.icon
                        tone: row.modelData.onAccent
                    }
                }
                Column {
                    width: row.availableWidth - 36 - 2 * Theme.spaceM - Theme.sizeIcon

                    Text {
                        width: parent.width
                        text: row.modelData.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.listTitle
                        color: VeltoColors.text
                    }
                    Text {
                        width: parent.width
                        visible: text.length > 0
                        text: row.modelData.subtitle
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.bodySmall
                        color: VeltoColors.ink3
                    }
                }
                KitIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: "chevron_right"
                    tone: VeltoColors.faint
                }
            }
        }
    }
}
