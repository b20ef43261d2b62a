import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Mobility

// The Qt 6.4 linter resolves neither the layouts' attached alignment nor Connections here.
// qmllint disable

// The hub's trips tab: the privacy banner, the open trip, a ride-along, the month's figures, the
// unclaimed trips, fuel prices and the trip history.
DataBody {
    id: root

    required property MobilityScreenState hub
    required property PrivacySheet privacy

    // Opens a page; reload tells whether the hub reloads when it comes back.
    signal open(string location, bool reload)
    signal exportAsked

    objectName: "mobilityTripsTab"
    loading: root.hub.loading && !root.hub.hasOverview
    error: root.hub.error ?? null
    empty: !root.hub.hasOverview
    padTop: Theme.spaceM
    onRefresh: root.hub.load()

    content: Component {
        ListView {
            id: list

            readonly property var summary: root.hub.summary
            readonly property var card: root.hub.activeCard

            clip: true
            model: root.hub.trips
            spacing: Theme.spaceS
            boundsBehavior: Flickable.DragOverBounds
            // A vertical list lays its rows from its left edge whatever its side margins say:
            // the rows place themselves in the reading column.
            readonly property real side: Math.max(Theme.spaceL, (width - Theme.sizeListWidth) / 2)
            bottomMargin: Theme.spaceXxxl * 2
            ScrollBar.vertical: ScrollBar {
            }

            // The ring is drawn inside the list's own area: the list can rest a little past its
            // top while its heading grows, and a ring following that would stand half under the
            // tab bar. Outside a pull it shows only while a load runs.
            Item {
                parent: list.parent
                anchors.fill: parent
                clip: true
                z: 2

                PullToRefresh {
                    id: ring

                    objectName: "tripsRefreshRing"
                    target: list
                    running: root.hub.loading
                    visible: root.hub.loading || (list.dragging && ring.pulled > 0)
                    onTriggered: root.hub.load()
                }
            }

            // The heading grows as its cards arrive: until the user scrolls, the list stays at
            // its top instead of keeping the first trip where it was.
            property bool scrolled: false

            onMovementStarted: list.scrolled = true

            header: ColumnLayout {
                x: list.side
                width: list.width - 2 * list.side
                spacing: Theme.spaceM
                onImplicitHeightChanged: {
                    if (!list.scrolled)
                        Qt.callLater(list.positionViewAtBeginning);
                }

                Item {
                    implicitHeight: Theme.spaceXs
                }

                PrivacyBanner {
                    Layout.fillWidth: true
                    visible: !list.summary.consentAccepted
                    sheet: root.privacy
                    onAccepted: root.hub.load()
                }
                Loader {
                    Layout.fillWidth: true
                    active: list.card.id !== undefined
                    visible: active
                    sourceComponent: ActiveTripCard {
                        card: list.card
                        onTapped: root.open("/mobility/trips/" + encodeURIComponent(list.card.id), true)
                    }
                }
                SoftCard {
                    objectName: "ridingCard"
                    Layout.fillWidth: true
                    visible: list.summary.ridingId !== undefined
                    implicitHeight: riding.implicitHeight + 2 * Theme.spaceM
                    tappable: true
                    accessibleLabel: list.summary.ridingText ?? ""
                    onTapped: root.open("/mobility/trips/" + encodeURIComponent(list.summary.ridingId), true)

                    RowLayout {
                        id: riding

                        x: Theme.spaceM
                        y: Theme.spaceM
                        width: parent.width - 2 * Theme.spaceM
                        spacing: Theme.spaceM

                        KitIcon {
                            glyph: "airline_seat_recline_normal"
                            tone: VeltoColors.info
                        }
                        Label {
                            Layout.fillWidth: true
                            text: list.summary.ridingText ?? ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.bodyMedium
                            color: VeltoColors.text
                        }
                        KitIcon {
                            glyph: "chevron_right"
                            tone: VeltoColors.ink3
                        }
                    }
                }
                GridLayout {
                    Layout.fillWidth: true
                    columns: width < 420 ? 1 : 3
                    columnSpacing: Theme.spaceS
                    rowSpacing: Theme.spaceS

                    StatTile {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        glyph: "route"
                        label: "Perjalanan bulan ini"
                        value: list.summary.monthTrips ?? "0"
                    }
                    StatTile {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        glyph: "straighten"
                        label: "Jarak bulan ini"
                        value: list.summary.monthDistance ?? ""
                    }
                    StatTile {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        glyph: "payments"
                        label: "Biaya bulan ini"
                        value: list.summary.monthCost ?? ""
                    }
                }
                SoftCard {
                    objectName: "unclaimedCard"
                    Layout.fillWidth: true
                    visible: (list.summary.unclaimedText ?? "").length > 0
                    implicitHeight: unclaimed.implicitHeight + 2 * Theme.spaceM
                    tone: VeltoColors.tint(Theme.accent, 0.12)
                    tappable: true
                    accessibleLabel: (list.summary.unclaimedText ?? "") + "Ajukan"
                    onTapped: root.open("/mobility/claims/new", true)

                    RowLayout {
                        id: unclaimed

                        x: Theme.spaceM
                        y: Theme.spaceM
                        width: parent.width - 2 * Theme.spaceM
                        spacing: Theme.spaceM

                        KitIcon {
                            glyph: "receipt_long"
                            tone: Theme.accent
                        }
                        Label {
                            Layout.fillWidth: true
                            text: list.summary.unclaimedText ?? ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.bodyMedium
                            color: VeltoColors.text
                        }
                        Label {
                            text: "Ajukan"
                            textFormat: Text.PlainText
                            font: Theme.textButton
                            color: Theme.accent
                        }
                    }
                }
                FuelPriceStrip {
                    objectName: "fuelPriceStrip"
                    Layout.fillWidth: true
                    visible: root.hub.fuelPrices !== undefined && root.hub.fuelPrices !== null
                    prices: root.hub.fuelPrices ?? {}
                    onTapped: root.open("/mobility/prices", true)
                }
                SectionTitle {
                    Layout.fillWidth: true
                    title: "Riwayat perjalanan"
                    actionLabel: list.count > 0 ? "Ekspor" : ""
                    onAction: root.exportAsked()
                }
                EmptyNote {
                    Layout.fillWidth: true
                    Layout.bottomMargin: Theme.spaceM
                    visible: list.count === 0
                    glyph: "route"
                    title: "Belum ada perjalanan"
                    message: "Tekan \"Mulai perjalanan\" saat berangkat. Jarak & biaya BBM dihitung otomatis dari GPS."
                }
            }
            delegate: TripTile {
                required property var modelData

                x: list.side
                width: list.width - 2 * list.side
                row: modelData
                onTapped: root.open("/mobility/trips/" + encodeURIComponent(modelData.id), true)
            }
        }
    }
}
