import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Editor
import Velto.PdfTools
import Velto.Widgets

// qmllint disable

// "Bandingkan PDF": an old and a new version, their texts compared; added text green, removed
// text red and struck through, long unchanged stretches folded on request, a shareable report.
Rectangle {
    id: root

    property var initialFiles: []
    property int pickSide: 0

    signal backRequested

    objectName: "pdfCompareScreen"
    color: VeltoColors.paper
    Component.onCompleted: compare.start(root.initialFiles)

    PdfCompareScreenState {
        id: compare

        objectName: "pdfCompareState"
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onPasswordRequested: (name, retry) => password.ask(name, retry)
    }
    BigAppBar {
        id: bar

        objectName: "pdfCompareBar"
        width: parent.width
        title: "Bandingkan PDF"
        subtitle: "Perbedaan teks dua versi"
        canGoBack: true
        onBack: root.backRequested()

        IconToolButton {
            objectName: "pdfCompareShare"
            visible: compare.hasResult
            glyph: "share"
            tooltip: "Bagikan laporan"
            onClicked: compare.shareReport()
        }
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: body.implicitHeight + 2 * Theme.spaceXxl
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
        }

        ColumnLayout {
            id: body

            x: (flick.width - width) / 2
            y: Theme.spaceS
            width: Math.min(flick.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            spacing: Theme.spaceM

            PdfCompareFileCard {
                objectName: "pdfCompareOld"
                Layout.fillWidth: true
                enabled: !compare.busy
                letter: "A"
                label: "Versi lama"
                fileName: compare.oldName
                tone: VeltoColors.bad
                onClicked: {
                    root.pickSide = 0;
                    sourceSheet.open();
                }
            }
            PdfCompareFileCard {
                objectName: "pdfCompareNew"
                Layout.fillWidth: true
                enabled: !compare.busy
                letter: "B"
                label: "Versi baru"
                fileName: compare.newName
                tone: VeltoColors.ok
                onClicked: {
                    root.pickSide = 1;
                    sourceSheet.open();
                }
            }
            KitButton {
                objectName: "pdfCompareRun"
                Layout.fillWidth: true
                fill: VeltoColors.text
                ink: VeltoColors.paper
                enabled: compare.canCompare
                busy: compare.busy
                glyph: compare.busy ? "" : "compare"
                text: compare.busy ? compare.status : "Bandingkan"
                onClicked: compare.compare()
            }
            RowLayout {
                Layout.fillWidth: true
                visible: compare.hasResult
                spacing: Theme.spaceS

                Badge2 {
                    objectName: "pdfCompareAdded"
                    text: "+" + compare.added + " kata"
                    tone: VeltoColors.ok
                }
                Badge2 {
                    objectName: "pdfCompareRemoved"
                    text: "\u2212" + compare.removed + " kata"
                    tone: VeltoColors.bad
                }
                Item {
                    Layout.fillWidth: true
                }
                KitChip {
                    objectName: "pdfCompareOnlyChanges"
                    text: "Hanya perubahan"
                    chosen: compare.onlyChanges
                    onClicked: compare.onlyChanges = !compare.onlyChanges
                }
            }
            SoftCard {
                Layout.fillWidth: true
                visible: compare.hasResult && (compare.added > 0 || compare.removed > 0)
                innerPadding: Theme.spaceL

                TextEdit {
                    objectName: "pdfCompareText"
                    width: parent.width
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    // Built from the compared texts with every character escaped.
                    textFormat: TextEdit.RichText
                    text: compare.resultHtml
                    font: Theme.bodyMedium
                    color: VeltoColors.text
                    selectionColor: VeltoColors.info
                }
            }
            EmptyState {
                objectName: "pdfCompareIdentical"
                Layout.fillWidth: true
                visible: compare.hasResult && compare.added === 0 && compare.removed === 0
                compact: true
                glyph: Theme.iconSuccess
                tone: VeltoColors.ok
                title: "Teks identik"
                message: "Tidak ada perbedaan teks antara kedua PDF."
            }
            Label {
                Layout.fillWidth: true
                visible: compare.hasResult
                text: "Hijau = ditambahkan di versi baru · merah dicoret = dihapus. Hanya teks yang dibandingkan."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
        }
    }
    VeltoSheet {
        id: sourceSheet

        objectName: "pdfCompareSourceSheet"
        onFinished: value => {
            if (value === "device")
                compare.pickFromDevice(root.pickSide);
            else if (value === "drive")
                drivePicker.show(["pdf"]);
        }

        SheetAction {
            width: sourceSheet.width
            glyph: "smartphone"
            label: "Dari perangkat"
            onClicked: sourceSheet.closeWith("device")
        }
        SheetAction {
            width: sourceSheet.width
            glyph: "cloud"
            label: "Dari VelDrive"
            onClicked: sourceSheet.closeWith("drive")
        }
    }
    EditorDrivePickerSheet {
        id: drivePicker

        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onFinished: value => {
            if (value && value.id !== undefined)
                download.start(value);
        }
    }
    EditorDownloadDialog {
        id: download

        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onDone: source => {
            if (source)
                compare.setSource(root.pickSide, source);
        }
    }
    PdfPasswordDialog {
        id: password

        onAnswered: value => {
            if (value === undefined)
                compare.cancelPassword();
            else
                compare.answerPassword(value);
        }
    }
}
