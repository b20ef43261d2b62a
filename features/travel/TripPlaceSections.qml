pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Maps
import Velto.Travel
import Velto.Widgets

// The Qt 6.4 linter does not resolve the feature types' map members.
// qmllint disable

// Where the trip goes and who is where: the destination with its check-ins ("Tujuan &
// check-in") and the trip's live location sharing ("Keselamatan").
ColumnLayout {
    id: root

    required property TripDetailScreenState detail
    // The destination can be shared ("Bagikan tujuan" of the app bar).
    readonly property bool canShare: place.hasCoords

    // "Bagikan tujuan": the destination to a chat, another program or the clipboard.
    function shareDestination() {
        const sheet = place.share();
        if (sheet)
            shareSheet.createObject(Overlay.overlay, {
                "sheet": sheet
            }).open();
    }

    spacing: Theme.spaceM

    TripCheckinState {
        id: place

        detail: root.detail
    }
    TripSafetyState {
        id: safety

        detail: root.detail
    }
    SectionHeader {
        Layout.fillWidth: true
        title: "Tujuan & check-in"
    }
    SoftCard {
        Layout.fillWidth: true
        innerPadding: Theme.spaceM

        contentItem: ColumnLayout {
            spacing: Theme.spaceM

            Label {
                Layout.fillWidth: true
                visible: !place.hasCoords
                text: "Tujuan belum punya koordinat — check-in tetap dicatat tanpa verifikasi radius."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodyCompact
                color: VeltoColors.muted
            }
            MiniMap {
                Layout.fillWidth: true
                Layout.preferredHeight: 180
                visible: place.hasCoords
                lat: place.map.lat
                lng: place.map.lng
                label: place.map.label
                radiusMeters: place.map.radius
                markers: place.map.markers
                onTapped: place.openMap()
            }
            Label {
                Layout.fillWidth: true
                visible: place.address.length > 0
                text: place.address
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.captionRegular
                color: VeltoColors.muted
            }
            Label {
                Layout.fillWidth: true
                text: place.radiusLine
                textFormat: Text.PlainText
                font: Theme.captionRegular
                color: VeltoColors.text
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceM

                KitButton {
                    objectName: "tripCheckin"
                    visible: place.canCheckin
                    enabled: !root.detail.busy
                    busy: root.detail.busy
                    Layout.fillWidth: true
                    Layout.preferredWidth: 2
                    text: "Check-in di sini"
                    glyph: "where_to_vote"
                    fill: CenterUi.tone("accent")
                    ink: Theme.textOnAccent
                    onClicked: place.checkin()
                }
                KitButton {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    enabled: place.hasLat
                    text: "Rute"
                    glyph: "directions"
                    onClicked: place.openMap()
                }
            }
            Repeater {
                model: place.rows

                delegate: RowLayout {
                    id: checkinRow

                    required property var modelData

                    Layout.fillWidth: true
                    spacing: Theme.spaceM

                    KitIcon {
                        glyph: checkinRow.modelData.verified ? "verified" : "wrong_location"
                        tone: checkinRow.modelData.verified ? VeltoColors.ok : VeltoColors.warn
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Label {
                            Layout.fillWidth: true
                            text: checkinRow.modelData.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.listTitle
                            color: VeltoColors.text
                        }
                        Label {
                            Layout.fillWidth: true
                            text: checkinRow.modelData.subtitle
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.captionRegular
                            color: VeltoColors.muted
                        }
                    }
                }
            }
        }
    }
    SectionHeader {
        Layout.fillWidth: true
        visible: safety.shown
        title: "Keselamatan"
    }
    SoftCard {
        Layout.fillWidth: true
        visible: safety.shown
        innerPadding: Theme.spaceM

        contentItem: ColumnLayout {
            spacing: Theme.spaceM

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceM

                KitIcon {
                    glyph: "share_location"
                    tone: VeltoColors.info
                }
                KitSwitch {
                    id: shareSwitch

                    objectName: "tripLiveSharing"
                    Layout.fillWidth: true
                    leftPadding: 0
                    rightPadding: 0
                    text: "Berbagi lokasi langsung"
                    titleFont: Theme.switchTitleSemiBold
                    subtitle: safety.subtitle
                    checked: safety.on
                    enabled: safety.switchEnabled
                    onToggled: {
                        // The switch shows the server's value until the server has answered.
                        const wanted = checked;
                        checked = Qt.binding(() => safety.on);
                        if (wanted)
                            confirmShare.open();
                        else
                            safety.toggle(false);
                    }
                }
            }
            KitButton {
                objectName: "tripStartSending"
                visible: safety.offerStart
                Layout.fillWidth: true
                text: "Mulai kirim dari perangkat ini"
                glyph: "play_arrow"
                onClicked: safety.startSending()
            }
            ErrorNote {
                Layout.fillWidth: true
                visible: safety.sharerError.length > 0
                error: safety.sharerError
            }
            Repeater {
                model: safety.pings

                delegate: RowLayout {
                    id: pingRow

                    required property var modelData
                    required property int index

                    Layout.fillWidth: true
                    spacing: Theme.spaceM

                    AvatarCircle {
                        size: 36
                        initials: pingRow.modelData.initials
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Label {
                            Layout.fillWidth: true
                            text: pingRow.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.listTitle
                            color: VeltoColors.text
                        }
                        Label {
                            Layout.fillWidth: true
                            text: pingRow.modelData.subtitle
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.captionRegular
                            color: VeltoColors.muted
                        }
                    }
                    IconToolButton {
                        glyph: "map"
                        tooltip: pingRow.modelData.tooltip
                        onClicked: safety.openPing(pingRow.index)
                    }
                }
            }
        }
    }
    ConfirmDialog {
        id: confirmShare

        parent: Overlay.overlay
        title: "Bagikan lokasi langsung?"
        message: "Posisi Anda dikirim tiap 2 menit selama aplikasi terbuka, dan dapat dilihat atasan serta peserta perjalanan ini untuk keselamatan. Berhenti otomatis saat laporan diserahkan."
        confirmLabel: "Aktifkan"
        onAnswered: confirmed => {
            if (confirmed)
                safety.toggle(true);
        }
    }
    Component {
        id: shareSheet

        ShareLocationSheet {}
    }
}
