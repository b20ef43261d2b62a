import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Mobility

// The Qt 6.4 linter resolves neither the layouts' attached alignment nor Connections here.
// qmllint disable

// The hub's vehicles tab: the user's own vehicles, then the office's; an office vehicle opens
// only where the server lets the user edit it.
DataBody {
    id: root

    required property MobilityScreenState hub

    // Opens a page; reload tells whether the hub reloads when it comes back.
    signal open(string location, bool reload)

    objectName: "mobilityVehiclesTab"
    loading: root.hub.loading && !root.hub.hasOverview
    error: root.hub.error ?? null
    empty: !root.hub.hasOverview || (root.hub.ownVehicles.length + root.hub.officeVehicles.length) === 0
    padTop: Theme.spaceM
    onRefresh: root.hub.load()
    emptyPanel: Component {
        EmptyState {
            glyph: "two_wheeler"
            title: "Belum ada kendaraan"
            message: "Daftarkan motor/mobil Anda (atau kendaraan kantor) agar biaya BBM bisa dihitung."
            actionLabel: "Tambah kendaraan"
            hasAction: true
            onAction: root.open("/mobility/vehicles/new", true)
        }
    }

    content: Component {
        Flickable {
            id: frame

            clip: true
            contentHeight: column.implicitHeight + Theme.spaceXxxl * 2
            boundsBehavior: Flickable.DragOverBounds
            ScrollBar.vertical: ScrollBar {
            }

            PullToRefresh {
                parent: frame.parent
                target: frame
                running: root.hub.loading
                onTriggered: root.hub.load()
            }
            ColumnLayout {
                id: column

                x: Math.max(Theme.spaceL, (frame.width - 760) / 2)
                y: Theme.spaceM
                width: frame.width - 2 * x
                spacing: Theme.spaceS

                RowLayout {
                    Layout.fillWidth: true

                    Label {
                        Layout.fillWidth: true
                        text: "Kendaraan saya"
                        textFormat: Text.PlainText
                        font: Theme.titleMediumBold
                        color: VeltoColors.text
                    }
                    TextLinkButton {
                        glyph: "add"
                        text: "Tambah"
                        onClicked: root.open("/mobility/vehicles/new", true)
                    }
                }
                Repeater {
                    model: root.hub.ownVehicles

                    VehicleTile {
                        required property var modelData

                        Layout.fillWidth: true
                        vehicle: modelData
                        tappable: true
                        onTapped: root.open("/mobility/vehicles/" + encodeURIComponent(modelData.id), true)
                    }
                }
                EmptyNote {
                    Layout.fillWidth: true
                    visible: root.hub.ownVehicles.length === 0
                    glyph: "two_wheeler"
                    title: "Belum ada"
                    message: "Tambahkan motor/mobil pribadi yang Anda pakai untuk dinas."
                }
                SectionTitle {
                    Layout.fillWidth: true
                    visible: root.hub.officeVehicles.length > 0
                    title: "Kendaraan kantor"
                }
                Repeater {
                    model: root.hub.officeVehicles

                    VehicleTile {
                        required property var modelData

                        Layout.fillWidth: true
                        vehicle: modelData
                        tappable: modelData.canEdit === true
                        onTapped: root.open("/mobility/vehicles/" + encodeURIComponent(modelData.id), true)
                    }
                }
            }
        }
    }
}
