import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Careers

// qmllint disable

// The writing assistant of the job editor: notes for the AI, a draft in parts to tick and edit,
// and the ticked parts back to the form (applied).
VeltoSheet {
    id: root

    readonly property color aiTone: CareersUi.tone("ai", VeltoColors.isDark)

    signal applied(var result)

    function openFor(editor: JobEditorState) {
        assistState.start(editor);
        notes.text = "";
        root.open();
    }

    parent: Overlay.overlay
    onClosed: assistState.dismiss()

    AiAssistState {
        id: assistState
    }
    Flickable {
        id: flick

        width: root.width
        height: (root.parent ? root.parent.height : Theme.windowHeight) * (assistState.hasResult ? 0.92 : 0.6) - Theme.sizeTap
        contentWidth: width
        contentHeight: column.implicitHeight + Theme.spaceXl
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
        }

        ColumnLayout {
            id: column

            x: Theme.spaceXl
            width: flick.width - 2 * Theme.spaceXl
            spacing: Theme.spaceM

            RowLayout {
                spacing: Theme.spaceS

                KitIcon {
                    glyph: "auto_awesome"
                    tone: root.aiTone
                }
                Label {
                    text: "Asisten AI lowongan"
                    textFormat: Text.PlainText
                    font: Theme.titleLarge
                    color: VeltoColors.text
                    Accessible.role: Accessible.Heading
                }
            }
            Label {
                Layout.fillWidth: true
                text: "Velto AI menulis dalam standar VELTO: Bahasa Indonesia baku, formal, ringkas, dan tanpa syarat diskriminatif (usia, gender, penampilan, status). Fakta gaji/klien hanya dari data Anda."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
            Label {
                text: "Catatan untuk AI (opsional)"
                textFormat: Text.PlainText
                font: Theme.fieldLabel
                color: VeltoColors.muted
            }
            TextArea {
                id: notes

                objectName: "aiNotes"
                Layout.fillWidth: true
                // Two lines at the least; measured, as a font given in points has no pixel size.
                Layout.minimumHeight: 2 * notesLine.lineSpacing + notes.topPadding + notes.bottomPadding
                placeholderText: "Mis. shift pagi, wajib bisa operasikan scanner ADF, penempatan di gedung ANRI, kontrak 6 bulan"
                wrapMode: TextArea.Wrap
                Accessible.name: "Catatan untuk AI (opsional)"
                onTextChanged: assistState.setNotes(notes.text)

                FontMetrics {
                    id: notesLine

                    font: notes.font
                }
            }
            KitButton {
                objectName: "aiGenerate"
                Layout.fillWidth: true
                enabled: !assistState.busy
                busy: assistState.busy
                text: assistState.buttonLabel
                glyph: "auto_awesome"
                fill: assistState.busy ? VeltoColors.tint(root.aiTone, 0.3) : root.aiTone
                ink: assistState.busy ? VeltoColors.text : CareersUi.onFill(root.aiTone)
                onClicked: assistState.generate()
            }
            ErrorNote {
                Layout.fillWidth: true
                visible: assistState.error !== ""
                error: assistState.error
                canRetry: true
                onRetry: assistState.generate()
            }
            InclusivityNote {
                Layout.fillWidth: true
                visible: assistState.hasResult && assistState.warnings.length > 0
                warnings: assistState.warnings
            }
            Label {
                Layout.fillWidth: true
                visible: assistState.hasResult
                text: "Pilih & sunting bagian yang akan diterapkan"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.titleMediumBold
                color: VeltoColors.text
            }
            // A positioner, not the layout: the parts are made anew with every answer, and a
            // Qt 6.4 layout moved while its Repeater replaces its items reads an item already
            // being destroyed (a crash).
            Column {
                id: partCards

                Layout.fillWidth: true
                visible: parts.count > 0
                spacing: Theme.spaceM

                Repeater {
                    id: parts

                    model: assistState.hasResult ? assistState.parts : []

                    AiAssistPart {
                        width: partCards.width
                        assist: assistState
                    }
                }
            }
            AccentButton {
                objectName: "aiApply"
                Layout.fillWidth: true
                Layout.bottomMargin: Theme.spaceXl
                visible: assistState.hasResult
                text: "Terapkan ke formulir"
                glyph: Theme.iconCheck
                onClicked: {
                    const result = assistState.chosen();
                    root.close();
                    root.applied(result);
                }
            }
        }
    }
}
