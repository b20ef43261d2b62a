import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Careers

// qmllint disable

// The job editor: a new posting or one being edited, saved as a draft or published; it finishes
// with the posting's id, or with nothing when the user leaves.
Rectangle {
    id: root

    property var record: ({})

    signal finished(string jobId)

    // Back: an edited posting asks before its changes are dropped.
    function leave() {
        guard.tryLeave(() => root.finished(""));
    }

    objectName: "jobEditorScreen"
    color: VeltoColors.paper
    Keys.onEscapePressed: root.leave()

    // Every way out asks while the posting holds changes: the back arrow, Escape, the sidebar.
    LeaveGuard {
        id: guard

        active: form.dirty
        question: leaveDialog
        onAsked: leaveDialog.ask()
    }
    JobEditorState {
        id: form

        record: root.record
        onSaved: id => root.finished(id)
        onAiRequested: aiSheet.openFor(form)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: form.isNew ? "Lowongan baru" : "Sunting lowongan"
        canGoBack: true
        onBack: root.leave()

        TextLinkButton {
            text: "AI"
            glyph: "auto_awesome"
            ink: CareersUi.tone("ai", VeltoColors.isDark)
            ToolTip.visible: hovered
            ToolTip.text: "Tulis dengan Velto AI"
            onClicked: form.openAi()
        }
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bottom.top
        contentWidth: width
        contentHeight: holder.implicitHeight + Theme.spaceL + Theme.spaceXxxl
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
        }

        ContentWidth {
            id: holder

            y: Theme.spaceL
            width: flick.width
            maximumWidth: Theme.sizeColumnWidth

            ColumnLayout {
                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                spacing: Theme.spaceM

                SoftCard {
                    objectName: "editorAiBanner"
                    Layout.fillWidth: true
                    implicitHeight: banner.implicitHeight + 2 * Theme.spaceM
                    tone: VeltoColors.tint(CareersUi.tone("ai", VeltoColors.isDark), 0.1)
                    tappable: true
                    accessibleLabel: "Buka asisten AI lowongan"
                    onTapped: form.openAi()

                    RowLayout {
                        id: banner

                        x: Theme.spaceL
                        y: Theme.spaceM
                        width: parent.width - 2 * Theme.spaceL
                        spacing: Theme.spaceM

                        Rectangle {
                            implicitWidth: Theme.sizeTap
                            implicitHeight: Theme.sizeTap
                            radius: Theme.radiusControl
                            color: VeltoColors.tint(CareersUi.tone("ai", VeltoColors.isDark), 0.16)

                            KitIcon {
                                anchors.centerIn: parent
                                glyph: "auto_awesome"
                                tone: CareersUi.tone("ai", VeltoColors.isDark)
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spaceXxs

                            Label {
                                Layout.fillWidth: true
                                text: "Asisten AI lowongan"
                                textFormat: Text.PlainText
                                font: Theme.titleMediumBold
                                color: VeltoColors.text
                            }
                            Label {
                                Layout.fillWidth: true
                                text: "Ringkasan, tanggung jawab, kualifikasi & benefit dalam standar VELTO: formal, ringkas, inklusif."
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: Theme.bodySmall
                                color: VeltoColors.muted
                            }
                        }
                        KitIcon {
                            glyph: Theme.iconChevron
                            tone: VeltoColors.faint
                        }
                    }
                }
                JobEditorPosition {
                    Layout.fillWidth: true
                    editor: form
                }
                JobEditorContent {
                    Layout.fillWidth: true
                    editor: form
                    onAiRequested: form.openAi()
                    onDateRequested: which => {
                        const range = form.datePicker(which);
                        datePicker.which = which;
                        datePicker.firstDay = range.first;
                        datePicker.lastDay = range.last;
                        datePicker.openOn(range.initial);
                    }
                }
            }
        }
    }
    BottomActionBar {
        id: bottom

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        RowLayout {
            width: parent.width
            spacing: Theme.spaceS

            KitButton {
                objectName: "editorSaveDraft"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                enabled: !form.saving
                text: form.isNew ? "Simpan draf" : "Simpan"
                onClicked: form.saveDraft()
            }
            KitButton {
                objectName: "editorSavePublish"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                visible: form.canPublish
                enabled: !form.saving
                busy: form.saving
                text: "Simpan & tayangkan"
                glyph: "public"
                fill: CareersUi.tone("brand", VeltoColors.isDark)
                ink: CareersUi.tone("onBrand", VeltoColors.isDark)
                onClicked: form.savePublish()
            }
        }
    }
    DatePickerDialog {
        id: datePicker

        property string which

        onPicked: day => form.setDate(datePicker.which, day)
    }
    ConfirmDialog {
        id: leaveDialog

        // Its texts are set when it opens: a dialog that waits with a title and a wrapped
        // message loops over its own height.
        function ask() {
            leaveDialog.title = "Buang perubahan?";
            leaveDialog.message = "Perubahan pada lowongan ini belum disimpan.";
            leaveDialog.open();
        }

        cancelLabel: "Lanjut menyunting"
        confirmLabel: "Buang"
        destructive: true
        onAnswered: yes => {
            if (!yes) {
                guard.cancel();
                return;
            }
            form.discard();
            guard.proceed();
        }
    }
    AiAssistSheet {
        id: aiSheet

        onApplied: result => form.applyAi(result)
    }
}
