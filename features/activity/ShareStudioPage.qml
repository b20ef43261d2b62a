import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Activity

// qmllint disable

// "Bagikan aktivitas": the activity as a post, story or sticker picture, saved, shared or posted
// to the feed; on the user's own activity also the public link and the GPX file.
Rectangle {
    id: root

    required property var detail

    signal closed

    objectName: "activityShareStudio"
    color: VeltoColors.paper

    ShareStudioState {
        id: studio

        objectName: "activityShareStudioState"
        detail: root.detail
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Bagikan aktivitas"
        canGoBack: true
        onBack: root.closed()
    }
    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.height + Theme.spaceXl
        clip: true

        ContentWidth {
            width: parent.width
            maximumWidth: Theme.sizeColumnWidth

            ColumnLayout {
                id: column

                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                spacing: Theme.spaceM

                Item {
                    Layout.preferredHeight: Theme.spaceS
                }
                SegmentedControl {
                    Layout.fillWidth: true
                    options: [
                        {
                            "value": 0,
                            "label": "Kiriman 4:5"
                        },
                        {
                            "value": 1,
                            "label": "Story 9:16"
                        },
                        {
                            "value": 2,
                            "label": "Stiker transparan"
                        }
                    ]
                    value: studio.layout
                    onSelected: value => studio.layout = value
                }
                Flow {
                    visible: studio.layout !== 2
                    Layout.fillWidth: true
                    spacing: Theme.spaceS

                    Repeater {
                        model: ["Malam", "Senja", "Hutan", "Kertas"]

                        KitChip {
                            required property string modelData
                            required property int index

                            text: modelData
                            chosen: studio.palette === index
                            onClicked: studio.palette = index
                        }
                    }
                }
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 300
                    Layout.preferredHeight: 300 * studio.aspect
                    radius: 12
                    gradient: Gradient {
                        orientation: Gradient.Horizontal

                        GradientStop {
                            position: 0
                            color: studio.layout === 2 ? Theme.activityStickerFrom : "transparent"
                        }
                        GradientStop {
                            position: 1
                            color: studio.layout === 2 ? Theme.activityStickerTo : "transparent"
                        }
                    }

                    SharePreview {
                        objectName: "activitySharePreview"
                        anchors.fill: parent
                        studio: studio
                    }
                }
                Label {
                    textFormat: Text.PlainText
                    visible: studio.layout === 2
                    Layout.fillWidth: true
                    font: Theme.bodySmall
                    wrapMode: Text.Wrap
                    color: VeltoColors.muted
                    text: "Latar abu-abu hanya pratinjau — gambar tersimpan transparan. Di Instagram Story: buat story dari foto Anda, lalu tempel/unggah stiker ini."
                }
                AccentButton {
                    enabled: !studio.busy
                    glyph: "share"
                    text: "Bagikan gambar (IG, WA, FB, X, TikTok…)"
                    onClicked: studio.shareImage()
                }
                KitButton {
                    objectName: "activitySaveImage"
                    enabled: !studio.busy
                    glyph: "download"
                    text: "Simpan ke galeri"
                    onClicked: studio.saveImage()
                }
                KitButton {
                    objectName: "activityPostFeed"
                    visible: studio.mine
                    enabled: !studio.busy
                    glyph: "dynamic_feed"
                    text: studio.posted ? "Posting lagi ke Feed VELTO" : "Posting ke Feed VELTO"
                    onClicked: feedSheet.open()
                }
                KitButton {
                    visible: studio.mine
                    enabled: !studio.busy
                    glyph: "link"
                    text: studio.publicUrl.length > 0 ? "Salin tautan publik" : "Buat tautan publik"
                    onClicked: studio.publicUrl.length > 0 ? studio.publicLink() : linkConfirm.open()
                }
                TextLinkButton {
                    visible: studio.mine && studio.publicUrl.length > 0
                    enabled: !studio.busy
                    ink: VeltoColors.bad
                    text: "Cabut tautan publik"
                    onClicked: studio.revoke()
                }
                KitButton {
                    visible: studio.mine
                    enabled: !studio.busy
                    glyph: "route"
                    text: "Ekspor GPX (Strava, Garmin, Komoot…)"
                    onClicked: studio.gpx()
                }
                ProgressLine {
                    visible: studio.busy
                    Layout.fillWidth: true
                }
            }
        }
    }
    VeltoSheet {
        id: feedSheet

        objectName: "activityFeedSheet"
        parent: Overlay.overlay
        title: "Posting ke Feed VELTO"
        onAboutToShow: caption.text = studio.feedCaption
        onFinished: value => {
            if (value === true)
                studio.postFeed(caption.text);
        }

        ColumnLayout {
            width: feedSheet.width
            spacing: Theme.spaceS

            KitTextArea {
                id: caption

                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                wrapMode: TextEdit.Wrap
                label: "Keterangan"
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                font: Theme.bodySmall
                wrapMode: Text.Wrap
                color: VeltoColors.muted
                text: "Tampil untuk rekan internal VELTO. Gambar memakai rute yang sudah dipotong zona privasi."
            }
            AccentButton {
                objectName: "activityPostFeedConfirm"
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                Layout.bottomMargin: Theme.spaceXl
                glyph: "send"
                text: "Posting"
                onClicked: feedSheet.closeWith(true)
            }
        }
    }
    ActivityConfirm {
        id: linkConfirm

        title: "Buat tautan publik?"
        message: "Siapa pun yang punya tautan bisa melihat ringkasan & peta rute (zona privasi serta 200 m awal/akhir disembunyikan, tanpa detak jantung). Bisa dicabut kapan saja."
        confirmLabel: "Buat tautan"
        onAnswered: confirmed => {
            if (confirmed)
                studio.publicLink();
        }
    }
}
