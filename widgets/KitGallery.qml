import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// A page that shows every building block of the UI kit once, so that they can be looked at
// side by side and loaded together in the view tests.
Item {
    id: root

    property ExportFlow exportFlow: null
    property var offlineData: ({})
    property var failure: null

    readonly property alias toast: toastHost
    readonly property alias confirm: confirmDialog
    readonly property alias prompt: promptDialog
    readonly property alias sheet: sheet

    implicitWidth: 1280
    implicitHeight: 800

    Rectangle {
        anchors.fill: parent
        color: VeltoColors.paper
    }
    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        BigAppBar {
            Layout.fillWidth: true
            title: "Komponen"
            subtitle: "Semua bagian tampilan"

            RoundIconButton {
                glyph: Theme.iconSettings
                tooltip: "Pengaturan"
            }
        }
        ScrollView {
            id: scroll

            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth

            ContentWidth {
                width: scroll.availableWidth
                height: column.implicitHeight

                ColumnLayout {
                    id: column

                    width: parent.width
                    spacing: Theme.spaceM

                    KitGallerySurfaces {
                        Layout.fillWidth: true
                    }
                    KitGalleryFeedback {
                        Layout.fillWidth: true
                        offlineData: root.offlineData
                        failure: root.failure
                        toastHost: toastHost
                        confirmDialog: confirmDialog
                        sheet: sheet
                    }
                    KitGalleryChoices {
                        objectName: "galleryChoices"
                        Layout.fillWidth: true
                    }
                }
            }
        }
        BottomActionBar {
            Layout.fillWidth: true

            AccentButton {
                objectName: "galleryExport"
                width: parent.width
                text: "Ekspor"
                glyph: Theme.iconDownload
                hasAction: root.exportFlow !== null
            }
        }
    }
    ConfirmDialog {
        id: confirmDialog

        objectName: "galleryConfirm"
        parent: Overlay.overlay
        title: "Hapus catatan?"
        message: "Catatan ini akan dihapus."
        confirmLabel: "Hapus"
        destructive: true
    }
    PromptDialog {
        id: promptDialog

        objectName: "galleryPrompt"
        parent: Overlay.overlay
        title: "Alasan penolakan"
        label: "Alasan"
        minLength: 10
        required: true
    }
    VeltoSheet {
        id: sheet

        objectName: "gallerySheet"
        parent: Overlay.overlay
        title: "Pilih tindakan"

        MenuRow {
            width: sheet.width
            glyph: Theme.iconEdit
            title: "Ubah"
            tappable: true
            last: true
            onActivated: sheet.closeWith("edit")
        }
    }
    Loader {
        active: root.exportFlow !== null
        sourceComponent: ExportSheets {
            flow: root.exportFlow // qmllint disable
            toastHost: root.toast // qmllint disable
        }
    }
    ToastHost {
        id: toastHost
    }
}
