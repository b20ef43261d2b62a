import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Assets
import Velto.Core
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// The places where assets are kept or used: searched on the device, added, edited and removed.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: "Lokasi aset"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

        Rectangle {
            color: VeltoColors.paper

            AssetLocationsState {
                id: locations

                objectName: "locationsState"
                onToast: (message, bad) => toasts.show(message, bad, "", null)
                onFormRequested: form => pages.push(formPage.createObject(null, {
                        "form": form
                    }))
            }
            StackView {
                id: pages

                anchors.fill: parent
                initialItem: main
            }
            Component {
                id: formPage

                FormPage {
                    id: shownForm

                    onClosed: {
                        pages.pop();
                        shownForm.destroy();
                    }
                }
            }
            Item {
                id: main

                BigAppBar {
                    id: bar

                    width: parent.width
                    title: "Lokasi aset"
                    canGoBack: true
                    onBack: root.StackView.view ? root.StackView.view.pop() : CenterUi.back()
                }
                CenterListView {
                    id: list

                    objectName: "locationsList"
                    anchors.top: bar.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    placeholder: locations.phase === "loading" ? "skeleton" : locations.phase === "failed" ? "error" : ""
                    failure: locations.failure
                    skeletonRows: 4
                    rowGap: Theme.spaceSM
                    footerRoom: Theme.sizeFilledButton + 2 * Theme.spaceXl
                    model: locations.rows.length
                    onRetryRequested: locations.reload()
                    onRefreshRequested: locations.reload()

                    headerContent: Column {
                        spacing: Theme.spaceM

                        SearchBox {
                            width: parent.width
                            hint: "Cari lokasi"
                            onChanged: query => locations.query = query
                        }
                        EmptyNote {
                            visible: locations.phase === "ready" && locations.rows.length === 0
                            width: parent.width
                            glyph: CenterUi.glyph("place")
                            title: "Belum ada lokasi"
                            message: "Tambahkan kantor, gudang, atau site proyek."
                        }
                    }
                    delegate: RowCard {
                        id: card

                        required property int index
                        readonly property var row: locations.rows[index]

                        x: Theme.spaceL
                        width: list.width - 2 * Theme.spaceL
                        icon: row.icon
                        color: row.active ? VeltoColors.ok : VeltoColors.muted
                        title: row.title
                        subtitle: row.subtitle
                        meta: row.meta
                        badge: row.active ? "" : "Nonaktif"
                        badgeColor: VeltoColors.muted
                        tappable: locations.canEdit
                        endRoom: locations.canDelete ? removeButton.width + Theme.spaceS : 0
                        onTapped: locations.openForm(card.row.id)

                        IconToolButton {
                            id: removeButton

                            objectName: "removeLocation_" + card.row.title
                            visible: locations.canDelete
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            glyph: "delete"
                            tone: VeltoColors.muted
                            tooltip: "Hapus lokasi"
                            onClicked: {
                                confirmDelete.recordId = card.row.id;
                                confirmDelete.message = locations.nameAt(card.row.id);
                                confirmDelete.open();
                            }
                        }
                    }
                }
                KitButton {
                    visible: locations.canCreate
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: Theme.spaceXl
                    text: "Lokasi"
                    glyph: "add_location"
                    fill: Theme.accent
                    ink: Theme.textOnAccent
                    onClicked: locations.openForm("")
                }
            }
            ConfirmDialog {
                id: confirmDelete

                property string recordId: ""

                parent: Overlay.overlay
                title: "Hapus lokasi?"
                confirmLabel: "Hapus"
                destructive: true
                onAnswered: confirmed => {
                    if (confirmed)
                        locations.remove(confirmDelete.recordId);
                }
            }
            ToastHost {
                id: toasts
            }
        }
    }
}
