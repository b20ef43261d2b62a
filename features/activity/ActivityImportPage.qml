import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Activity

// qmllint disable

// "Impor & catat": activity files from the file dialog or handed in by the program's launch and
// share intake, imported one by one; or one activity typed in by hand.
Rectangle {
    id: root

    property string tab
    property var files: []

    objectName: "activityImportPage"
    color: VeltoColors.paper
    Component.onCompleted: {
        if (root.files.length > 0)
            importer.loadPaths(root.files);
    }

    ActivityImportState {
        id: importer
    }
    ActivityManualState {
        id: manual

        onSaved: location => {
            VeltoOneAppState.router.pop();
            VeltoOneAppState.router.push(location);
        }
    }
    ActivityPrivacySheet {
        id: privacySheet

        onAnswered: ok => {
            if (ok)
                importer.importAll();
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Impor & catat"
        canGoBack: true
        onBack: VeltoOneAppState.router.pop()
    }
    KitTabBar {
        id: tabs

        anchors.top: bar.bottom
        width: parent.width
        Component.onCompleted: tabs.currentIndex = root.tab === "manual" ? 1 : 0
        background: Rectangle {
            color: VeltoColors.surface
        }

        Repeater {
            model: ["Berkas", "Manual"]

            KitTabButton {
                required property string modelData

                text: modelData
                Material.accent: Theme.accent
                Material.foreground: VeltoColors.text
            }
        }
    }
    Flickable {
        anchors.top: tabs.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: tabs.currentIndex === 0
        contentHeight: filesColumn.height + Theme.spaceXl
        clip: true

        ContentWidth {
            width: parent.width
            maximumWidth: Theme.sizeColumnWidth

            ColumnLayout {
                id: filesColumn

                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                spacing: Theme.spaceM

                Item {
                    Layout.preferredHeight: Theme.spaceS
                }
                SoftCard {
                    Layout.fillWidth: true
                    tone: VeltoColors.infoSoft
                    innerPadding: Theme.spaceL

                    Label {
                        textFormat: Text.PlainText
                        width: parent.width
                        wrapMode: Text.Wrap
                        color: VeltoColors.text
                        text: "GPX, TCX, atau FIT dari Garmin Connect, Strava, Zepp/Amazfit, Mi Fitness, Huawei Health, COROS, Suunto, Polar, Wahoo, Komoot, dll. Di Android, Anda juga bisa memilih \"Bagikan\" / \"Buka dengan\" → Velto Duz langsung dari aplikasi tersebut."
                    }
                }
                KitButton {
                    objectName: "activityPickFiles"
                    enabled: !importer.importing
                    glyph: "upload_file"
                    text: "Pilih berkas"
                    onClicked: importer.pick()
                }
                Repeater {
                    model: importer.items

                    SoftCard {
                        id: item

                        required property var modelData
                        required property int index

                        Layout.fillWidth: true
                        innerPadding: Theme.spaceL

                        ColumnLayout {
                            width: parent.width
                            spacing: Theme.spaceXs

                            Label {
                                Layout.fillWidth: true
                                font.bold: true
                                wrapMode: Text.WrapAnywhere
                                textFormat: Text.PlainText
                                color: VeltoColors.text
                                text: item.modelData.name
                            }
                            Label {
                                visible: item.modelData.error.length > 0
                                Layout.fillWidth: true
                                wrapMode: Text.Wrap
                                textFormat: Text.PlainText
                                color: VeltoColors.bad
                                text: item.modelData.error
                            }
                            Label {
                                visible: item.modelData.error.length === 0
                                Layout.fillWidth: true
                                font: Theme.bodySmall
                                wrapMode: Text.Wrap
                                textFormat: Text.PlainText
                                color: VeltoColors.muted
                                text: item.modelData.info
                            }
                            RowLayout {
                                visible: item.modelData.error.length === 0
                                Layout.fillWidth: true

                                KitComboBox {
                                    Layout.preferredWidth: 200
                                    enabled: !item.modelData.done
                                    model: importer.sportLabels
                                    currentIndex: item.modelData.sport
                                    onActivated: index => importer.setSport(item.index, index)
                                    Accessible.name: "Olahraga"
                                }
                                TextLinkButton {
                                    visible: item.modelData.viewId.length > 0
                                    text: "Lihat"
                                    onClicked: VeltoOneAppState.router.push("/activity/" + encodeURIComponent(item.modelData.viewId))
                                }
                            }
                            Label {
                                objectName: "activityImportMessage"
                                visible: item.modelData.message.length > 0
                                Layout.fillWidth: true
                                wrapMode: Text.Wrap
                                textFormat: Text.PlainText
                                color: item.modelData.ok ? VeltoColors.ok : VeltoColors.bad
                                text: item.modelData.message
                            }
                        }
                    }
                }
                AccentButton {
                    objectName: "activityImportAll"
                    visible: importer.importable > 0 || importer.importing
                    enabled: !importer.importing
                    glyph: "done"
                    text: importer.importing ? "Mengimpor…" : "Impor " + importer.importable + " aktivitas"
                    onClicked: privacySheet.ask(false)
                }
            }
        }
    }
    Flickable {
        anchors.top: tabs.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: tabs.currentIndex === 1
        contentHeight: manualColumn.height + Theme.spaceXl
        clip: true

        ContentWidth {
            width: parent.width
            maximumWidth: Theme.sizeColumnWidth

            ColumnLayout {
                id: manualColumn

                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                spacing: Theme.spaceM

                Item {
                    Layout.preferredHeight: Theme.spaceS
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: Theme.spaceS

                    Repeater {
                        model: manual.sports

                        KitChip {
                            required property var modelData
                            required property int index

                            glyph: modelData.icon
                            text: modelData.label
                            chosen: manual.sport === index
                            onClicked: manual.sport = index
                        }
                    }
                }
                KitTextField {
                    id: manualTitle

                    objectName: "activityManualTitle"
                    Layout.fillWidth: true
                    label: "Judul (opsional)"
                }
                MenuRow {
                    Layout.fillWidth: true
                    glyph: "calendar_today"
                    title: manual.startText
                    subtitle: "Waktu mulai"
                    tappable: true
                    last: true
                    onActivated: datePicker.open()
                }
                RowLayout {
                    Layout.fillWidth: true

                    KitTextField {
                        id: hours

                        objectName: "activityManualHours"
                        Layout.fillWidth: true
                        text: "0"
                        label: "Jam"
                        inputMethodHints: Qt.ImhDigitsOnly
                    }
                    KitTextField {
                        id: minutes

                        objectName: "activityManualMinutes"
                        Layout.fillWidth: true
                        text: "30"
                        label: "Menit"
                        inputMethodHints: Qt.ImhDigitsOnly
                    }
                }
                KitTextField {
                    id: distance

                    objectName: "activityManualDistance"
                    Layout.fillWidth: true
                    label: "Jarak (km, opsional)"
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                }
                RowLayout {
                    Layout.fillWidth: true

                    KitTextField {
                        id: calories

                        Layout.fillWidth: true
                        label: "Kalori (opsional)"
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                    }
                    KitTextField {
                        id: heart

                        Layout.fillWidth: true
                        label: "Detak rata-rata (opsional)"
                        inputMethodHints: Qt.ImhDigitsOnly
                    }
                }
                AccentButton {
                    objectName: "activityManualSave"
                    enabled: !manual.saving
                    text: manual.saving ? "Menyimpan…" : "Simpan aktivitas"
                    onClicked: manual.save(manualTitle.text, hours.text, minutes.text, distance.text, calories.text, heart.text)
                }
            }
        }
    }
    DatePickerDialog {
        id: datePicker

        parent: Overlay.overlay
        firstDay: "2015-01-01"
        lastDay: new Date().toISOString().slice(0, 10)
        startDay: manual.start.toISOString().slice(0, 10)
        onPicked: day => {
            timePicker.day = day;
            timePicker.open();
        }
    }
    TimePickerDialog {
        id: timePicker

        property string day
        property bool answered: false

        parent: Overlay.overlay
        onPicked: (hour, minute) => {
            timePicker.answered = true;
            manual.pickStart(timePicker.day, hour, minute);
        }
        onClosed: {
            if (!timePicker.answered)
                manual.pickStart(timePicker.day, -1, -1);
            timePicker.answered = false;
        }
    }
}
