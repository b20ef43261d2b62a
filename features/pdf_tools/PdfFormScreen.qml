import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Editor
import Velto.PdfTools
import Velto.Widgets

// qmllint disable

// "Isi formulir": one input per interactive field of the PDF, filled and returned by the server,
// optionally flattened so that the answers can no longer be changed.
Rectangle {
    id: root

    property var source: ({})
    property string toolId: "fill_form"

    signal backRequested

    // The PDF has no fields: the editor takes its place, with the annotator open.
    function openInEditor() {
        const view = root.StackView.view;
        if (!view)
            return;
        const page = view.replace(Qt.resolvedUrl("qrc:/qt/qml/Velto/PdfEditor/PdfEditorScreen.qml"), {
                "source": form.source,
                "toolId": "edit"
            });
        page.backRequested.connect(() => {
                if (view.depth > 1)
                    view.pop();
                else if (!VeltoOneAppState.back())
                    VeltoOneAppState.router.go("/");
            });
    }

    objectName: "pdfFormScreen"
    color: VeltoColors.paper
    readonly property bool needsFile: !(root.source && root.source.path)
    property bool started: !root.needsFile

    Component.onCompleted: {
        if (!root.needsFile)
            form.start(root.source);
    }

    PdfFormState {
        id: form

        objectName: "pdfFormState"
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onPasswordRequested: (name, retry) => password.ask(name, retry)
        onExportRequested: (path, name, source) => exportSheet.show(path, name, source, false, true, false)
    }
    BigAppBar {
        id: bar

        objectName: "pdfFormBar"
        width: parent.width
        title: "Isi formulir"
        subtitle: form.sourceName
        canGoBack: true
        onBack: root.backRequested()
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
            form.start(source);
        }
    }
    SkeletonList {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        visible: root.started && form.loading
        rowCount: 5
    }
    ErrorState {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: !form.loading && form.error.length > 0
        error: form.error
        defaultTitle: "Gagal memuat"
        canRetry: true
        onRetry: form.retry()
    }
    EmptyState {
        objectName: "pdfFormEmpty"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: !form.loading && form.error.length === 0 && form.fieldCount === 0
        glyph: "assignment"
        title: "Tidak ada isian formulir"
        message: "PDF ini tidak punya kolom isian interaktif. Gunakan editor untuk mengetik teks, mencentang, dan menambah tanggal langsung di atas halaman."
        hasAction: true
        actionLabel: "Buka di editor"
        actionGlyph: "edit"
        onAction: root.openInEditor()
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: !form.loading && form.error.length === 0 && form.fieldCount > 0
        contentHeight: body.implicitHeight + 80 + Theme.spaceL
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
        }

        ColumnLayout {
            id: body

            x: (flick.width - width) / 2
            y: Theme.spaceS
            width: Math.min(flick.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            spacing: 0

            Label {
                Layout.fillWidth: true
                Layout.bottomMargin: 12
                text: form.fieldCount + " isian ditemukan. Kolom bertanda * wajib."
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
            Repeater {
                model: form.fields

                ColumnLayout {
                    id: input

                    required property var modelData

                    objectName: "formField-" + input.modelData.name
                    Layout.fillWidth: true
                    Layout.bottomMargin: input.modelData.kind === "checkbox" ? 0 : 12
                    spacing: 2
                    enabled: !input.modelData.readOnly

                    KitCheckRow {
                        Layout.fillWidth: true
                        visible: input.modelData.kind === "checkbox"
                        text: input.modelData.label
                        subtitle: input.modelData.note
                        checked: input.modelData.checked
                        onToggled: form.setValue(input.modelData.name, checked)
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: input.modelData.kind !== "checkbox"
                        text: input.modelData.label
                        textFormat: Text.PlainText
                        font: input.modelData.kind === "list" ? Theme.titleSmall : Theme.fieldLabel
                        color: VeltoColors.text
                    }
                    KitComboBox {
                        Layout.fillWidth: true
                        visible: input.modelData.kind === "choice"
                        model: input.modelData.options
                        currentIndex: input.modelData.options.indexOf(input.modelData.text)
                        displayText: currentIndex < 0 ? "" : currentText
                        Accessible.name: input.modelData.label
                        onActivated: index => form.setValue(input.modelData.name, input.modelData.options[index])
                    }
                    Flow {
                        Layout.fillWidth: true
                        visible: input.modelData.kind === "list"
                        spacing: 8

                        Repeater {
                            model: input.modelData.kind === "list" ? input.modelData.options : []

                            KitChip {
                                required property string modelData

                                text: modelData
                                chosen: form.selectedOf(input.modelData.name).indexOf(modelData) >= 0
                                onClicked: form.toggle(input.modelData.name, modelData)
                            }
                        }
                    }
                    TextArea {
                        objectName: "formInput-" + input.modelData.name
                        Layout.fillWidth: true
                        visible: input.modelData.kind === "text"
                        text: input.modelData.text
                        readOnly: input.modelData.readOnly
                        activeFocusOnTab: true
                        wrapMode: input.modelData.multiline ? TextEdit.Wrap : TextEdit.NoWrap
                        // Tab goes on to the next input, as in any form, rather than writing a
                        // tab character into this one.
                        Keys.onTabPressed: event => {
                            const next = nextItemInFocusChain(true);
                            if (next)
                                next.forceActiveFocus(Qt.TabFocusReason);
                        }
                        Keys.onBacktabPressed: event => {
                            const previous = nextItemInFocusChain(false);
                            if (previous)
                                previous.forceActiveFocus(Qt.BacktabFocusReason);
                        }
                        implicitHeight: input.modelData.multiline ? Math.min(8, Math.max(3, lineCount)) * font.pixelSize * 1.6 + 16 : font.pixelSize * 1.6 + 16
                        Accessible.name: input.modelData.label
                        onTextChanged: {
                            // Only what the user typed: an untouched field keeps the server's value.
                            if (!activeFocus)
                                return;
                            // A line break in a one-line field and the characters past the
                            // field's limit are dropped where they were typed, the caret staying
                            // after what was kept.
                            let kept = text;
                            let caret = cursorPosition;
                            if (!input.modelData.multiline && kept.indexOf("\n") >= 0) {
                                caret -= (kept.substring(0, caret).match(/\n/g) || []).length;
                                kept = kept.replace(/\n/g, "");
                            }
                            if (kept.length > input.modelData.maxLength) {
                                const extra = kept.length - input.modelData.maxLength;
                                const cut = Math.max(0, caret - extra);
                                kept = kept.substring(0, cut) + kept.substring(cut + extra);
                                caret = cut;
                            }
                            if (kept !== text) {
                                text = kept;
                                cursorPosition = caret;
                                return;
                            }
                            form.setValue(input.modelData.name, text);
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: input.modelData.kind !== "checkbox" && input.modelData.note.length > 0
                        text: input.modelData.note
                        textFormat: Text.PlainText
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                }
            }
            KitSwitch {
                id: flattenSwitch

                objectName: "pdfFormFlatten"
                Layout.fillWidth: true
                text: "Ratakan formulir\nIsian tidak bisa diubah lagi (cocok sebelum dikirim / ditandatangani)"
                checked: form.flatten
                onToggled: form.flatten = checked
                // The explanation wraps in a narrow window instead of running under the switch.
                contentItem: Column {
                    rightPadding: flattenSwitch.indicator.width + flattenSwitch.spacing
                    spacing: Theme.spaceXxs

                    Label {
                        width: parent.width - parent.rightPadding
                        text: "Ratakan formulir"
                        wrapMode: Text.WordWrap
                        color: VeltoColors.text
                    }
                    Label {
                        objectName: "pdfFormFlattenNote"
                        width: parent.width - parent.rightPadding
                        text: "Isian tidak bisa diubah lagi (cocok sebelum dikirim / ditandatangani)"
                        wrapMode: Text.WordWrap
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                }
            }
        }
    }
    KitButton {
        objectName: "pdfFormSave"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceL
        visible: !form.loading && form.error.length === 0 && form.fieldCount > 0
        enabled: !form.saving
        busy: form.saving
        fill: VeltoColors.text
        ink: VeltoColors.paper
        glyph: form.saving ? "" : "save"
        text: "Simpan PDF"
        onClicked: form.save()
    }
    PdfPasswordDialog {
        id: password

        onAnswered: value => {
            if (value === undefined)
                form.cancelPassword();
            else
                form.answerPassword(value);
        }
    }
    EditorExportSheet {
        id: exportSheet
    }
}
