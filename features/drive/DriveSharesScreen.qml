import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The active share links: what each shares and for whom, copied or revoked; administrators may
// list every user's links.
Rectangle {
    id: root

    signal closed
    signal toast(string message, bool bad)

    objectName: "driveSharesScreen"
    color: VeltoColors.paper
    Component.onCompleted: shares.load()
    Keys.onEscapePressed: root.closed()

    DriveSharesScreenState {
        id: shares

        onToast: (message, bad) => root.toast(message, bad)
        onConfirmRequested: (id, message) => {
            confirm.shareId = id;
            confirm.message = message;
            confirm.open();
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Tautan dibagikan"
        canGoBack: true
        onBack: root.closed()

        RowLayout {
            visible: shares.canShowAll
            spacing: Theme.spaceXs

            Label {
                text: "Semua"
                textFormat: Text.PlainText
                color: VeltoColors.text
            }
            KitSwitch {
                objectName: "sharesAll"
                checked: shares.all
                Accessible.name: "Tampilkan tautan semua pengguna"
                onToggled: shares.setAll(checked)
            }
        }
    }
    DataBody {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        loading: shares.loading
        error: shares.rows.length === 0 && shares.error !== "" ? shares.error : null
        empty: shares.rows.length === 0
        onRefresh: shares.load()

        emptyPanel: EmptyState {
            glyph: "link_off"
            title: "Tidak ada tautan aktif"
            message: "Tautan yang Anda buat dari menu file atau folder akan tampil di sini."
        }
        content: ListView {
            id: list

            objectName: "driveSharesList"
            clip: true
            model: shares.rows
            boundsBehavior: Flickable.DragOverBounds
            ScrollBar.vertical: ScrollBar {}
            PullToRefresh {
                target: list
                onTriggered: shares.load()
            }

            header: Label {
                width: ListView.view.width
                padding: Theme.spaceL
                text: "Demi keamanan, alamat tautan hanya ditampilkan saat dibuat. Untuk membagikan ulang, buat tautan baru dari menu file/folder."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
            delegate: MenuRow {
                id: row

                required property var modelData

                width: ListView.view.width
                glyph: row.modelData.folder ? "folder_shared" : "link"
                title: row.modelData.name
                titleLines: 1
                subtitle: row.modelData.subtitle
                // With every user's links the subtitle also names who made each.
                subtitleLines: shares.all ? 3 : 2
                trailing: Row {
                    RoundIconButton {
                        visible: row.modelData.url !== ""
                        glyph: "content_copy"
                        tooltip: "Salin tautan"
                        fill: Theme.transparent
                        onClicked: shares.copy(row.modelData.url)
                    }
                    RoundIconButton {
                        glyph: "link_off"
                        tooltip: "Cabut tautan"
                        fill: Theme.transparent
                        ink: VeltoColors.bad
                        Accessible.name: "Cabut tautan " + row.modelData.name
                        onClicked: shares.askRevoke(row.modelData.id)
                    }
                }
            }
        }
    }
    ConfirmDialog {
        id: confirm

        property string shareId

        parent: Overlay.overlay
        title: "Cabut tautan?"
        confirmLabel: "Cabut"
        destructive: true
        onAnswered: yes => {
            if (yes)
                shares.revoke(confirm.shareId);
        }
    }
}
