import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets
import Velto.Insights

// The Qt 6.4 linter reads the state's maps as C++ types; the view uses them as QML does.
// qmllint disable

// The document-library scan: a dry run first, its report, then the import into the review list.
Rectangle {
    id: root

    signal openReview
    signal backRequested

    color: VeltoColors.paper

    ComplianceScanState {
        id: scan

        objectName: "complianceScan"
        onToast: (message, bad) => VeltoOneAppState.showToast(message, bad)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Pindai Pustaka"
        canGoBack: true
        onBack: root.backRequested()

        IconToolButton {
            glyph: "refresh"
            tooltip: "Segarkan"
            onClicked: scan.refresh()
        }
    }
    Flickable {
        id: body

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: column.implicitHeight + Theme.spaceXxl * 2
        clip: true

        ColumnLayout {
            id: column

            x: Theme.spaceL
            y: Theme.spaceXs
            width: body.width - 2 * Theme.spaceL
            spacing: Theme.spaceM

            SkeletonList {
                visible: !scan.hasStatus && Object.keys(scan.failure).length === 0
                Layout.fillWidth: true
                rowCount: 3
            }
            CenterErrorView {
                visible: Object.keys(scan.failure).length > 0
                Layout.fillWidth: true
                failure: scan.failure
                canRetry: true
                onRetry: scan.refresh()
            }
            CardSection {
                visible: scan.hasStatus
                Layout.fillWidth: true

                // The card's own heading: a scanner beside what the scan looks for.
                Row {
                    width: parent ? parent.width : 0
                    bottomPadding: Theme.spaceS
                    spacing: Theme.spaceS

                    KitIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: "document_scanner"
                        tone: Theme.accent
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Temukan tenggat dari dokumen"
                        textFormat: Text.PlainText
                        font: Theme.listTitle
                        color: VeltoColors.text
                        Accessible.role: Accessible.Heading
                    }
                }
                Label {
                    width: parent ? parent.width : 0
                    text: "Velto memindai pustaka dokumen (kontrak, SPK, BAST, sertifikat, izin) untuk menemukan tanggal berakhir, termin, retensi, dan masa berlaku. Mulai dengan uji coba — tidak ada yang disimpan sampai Anda mengimpor."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: VeltoColors.text
                }
                KitSwitch {
                    width: parent ? parent.width : 0
                    enabled: !scan.running
                    text: "Gunakan Velto AI"
                    subtitle: "Lebih teliti untuk dokumen tidak terstruktur, tetapi lebih lama."
                    checked: scan.useAi
                    onToggled: scan.useAi = checked
                }
                KitTextField {
                    width: parent ? parent.width : 0
                    enabled: !scan.running
                    label: "Batas dokumen (opsional)"
                    hint: "Semua dokumen"
                    inputMethodHints: Qt.ImhDigitsOnly
                    validator: RegularExpressionValidator {
                        regularExpression: /[0-9]*/
                    }
                    text: scan.limit
                    onTextEdited: scan.limit = text
                }
                KitButton {
                    objectName: "startScan"
                    text: scan.running ? "Pemindaian berjalan…" : "Mulai uji coba pindai"
                    glyph: "play_arrow"
                    enabled: !scan.running && !scan.busy
                    busy: scan.busy
                    fill: VeltoColors.accentCenter
                    ink: Theme.textOnPrimary
                    onClicked: scan.startDryRun()
                }
            }
            SoftCard {
                visible: scan.running
                Layout.fillWidth: true
                innerPadding: Theme.spaceL
                implicitHeight: progressColumn.implicitHeight + 2 * Theme.spaceL

                Column {
                    id: progressColumn

                    width: parent.width
                    spacing: Theme.spaceS

                    Label {
                        objectName: "scanProgress"
                        text: scan.progressText
                        textFormat: Text.PlainText
                        font: Theme.listTitle
                        color: VeltoColors.text
                        Accessible.role: Accessible.StaticText
                    }
                    ProgressLine {
                        width: parent.width
                        value: scan.progress
                    }
                    // While the documents are still being listed nothing can be counted yet.
                    ProgressBar {
                        objectName: "scanPreparing"
                        visible: scan.preparing
                        width: parent.width
                        height: Theme.spaceXxs
                        indeterminate: true
                    }
                }
            }
            ScanReport {
                visible: Object.keys(scan.report).length > 0
                Layout.fillWidth: true
                report: scan.report
                busy: scan.busy
                onImportAsked: {
                    const prompt = scan.importPrompt();
                    importDialog.title = prompt.title;
                    importDialog.message = prompt.message;
                    importDialog.open();
                }
                onReviewAsked: root.openReview()
            }
        }
    }
    ConfirmDialog {
        id: importDialog

        parent: Overlay.overlay
        confirmLabel: "Impor"
        onAnswered: confirmed => {
            if (confirmed)
                scan.startImport();
        }
    }
}
