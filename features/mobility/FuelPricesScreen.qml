import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Mobility

// The Qt 6.4 linter does not resolve the feature types' members and the rows' maps.
// qmllint disable

// The fuel and electricity prices per province that cost a finished trip, where each comes from
// and its history; HR also fetches the official prices, sets manual ones, and sets the route
// retention and the default province.
Rectangle {
    id: root

    objectName: "fuelPricesScreen"
    color: VeltoColors.paper
    Component.onCompleted: prices.load()

    FuelPricesState {
        id: prices

        objectName: "fuelPricesState"
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onHistoryReady: (title, rows) => {
            history.title = title;
            history.rows = rows;
            history.open();
        }
    }
    VeltoSheet {
        id: history

        property var rows: []

        objectName: "priceHistorySheet"
        maxHeight: root.height * 0.8

        Column {
            width: history.width

            Label {
                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                visible: history.rows.length === 0
                topPadding: Theme.spaceM
                bottomPadding: Theme.spaceXl
                text: "Belum ada riwayat."
                textFormat: Text.PlainText
                color: VeltoColors.muted
            }
            Repeater {
                model: history.rows

                delegate: MenuRow {
                    required property var modelData
                    required property int index

                    width: history.width
                    glyph: "history"
                    title: modelData.title
                    subtitle: modelData.subtitle
                    last: index === history.rows.length - 1
                }
            }
        }
    }
    PromptDialog {
        id: overridePrice

        property int entry: -1

        required: true
        onAnswered: answer => {
            if (answer === undefined)
                return;
            overrideNote.entry = overridePrice.entry;
            overrideNote.price = answer;
            overrideNote.open();
        }
    }
    PromptDialog {
        id: overrideNote

        property int entry: -1
        property string price

        title: "Alasan / sumber"
        label: "mis. Pengumuman Pertamina 1 Nov; SPKLU PLN"
        required: true
        minLength: 3
        onAnswered: answer => {
            if (answer !== undefined)
                prices.setOverride(overrideNote.entry, overrideNote.price, answer);
        }
    }
    KitDialog {
        id: retention

        property string refusal

        objectName: "retentionDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 2 * Theme.spaceXl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
        modal: true
        title: "Retensi rute (hari)"
        onAboutToShow: {
            retention.refusal = "";
            days.text = prices.settings.retentionValue ?? "";
            days.selectAll();
            days.forceActiveFocus();
        }
        footer: DialogFooter {
            confirmLabel: "Simpan"
            confirmName: "retentionSave"
            confirmCloses: false
            onConfirmClicked: {
                retention.refusal = days.text.trim().length === 0 ? "Wajib diisi" : prices.saveRetention(days.text);
                if (retention.refusal.length === 0)
                    retention.close();
            }
        }

        ColumnLayout {
            width: parent.width
            spacing: Theme.spaceS

            KitTextField {
                id: days

                Layout.fillWidth: true
                label: "Retensi rute (hari)"
                color: VeltoColors.text
                inputMethodHints: Qt.ImhDigitsOnly
            }
            Label {
                Layout.fillWidth: true
                visible: retention.refusal.length > 0
                text: retention.refusal
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.captionRegular
                color: VeltoColors.bad
            }
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Harga BBM"
        canGoBack: true
        onBack: VeltoOneAppState.router.pop()

        IconToolButton {
            visible: prices.admin
            glyph: "sync"
            tooltip: "Ambil harga terbaru dari Pertamina"
            onClicked: prices.refreshPrices()
        }
    }
    BusyIndicator {
        anchors.centerIn: parent
        running: !prices.loaded && !prices.error
        visible: running
    }
    ErrorState {
        anchors.centerIn: parent
        width: Math.min(parent.width, 520)
        visible: !prices.loaded && !!prices.error
        error: prices.error
        defaultTitle: "Gagal memuat"
        canRetry: true
        onRetry: prices.load()
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: prices.loaded
        contentHeight: column.implicitHeight + Theme.spaceXxxl
        clip: true

        PullToRefresh {
            parent: flick.parent
            target: flick
            onTriggered: prices.load()
        }
        ColumnLayout {
            id: column

            x: Math.max(Theme.spaceL, (flick.width - width) / 2)
            y: Theme.spaceL
            width: Math.min(flick.width - 2 * Theme.spaceL, 720)
            spacing: Theme.spaceM

            Label {
                text: "Provinsi"
                textFormat: Text.PlainText
                font: Theme.captionRegular
                color: VeltoColors.muted
            }
            KitComboBox {
                objectName: "provinceChoice"
                Layout.fillWidth: true
                model: prices.provinces
                currentIndex: prices.provinces.indexOf(prices.province)
                Accessible.name: "Provinsi"
                onActivated: index => prices.chooseProvince(prices.provinces[index])
            }
            Repeater {
                model: prices.entries

                delegate: SoftCard {
                    id: card

                    required property var modelData
                    required property int index

                    Layout.fillWidth: true
                    tappable: true
                    accessibleLabel: card.modelData.label + ", " + card.modelData.price
                    implicitHeight: cardRow.implicitHeight + 2 * Theme.spaceM
                    onTapped: prices.openHistory(card.index)

                    RowLayout {
                        id: cardRow

                        anchors.fill: parent
                        anchors.margins: Theme.spaceM
                        spacing: Theme.spaceS

                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2

                            Label {
                                Layout.fillWidth: true
                                text: card.modelData.label
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: Theme.titleSmall
                                color: VeltoColors.text
                            }
                            Label {
                                Layout.fillWidth: true
                                text: card.modelData.detail
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: Theme.captionRegular
                                color: VeltoColors.muted
                            }
                            Label {
                                Layout.fillWidth: true
                                visible: text.length > 0
                                text: card.modelData.note
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: Theme.captionRegular
                                color: VeltoColors.ink3
                            }
                        }
                        Label {
                            text: card.modelData.price
                            textFormat: Text.PlainText
                            font.family: Theme.bodySmall.family
                            font.pixelSize: Theme.bodySmall.pixelSize
                            font.weight: Font.Bold
                            color: VeltoColors.text
                        }
                        IconToolButton {
                            visible: prices.admin
                            glyph: "edit"
                            tooltip: "Tetapkan harga manual"
                            onClicked: {
                                const prompt = prices.overridePrompt(card.index);
                                overridePrice.entry = card.index;
                                overridePrice.title = prompt.title;
                                overridePrice.label = prompt.label;
                                overridePrice.initial = prompt.initial;
                                overridePrice.open();
                            }
                        }
                        IconToolButton {
                            visible: prices.admin && card.modelData.canUndo
                            glyph: "undo"
                            tone: VeltoColors.warn
                            tooltip: "Cabut harga manual"
                            onClicked: prices.clearOverride(card.index)
                        }
                    }
                }
            }
            Label {
                objectName: "sourceNote"
                Layout.fillWidth: true
                text: prices.sourceNote
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.captionRegular
                color: VeltoColors.muted
            }
            Label {
                Layout.fillWidth: true
                text: "Efisiensi bawaan (bila belum diisi/dipelajari): motor ≤125 cc 45 km/L, ≤160 cc 40, ≤250 cc 33, >250 cc 25; mobil ≤1.000 cc 16, ≤1.300 cc 14, ≤1.600 cc 12, ≤2.000 cc 10,5, ≤2.500 cc 9, >2.500 cc 8 (diesel ×1,15); listrik motor 30 km/kWh, mobil 6,5 km/kWh."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.captionRegular
                color: VeltoColors.muted
            }
            SectionTitle {
                Layout.fillWidth: true
                visible: prices.admin
                title: "Pengaturan (HR)"
            }
            MenuRow {
                Layout.fillWidth: true
                visible: prices.admin
                glyph: "edit"
                title: prices.settings.retention ?? ""
                subtitle: "Titik lokasi & peta dihapus setelahnya (klaim yang masih diproses ditunda)."
                tappable: true
                onActivated: retention.open()
            }
            MenuRow {
                Layout.fillWidth: true
                visible: prices.admin
                glyph: "edit"
                title: prices.settings.defaultProvince ?? ""
                subtitle: "Dipakai bila provinsi awal perjalanan tidak dikenali."
                tappable: true
                last: true
                onActivated: prices.saveDefaultProvince()
            }
        }
    }
}
