import QtQuick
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
    openFraction: 0.65
    maxFraction: 0.65
    // A drag down the list pulls it to refresh rather than taking the sheet away; the heading's
    // drag and a click beside the sheet still close it, and so does Escape below.
    interactive: false

    // A drawer that takes no swipes leaves Escape alone too.
    Shortcut {
        sequence: "Escape"
        enabled: root.visible
        onActivated: root.close()
    }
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
    // The conversations; pulled down past its top, the list asks the server again.
    KitListView {
        id: list

        objectName: "assistantThreads"
        visible: root.phase === "ready"
        width: parent.width
        height: visible ? root.bodyHeight : 0
        sidePadding: 0
        // By position: rows made anew on every change of the desk would scroll the list back
        // to its top.
        model: visible ? root.sheets.threads.length : 0
        onRefreshRequested: root.reload()

        delegate: KitItemDelegate {
            id: row

            required property int index
            readonly property var modelData: root.sheets.threads[row.index] || ({})

            objectName: "assistantThread-" + modelData.id
            width: ListView.view.width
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
