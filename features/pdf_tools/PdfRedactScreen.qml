import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Editor
import Velto.PdfTools
import Velto.Widgets

// qmllint disable

// "Redaksi": drag over a page to mark what is blacked out, or let the screen find typed text or
// personal data; applying turns the marked pages into pictures with opaque boxes.
Rectangle {
    id: root

    property var source: ({})
    property string toolId: "redact"

    signal backRequested

    objectName: "pdfRedactScreen"
    color: VeltoColors.paper
    readonly property bool needsFile: !(root.source && root.source.path)
    property bool started: !root.needsFile

    Component.onCompleted: {
        if (!root.needsFile)
            redact.start(root.source);
    }

    PdfRedactState {
        id: redact

        objectName: "pdfRedactState"
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onPasswordRequested: (name, retry) => password.ask(name, retry)
        onConfirmRequested: text => {
            confirm.message = text;
            confirm.open();
        }
        onExportRequested: (path, name, source) => exportSheet.show(path, name, source, false, true, false)
    }
    BigAppBar {
        id: bar

        objectName: "pdfRedactBar"
        width: parent.width
        title: redact.title
        canGoBack: true
        onBack: root.backRequested()

        IconToolButton {
            objectName: "pdfRedactPrev"
            visible: redact.pageCount > 0
            glyph: "chevron_left"
            tooltip: "Sebelumnya"
            enabled: redact.pageIndex > 0
            onClicked: redact.goToPage(redact.pageIndex - 1)
        }
        IconToolButton {
            objectName: "pdfRedactNext"
            visible: redact.pageCount > 0
            glyph: "chevron_right"
            tooltip: "Berikutnya"
            enabled: redact.pageIndex < redact.pageCount - 1
            onClicked: redact.goToPage(redact.pageIndex + 1)
        }
    }
    PdfSourcePrompt {
        objectName: "pdfSourcePrompt"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: !root.started
        onPicked: source => {
            root.started = true;
            redact.start(source);
        }
    }
    BusyIndicator {
        anchors.centerIn: parent
        visible: root.started && redact.loading
        running: visible
    }
    ErrorState {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: !redact.loading && redact.error.length > 0
        error: redact.error
        defaultTitle: "Gagal memuat"
        canRetry: true
        onRetry: redact.retry()
    }
    ColumnLayout {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceM
        visible: !redact.loading && redact.error.length === 0
        spacing: Theme.spaceS

        Flickable {
            Layout.fillWidth: true
            implicitHeight: chips.implicitHeight
            contentWidth: chips.implicitWidth
            flickableDirection: Flickable.HorizontalFlick
            clip: true

            Row {
                id: chips

                spacing: Theme.spaceS

                KitChip {
                    objectName: "pdfRedactFind"
                    glyph: "search"
                    text: "Cari teks"
                    enabled: !redact.busy
                    onClicked: {
                        findField.text = "";
                        findDialog.open();
                    }
                }
                Repeater {
                    model: redact.patternLabels

                    KitChip {
                        required property string modelData
                        required property int index

                        objectName: "pdfRedactPattern-" + index
                        text: modelData
                        enabled: !redact.busy
                        onClicked: redact.findPattern(index)
                    }
                }
                KitChip {
                    objectName: "pdfRedactClear"
                    glyph: "clear_all"
                    text: "Hapus tanda"
                    enabled: redact.total > 0
                    onClicked: redact.clearAll()
                }
            }
        }
        Label {
            Layout.fillWidth: true
            text: redact.status.length > 0 ? redact.status : "Seret untuk menandai area · ketuk tanda untuk membatalkan"
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        Item {
            id: area

            readonly property real availW: area.width - 16
            readonly property real availH: area.height - 16
            readonly property real boxW: area.availW / redact.pageAspect > area.availH ? area.availH * redact.pageAspect : area.availW
            readonly property real boxH: area.availW / redact.pageAspect > area.availH ? area.availH : area.availW / redact.pageAspect

            Layout.fillWidth: true
            Layout.fillHeight: true

            Rectangle {
                id: page

                objectName: "pdfRedactPage"
                anchors.centerIn: parent
                width: Math.max(1, area.boxW)
                height: Math.max(1, area.boxH)
                color: Theme.qrGround

                PdfPageView {
                    anchors.fill: parent
                    provider: redact
                    pageIndex: redact.pageIndex
                    revision: redact.revision
                }
                Repeater {
                    model: redact.rects

                    Rectangle {
                        required property var modelData

                        x: modelData.x * page.width
                        y: modelData.y * page.height
                        width: modelData.w * page.width
                        height: modelData.h * page.height
                        color: Theme.fade(Theme.cropBackground, modelData.drawing ? 0.5 : 0.85)
                        border.width: 1.5
                        border.color: Theme.accent
                    }
                }
                DragHandler {
                    id: drag

                    target: null
                    onActiveChanged: {
                        if (drag.active)
                            redact.dragStart(drag.centroid.pressPosition.x / page.width, drag.centroid.pressPosition.y / page.height);
                        else
                            redact.dragEnd();
                    }
                    onCentroidChanged: {
                        if (drag.active)
                            redact.dragMove(drag.centroid.position.x / page.width, drag.centroid.position.y / page.height);
                    }
                }
                TapHandler {
                    onTapped: point => redact.tap(point.position.x / page.width, point.position.y / page.height)
                }
            }
        }
        KitButton {
            objectName: "pdfRedactApply"
            Layout.fillWidth: true
            fill: Theme.chatInk
            ink: Theme.chatInkOnAccent
            enabled: !redact.busy
            busy: redact.busy
            glyph: redact.busy ? "" : "format_strikethrough"
            text: "Terapkan redaksi (" + redact.total + ")"
            onClicked: redact.requestApply()
        }
    }
    KitDialog {
        id: findDialog

        objectName: "pdfRedactFindDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spaceL, 420)
        modal: true
        title: "Cari & tandai"
        onOpened: findField.forceActiveFocus()
        onAccepted: redact.findText(findField.text.trim())

        KitTextField {
            id: findField

            objectName: "pdfRedactFindField"
            width: parent.width
            label: "Kata/nama yang akan dihitamkan"
            onAccepted: findDialog.accept()
        }
        footer: DialogFooter {
            confirmLabel: "Tandai semua"
            confirmName: "pdfRedactFindGo"
        }
    }
    ConfirmDialog {
        id: confirm

        objectName: "pdfRedactConfirm"
        parent: Overlay.overlay
        title: "Terapkan redaksi?"
        confirmLabel: "Terapkan"
        destructive: true
        onAnswered: yes => {
            if (yes)
                redact.apply();
        }
    }
    PdfPasswordDialog {
        id: password

        onAnswered: value => {
            if (value === undefined)
                redact.cancelPassword();
            else
                redact.answerPassword(value);
        }
    }
    EditorExportSheet {
        id: exportSheet
    }
}
