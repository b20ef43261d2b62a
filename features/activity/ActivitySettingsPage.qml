import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Activity

// qmllint disable

// "Pengaturan Aktivitas": privacy settings, zones and weight on the server; the recording
// preferences of this device; what watches and sensors give on this platform.
Rectangle {
    id: root

    property string section

    objectName: "activitySettingsPage"
    color: VeltoColors.paper
    Component.onCompleted: settings.load()

    ActivitySettingsState {
        id: settings

        objectName: "activitySettingsState"
        onChanged: if (root.section === "wearables" && settings.loaded)
            Qt.callLater(() => flick.contentY = Math.max(0, wearables.y - Theme.spaceS))
        onZoneReady: zoneSheet.open()
    }
    ActivityPrivacySheet {
        id: privacySheet

        onAnswered: settings.load()
    }
    VisibilityPicker {
        id: picker

        onPicked: value => settings.setVisibility(value)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Pengaturan Aktivitas"
        canGoBack: true
        onBack: VeltoOneAppState.router.pop()
    }
    SkeletonList {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !settings.loaded && settings.error.length === 0
        rowCount: 3
    }
    ErrorState {
        anchors.centerIn: parent
        width: parent.width
        visible: !settings.loaded && settings.error.length > 0
        error: settings.error
        canRetry: true
        onRetry: settings.load()
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: settings.loaded
        contentHeight: column.height + Theme.spaceXl
        clip: true
        Behavior on contentY {
            NumberAnimation {
                duration: 300
            }
        }

        ContentWidth {
            width: parent.width
            maximumWidth: Theme.sizeColumnWidth

            ColumnLayout {
                id: column

                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                spacing: Theme.spaceS

                SectionTitle {
                    title: "Privasi"
                }
                MenuRow {
                    Layout.fillWidth: true
                    glyph: settings.visibilityGlyph
                    title: "Visibilitas bawaan"
                    subtitle: settings.visibilityLabel
                    tappable: true
                    onActivated: picker.pick(settings.visibility)
                }
                KitSwitch {
                    Layout.fillWidth: true
                    text: "Sembunyikan 200 m awal & akhir rute"
                    subtitle: "Untuk rekan, gambar bagikan, dan halaman publik"
                    checked: settings.hideEnds
                    onToggled: settings.setHideEnds(checked)
                }
                Label {
                    textFormat: Text.PlainText
                    font.bold: true
                    color: VeltoColors.text
                    text: "Zona privasi"
                }
                Repeater {
                    model: settings.zones

                    RowLayout {
                        required property var modelData

                        Layout.fillWidth: true

                        KitIcon {
                            glyph: "shield"
                        }
                        Column {
                            Layout.fillWidth: true

                            Label {
                                textFormat: Text.PlainText
                                color: VeltoColors.text
                                text: modelData.label
                            }
                            Label {
                                textFormat: Text.PlainText
                                font: Theme.bodySmall
                                color: VeltoColors.muted
                                text: modelData.radius
                            }
                        }
                        IconToolButton {
                            glyph: "delete"
                            tooltip: "Hapus zona"
                            onClicked: settings.deleteZone(modelData.id)
                        }
                    }
                }
                KitButton {
                    objectName: "activityAddZone"
                    enabled: settings.canAddZone && !settings.locating
                    glyph: "add_location"
                    text: settings.locating ? "Mencari lokasi…" : "Tambah zona di lokasi saya sekarang"
                    onClicked: settings.locateZone()
                }
                MenuRow {
                    Layout.fillWidth: true
                    glyph: "privacy_tip"
                    title: "Pemberitahuan privasi (UU PDP)"
                    subtitle: settings.consentText
                    tappable: true
                    last: true
                    onActivated: privacySheet.ask(true)
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceM
                    height: 1
                    color: VeltoColors.lineSoft
                }
                SectionTitle {
                    id: wearables

                    title: "Jam tangan & sensor"
                }
                SoftCard {
                    Layout.fillWidth: true
                    innerPadding: Theme.spaceL

                    RowLayout {
                        width: parent.width

                        KitIcon {
                            glyph: "favorite"
                        }
                        Column {
                            Layout.fillWidth: true

                            Label {
                                textFormat: Text.PlainText
                                font.bold: true
                                color: VeltoColors.text
                                text: "Sensor detak jantung Bluetooth"
                            }
                            Label {
                                textFormat: Text.PlainText
                                color: VeltoColors.muted
                                text: "Tersedia di aplikasi Android."
                            }
                        }
                    }
                }
                SoftCard {
                    Layout.fillWidth: true
                    innerPadding: Theme.spaceL

                    RowLayout {
                        width: parent.width

                        KitIcon {
                            glyph: "health_and_safety"
                        }
                        Column {
                            Layout.fillWidth: true

                            Label {
                                textFormat: Text.PlainText
                                font.bold: true
                                color: VeltoColors.text
                                text: "Health Connect"
                            }
                            Label {
                                textFormat: Text.PlainText
                                color: VeltoColors.muted
                                text: settings.healthText
                            }
                        }
                    }
                }
                SoftCard {
                    id: coverage

                    property bool open: false

                    Layout.fillWidth: true
                    innerPadding: Theme.spaceL
                    tappable: true
                    accessibleLabel: "Cakupan per merek jam tangan"
                    onTapped: coverage.open = !coverage.open

                    Column {
                        width: parent.width
                        spacing: Theme.spaceS

                        RowLayout {
                            width: parent.width

                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                font.bold: true
                                color: VeltoColors.text
                                text: "Cakupan per merek jam tangan"
                            }
                            KitIcon {
                                glyph: coverage.open ? "expand_less" : "expand_more"
                            }
                        }
                        Repeater {
                            model: coverage.open ? [["Samsung Galaxy Watch", "Health Connect: latihan, detak jantung, langkah, jarak, kalori. Rute GPS biasanya tidak dibagikan → impor GPX/ekspor manual bila perlu peta."], ["Google Pixel Watch / Fitbit", "Health Connect: latihan, detak jantung, langkah, jarak; rute bila diizinkan. Fitbit juga bisa ekspor TCX."], ["Xiaomi / Redmi (Mi Fitness)", "Health Connect: latihan, langkah, detak jantung. Smart Band 8+/Redmi Watch: mode \"siarkan detak jantung\" → sensor BLE langsung."], ["Amazfit (Zepp)", "Health Connect: latihan & detak jantung; ekspor GPX dari Zepp; siaran detak jantung BLE didukung."], ["Garmin", "Garmin Connect → Health Connect (latihan, langkah, detak jantung). Rute lengkap: bagikan berkas FIT/GPX ke Velto Duz. Siaran HR BLE didukung."], ["Huawei / Honor", "Huawei Health hanya sebagian menulis ke Health Connect (tergantung versi/wilayah). Ekspor GPX/TCX atau siaran HR BLE (Watch GT/Fit) disarankan."], ["COROS, Suunto, Polar, Wahoo", "Ekspor FIT/GPX/TCX dari aplikasinya → \"Bagikan ke Velto Duz\". Sensor HR BLE (Polar H9/H10, Wahoo TICKR, sabuk COROS) tersambung langsung."], ["Apple Watch", "Belum: aplikasi iOS/HealthKit belum dirilis. Ekspor GPX dari aplikasi pihak ketiga lalu impor."], ["Web / PWA", "Impor GPX/TCX/FIT & catat manual saja (tanpa rekam GPS latar, Health Connect, atau Bluetooth)."]] : []

                            Column {
                                required property var modelData

                                width: parent.width

                                Label {
                                    textFormat: Text.PlainText
                                    font.bold: true
                                    color: VeltoColors.text
                                    text: modelData[0]
                                }
                                Label {
                                    textFormat: Text.PlainText
                                    width: parent.width
                                    wrapMode: Text.Wrap
                                    font: Theme.bodySmall
                                    color: VeltoColors.muted
                                    text: modelData[1]
                                }
                            }
                        }
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceM
                    height: 1
                    color: VeltoColors.lineSoft
                }
                SectionTitle {
                    title: "Perekaman"
                }
                KitSwitch {
                    Layout.fillWidth: true
                    text: "Isyarat suara tiap km (Bahasa Indonesia)"
                    checked: settings.voice
                    onToggled: settings.setPref("voice", checked)
                }
                TextLinkButton {
                    objectName: "activityTestVoice"
                    text: "Uji suara"
                    onClicked: settings.testVoice()
                }
                KitSwitch {
                    Layout.fillWidth: true
                    text: "Jeda otomatis saat berhenti"
                    checked: settings.autoPause
                    onToggled: settings.setPref("autoPause", checked)
                }
                Repeater {
                    model: settings.gpsModes

                    MenuRow {
                        required property var modelData

                        Layout.fillWidth: true
                        glyph: modelData.chosen ? "radio_button_checked" : "radio_button_unchecked"
                        tone: modelData.chosen ? Theme.accent : VeltoColors.text
                        title: modelData.label
                        subtitle: modelData.hint
                        tappable: true
                        onActivated: settings.setPref("gps", modelData.name)
                    }
                }
                Label {
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                    text: "Baterai ≤ 20% (tidak mengisi) → otomatis mode hemat baterai."
                }
                MenuRow {
                    Layout.fillWidth: true
                    glyph: "monitor_weight"
                    title: "Berat badan (untuk kalori)"
                    subtitle: settings.weightText
                    tappable: true
                    last: true
                    onActivated: weightSheet.open()
                }
            }
        }
    }
    VeltoSheet {
        id: weightSheet

        parent: Overlay.overlay
        title: "Berat badan"
        onAboutToShow: weight.text = settings.weightValue

        ColumnLayout {
            width: weightSheet.width
            spacing: Theme.spaceS

            TextField {
                id: weight

                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                placeholderText: "kg"
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                Accessible.name: "kg"
            }
            Label {
                textFormat: Text.PlainText
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.muted
                text: "Hanya untuk perkiraan kalori; tidak ditampilkan ke orang lain."
            }
            AccentButton {
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                Layout.bottomMargin: Theme.spaceXl
                text: "Simpan"
                onClicked: if (settings.saveWeight(weight.text))
                    weightSheet.close()
            }
        }
    }
    VeltoSheet {
        id: zoneSheet

        parent: Overlay.overlay
        title: "Zona privasi di lokasi ini"
        onAboutToShow: {
            zoneName.text = "Rumah";
            radius.value = 300;
        }
        onFinished: value => {
            if (value === true)
                settings.addZone(zoneName.text, Math.round(radius.value));
        }

        ColumnLayout {
            width: zoneSheet.width
            spacing: Theme.spaceS

            KitTextField {
                id: zoneName

                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                label: "Nama (mis. Rumah, Kos)"
            }
            Label {
                textFormat: Text.PlainText
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                color: VeltoColors.text
                text: "Radius " + Math.round(radius.value) + " m — bagian rute di dalam lingkaran ini disembunyikan dari siapa pun selain Anda."
            }
            KitSlider {
                id: radius

                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                from: 100
                to: 2000
                stepSize: 100
                snapMode: Slider.SnapAlways
                value: 300
                Accessible.name: Math.round(radius.value) + " m"
            }
            AccentButton {
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                Layout.bottomMargin: Theme.spaceXl
                text: "Simpan zona"
                onClicked: zoneSheet.closeWith(true)
            }
        }
    }
}
