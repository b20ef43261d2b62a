import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Activity
import Velto.Mobility

// qmllint disable

// "Rekam aktivitas": the sport and the options, a GPS recording started after the privacy
// consent, its live figures, and the finish or discard. The recording belongs to the
// process-wide recorder: leaving the page does not stop it, and opening the page again shows it.
Rectangle {
    id: root

    property string sport
    property bool asking: false

    objectName: "activityRecordPage"
    color: VeltoColors.paper
    Component.onCompleted: {
        recording.choose(root.sport);
        if (recording.state === "idle")
            recording.recover();
    }

    ActivityPrivacySheet {
        id: privacySheet

        onAnswered: ok => {
            root.asking = false;
            if (ok)
                recording.start();
        }
    }
    ActivityRecordState {
        id: recording

        objectName: "activityRecordState"
        onMessageChanged: if (recording.message.length > 0)
            VeltoOneAppState.showToast(recording.message, true)
        onFinished: (location, toast) => {
            if (toast.length > 0)
                VeltoOneAppState.showToast(toast, false);
            VeltoOneAppState.router.pop();
            if (location.length > 0)
                VeltoOneAppState.router.push(location);
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: recording.state === "idle" ? "Rekam aktivitas" : recording.sportLabel
        canGoBack: true
        onBack: VeltoOneAppState.router.pop()

        IconToolButton {
            id: overflow

            objectName: "activityRecordMenuButton"
            visible: recording.state !== "idle"
            glyph: "more_vert"
            tooltip: "Lainnya"
            onClicked: overflowMenu.popupUnder(overflow)
        }
    }
    KitMenu {
        id: overflowMenu

        objectName: "activityRecordMenu"
        entries: [{
                "glyph": "delete",
                "label": "Buang rekaman",
                "action": "discard",
                "danger": true
            }]
        onFinished: value => {
            if (value !== "discard")
                return;
            discardConfirm.message = "";
            discardConfirm.open();
        }
    }
    Flickable {
        id: setup

        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: recording.state === "idle"
        contentHeight: setupColumn.height + Theme.spaceXl
        clip: true

        ContentWidth {
            width: parent.width
            maximumWidth: Theme.sizeColumnWidth

            ColumnLayout {
                id: setupColumn

                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                spacing: Theme.spaceM

                Item {
                    Layout.preferredHeight: Theme.spaceS
                }
                Label {
                    textFormat: Text.PlainText
                    font: Theme.titleSmall
                    color: VeltoColors.text
                    text: "Pilih olahraga"
                }
                GridLayout {
                    Layout.fillWidth: true
                    columns: 2
                    columnSpacing: Theme.spaceS
                    rowSpacing: Theme.spaceS

                    Repeater {
                        model: recording.sports

                        SoftCard {
                            id: tile

                            required property var modelData

                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            innerPadding: Theme.spaceM
                            tappable: true
                            tone: modelData.chosen ? VeltoColors.tabSoft : VeltoColors.surface
                            accessibleLabel: modelData.label
                            onTapped: recording.choose(modelData.key)

                            RowLayout {
                                width: parent.width

                                KitIcon {
                                    glyph: tile.modelData.icon
                                    tone: tile.modelData.chosen ? Theme.accent : VeltoColors.text
                                }
                                Label {
                                    textFormat: Text.PlainText
                                    Layout.fillWidth: true
                                    color: VeltoColors.text
                                    text: tile.modelData.label
                                }
                            }
                            Rectangle {
                                anchors.fill: parent
                                anchors.margins: -Theme.spaceM
                                visible: tile.modelData.chosen
                                color: Theme.transparent
                                radius: Theme.radiusCard
                                border.width: 2
                                border.color: Theme.accent
                            }
                        }
                    }
                }
                SoftCard {
                    Layout.fillWidth: true

                    Column {
                        width: parent.width

                        MenuRow {
                            width: parent.width
                            glyph: "favorite"
                            title: "Sensor detak jantung"
                            subtitle: "Opsional — sabuk dada / jam dengan siaran HR"
                            tappable: true
                            onActivated: VeltoOneAppState.router.push("/activity/settings?section=wearables")
                        }
                        KitSwitch {
                            width: parent.width
                            text: "Isyarat suara tiap km"
                            checked: recording.voice
                            onToggled: recording.setPref("voice", checked)
                        }
                        KitSwitch {
                            width: parent.width
                            text: "Jeda otomatis saat berhenti"
                            checked: recording.autoPause
                            onToggled: recording.setPref("autoPause", checked)
                        }
                        MenuRow {
                            width: parent.width
                            glyph: "gps_fixed"
                            title: "Mode GPS"
                            subtitle: recording.gpsModeLine
                            tappable: true
                            last: true
                            onActivated: gpsSheet.open()
                        }
                    }
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    font: Theme.bodySmall
                    wrapMode: Text.Wrap
                    color: VeltoColors.muted
                    text: "Lokasi hanya direkam selama aktivitas ini berjalan; notifikasi \"Aktivitas berlangsung\" tampil dengan tombol Jeda/Selesai, juga di layar kunci."
                }
                AccentButton {
                    objectName: "activityStart"
                    glyph: "play_arrow"
                    busy: recording.busy || root.asking
                    enabled: !recording.busy && !root.asking
                    text: recording.startLabel
                    onClicked: {
                        if (root.asking || recording.busy)
                            return;
                        root.asking = true;
                        privacySheet.ask(false);
                    }
                }
            }
        }
    }
    Item {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: recording.state !== "idle"

        Rectangle {
            id: banner

            objectName: "activityBanner"
            width: parent.width
            height: visible ? bannerText.implicitHeight + 2 * Theme.spaceS : 0
            visible: recording.banner.length > 0
            color: recording.bannerIsError ? VeltoColors.badSoft : VeltoColors.infoSoft

            Label {
                id: bannerText

                x: Theme.spaceL
                y: Theme.spaceS
                width: parent.width - 2 * Theme.spaceL
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                color: VeltoColors.text
                text: recording.banner
            }
        }
        Flickable {
            anchors.top: banner.bottom
            anchors.bottom: buttons.top
            width: parent.width
            contentHeight: liveColumn.height + Theme.spaceL
            clip: true

            ContentWidth {
                width: parent.width
                maximumWidth: Theme.sizeColumnWidth

                ColumnLayout {
                    id: liveColumn

                    x: Theme.spaceL
                    width: parent.width - 2 * Theme.spaceL
                    spacing: Theme.spaceS

                    Item {
                        Layout.preferredHeight: Theme.spaceS
                    }
                    RouteMap {
                        objectName: "activityLiveMap"
                        Layout.fillWidth: true
                        Layout.preferredHeight: 230
                        track: recording.track
                        current: recording.position
                    }
                    Label {
                        objectName: "activityDistance"
                        Layout.alignment: Qt.AlignHCenter
                        font: Theme.tabular(Theme.sans(64, Font.Black, 0))
                        color: VeltoColors.text
                        textFormat: Text.PlainText
                        text: recording.distance
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.alignment: Qt.AlignHCenter
                        font: Theme.sans(12, Font.Normal, 0)
                        color: VeltoColors.muted
                        text: "kilometer"
                    }
                    RowLayout {
                        Layout.fillWidth: true

                        Repeater {
                            model: [[recording.moving, "waktu bergerak"], [recording.current, recording.currentLabel]]

                            Column {
                                required property var modelData

                                Layout.fillWidth: true
                                Layout.preferredWidth: 1

                                Label {
                                    textFormat: Text.PlainText
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    font: Theme.tabular(Theme.sans(34, Font.Black, 0))
                                    color: VeltoColors.text
                                    text: modelData[0]
                                }
                                Label {
                                    textFormat: Text.PlainText
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    font: Theme.sans(12, Font.Normal, 0)
                                    color: VeltoColors.muted
                                    text: modelData[1]
                                }
                            }
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true

                        Repeater {
                            model: [[recording.average, recording.averageLabel], ["—", "detak jantung"], [recording.elevation, "tanjakan (m)"]]

                            Column {
                                required property var modelData

                                Layout.fillWidth: true
                                Layout.preferredWidth: 1

                                Label {
                                    textFormat: Text.PlainText
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    font: Theme.tabular(Theme.sans(22, Font.Black, 0))
                                    color: VeltoColors.text
                                    text: modelData[0]
                                }
                                Label {
                                    textFormat: Text.PlainText
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    font: Theme.sans(12, Font.Normal, 0)
                                    color: VeltoColors.muted
                                    text: modelData[1]
                                }
                            }
                        }
                    }
                    // A centred row that wraps on a narrow window: as wide as the pills need,
                    // never wider than the column.
                    Flow {
                        readonly property real rowWidth: statusPill.implicitWidth + gpsPill.implicitWidth + modePill.implicitWidth + totalPill.implicitWidth + 3 * spacing

                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredWidth: Math.min(rowWidth, liveColumn.width)
                        Layout.maximumWidth: liveColumn.width
                        spacing: Theme.spaceS

                        Pill {
                            id: statusPill

                            objectName: "activityStatus"
                            text: recording.statusText
                            tone: recording.statusText === "Merekam" ? UiKit.Ok : UiKit.Warn
                        }
                        Pill {
                            id: gpsPill

                            objectName: "activityGps"
                            text: recording.gpsText
                            tone: recording.gpsTone === 1 ? UiKit.Ok : UiKit.Warn
                        }
                        Pill {
                            id: modePill

                            text: recording.modeLabel
                            tone: UiKit.Info
                        }
                        Pill {
                            id: totalPill

                            text: recording.total
                        }
                    }
                    SectionTitle {
                        visible: recording.splits.length > 0
                        title: "Split"
                    }
                    Repeater {
                        model: recording.splits

                        RowLayout {
                            required property var modelData

                            Layout.fillWidth: true

                            Label {
                                textFormat: Text.PlainText
                                Layout.preferredWidth: 64
                                font.bold: true
                                color: VeltoColors.text
                                text: modelData.km
                            }
                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                color: VeltoColors.text
                                text: modelData.rate
                            }
                            Label {
                                textFormat: Text.PlainText
                                color: VeltoColors.muted
                                text: modelData.trailing
                            }
                        }
                    }
                }
            }
        }
        RowLayout {
            id: buttons

            anchors.bottom: parent.bottom
            anchors.bottomMargin: Theme.spaceL
            x: Theme.spaceL
            width: parent.width - 2 * Theme.spaceL
            spacing: Theme.spaceM

            KitButton {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                buttonHeight: 58
                glyph: recording.state === "paused" ? "play_arrow" : "pause"
                text: recording.state === "paused" ? "Lanjut" : "Jeda"
                onClicked: recording.state === "paused" ? recording.resume() : recording.pause()
            }
            AccentButton {
                objectName: "activityFinish"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                // As tall as its neighbour.
                implicitHeight: 58
                fullWidth: false
                glyph: "flag"
                busy: recording.busy
                text: "Selesai"
                onClicked: {
                    recording.pauseForFinish();
                    if (recording.enough)
                        saveSheet.open();
                    else
                        shortConfirm.open();
                }
            }
        }
    }
    VeltoSheet {
        id: gpsSheet

        parent: Overlay.overlay
        title: "Mode GPS"
        onFinished: value => {
            if (value !== undefined)
                recording.setPref("gps", String(value));
        }

        Repeater {
            model: recording.gpsModes

            MenuRow {
                required property var modelData
                required property int index

                width: gpsSheet.width
                title: modelData.label
                subtitle: modelData.hint
                tappable: true
                last: index === 2
                trailing: modelData.chosen ? gpsCheck : null
                onActivated: gpsSheet.closeWith(modelData.name)
            }
        }
        Component {
            id: gpsCheck

            KitIcon {
                glyph: "check"
                tone: Theme.accent
            }
        }
    }
    VeltoSheet {
        id: saveSheet

        property string visibility: "colleagues"

        objectName: "activitySaveSheet"
        parent: Overlay.overlay
        title: "Simpan " + recording.sportLabel.toLowerCase()
        onAboutToShow: {
            saveTitle.text = "";
            saveNote.text = "";
            saveSheet.visibility = "colleagues";
        }
        onFinished: value => {
            if (value === "save")
                recording.save(saveTitle.text, saveNote.text, saveSheet.visibility);
            else if (value === "discard") {
                discardConfirm.message = "Jejak dan statistik ini dihapus dari perangkat.";
                discardConfirm.open();
            }
        }

        ColumnLayout {
            width: saveSheet.width
            spacing: Theme.spaceS

            Label {
                textFormat: Text.PlainText
                Layout.leftMargin: Theme.spaceXl
                font.bold: true
                color: VeltoColors.text
                text: recording.summary
            }
            KitTextField {
                id: saveTitle

                objectName: "activitySaveTitle"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                label: "Judul (opsional)"
                hint: recording.titleHint
            }
            KitScrollingTextArea {
                id: saveNote

                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                label: "Catatan (opsional)"
                lines: 1
                maxLines: 3
            }
            MenuRow {
                Layout.fillWidth: true
                glyph: ActivityDisplay.visibilityGlyph(saveSheet.visibility)
                title: ActivityDisplay.visibilityText(saveSheet.visibility)
                subtitle: "Siapa yang bisa melihat"
                tappable: true
                onActivated: visibilityPicker.pick(saveSheet.visibility)
            }
            AccentButton {
                objectName: "activitySaveActivity"
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                text: "Simpan aktivitas"
                onClicked: saveSheet.closeWith("save")
            }
            TextLinkButton {
                Layout.leftMargin: Theme.spaceXl
                Layout.bottomMargin: Theme.spaceXl
                ink: VeltoColors.bad
                text: "Buang rekaman"
                onClicked: saveSheet.closeWith("discard")
            }
        }
    }
    VisibilityPicker {
        id: visibilityPicker

        onPicked: value => saveSheet.visibility = value
    }
    ActivityConfirm {
        id: shortConfirm

        title: "Rekaman terlalu singkat"
        message: "Belum ada jejak GPS yang cukup. Buang rekaman ini?"
        confirmLabel: "Buang"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed) {
                recording.discard();
                VeltoOneAppState.router.pop();
            }
        }
    }
    ActivityConfirm {
        id: discardConfirm

        title: "Buang rekaman?"
        confirmLabel: "Buang"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed) {
                recording.discard();
                VeltoOneAppState.router.pop();
            }
        }
    }
}
