import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Ai
import Velto.Core
import Velto.Widgets

// qmllint disable

// What Velto AI remembers about the user: items to add and delete, or one free text, and the
// switch; leaving with unsaved changes asks first.
Rectangle {
    id: root

    required property var route

    function leave() {
        guard.tryLeave(() => VeltoOneAppState.back());
    }

    objectName: "aiMemoryScreen"
    color: VeltoColors.paper
    Keys.onEscapePressed: event => {
        event.accepted = true;
        root.leave();
    }

    // Every way out asks while changes are unsaved: the back arrow, Escape, the sidebar. Only
    // while the page shows: a page another one stands over (or of a part of the shell not shown)
    // asks nothing about the ways out of the pages the person is on, and its question goes.
    LeaveGuard {
        id: guard

        objectName: "aiMemoryGuard"
        active: memory.dirty
        question: discardDialog
        onAsked: discardDialog.open()
    }
    onVisibleChanged: {
        if (!root.visible && discardDialog.visible)
            discardDialog.close();
    }
    AiMemoryState {
        id: memory

        objectName: "aiMemoryState"
        onToast: (text, bad) => toasts.show(text, bad, "", null)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Memori Velto AI"
        canGoBack: true
        onBack: root.leave()

        TextLinkButton {
            objectName: "aiMemorySaveAction"
            visible: !memory.loading && !memory.unsupported && !memory.saving
            enabled: memory.dirty
            text: "Simpan"
            ink: VeltoColors.accentAi
            onClicked: memory.save()
        }
        // While saving, the action is a small turning ring instead of the word.
        ArcSpinner {
            objectName: "aiMemorySaving"
            visible: memory.saving
            running: visible
            implicitWidth: Theme.sizeSpinnerSmall
            implicitHeight: Theme.sizeSpinnerSmall
            stroke: 2
            tone: VeltoColors.accentAi
            backdrop: VeltoColors.paper
        }
    }
    SkeletonList {
        anchors.top: bar.bottom
        width: parent.width
        visible: memory.loading
        rowCount: 3
    }
    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - Theme.spaceL * 2, 720)
        visible: !memory.loading
        contentHeight: column.implicitHeight + Theme.spaceXl
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column

            width: parent.width
            spacing: Theme.spaceM

            Text {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: "Velto AI mengingat hal-hal ini di semua percakapan agar jawaban lebih sesuai dengan Anda — misalnya gaya bahasa, jabatan, atau projek yang sedang ditangani. Jangan simpan kata sandi atau data rahasia."
                color: VeltoColors.muted
                font: Theme.bodySmall
            }
            EmptyState {
                Layout.fillWidth: true
                visible: memory.unsupported
                compact: true
                glyph: "psychology"
                title: "Belum tersedia"
                message: "Server Velto Duz belum mendukung memori Velto AI."
            }
            ErrorState {
                Layout.fillWidth: true
                visible: !memory.unsupported && memory.error !== ""
                error: memory.error
                compact: true
                defaultTitle: "Gagal memuat"
                canRetry: true
                onRetry: memory.reload()
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: !memory.unsupported && memory.error === ""
                spacing: Theme.spaceM

                SoftCard {
                    Layout.fillWidth: true
                    visible: memory.hasSwitch

                    MenuRow {
                        width: parent.width
                        glyph: "psychology"
                        tone: VeltoColors.accentAi
                        title: "Gunakan memori"
                        subtitle: "Matikan agar Velto AI tidak memakai & menambah memori."
                        last: true
                        trailing: Component {
                            KitSwitch {
                                objectName: "aiMemorySwitch"
                                checked: memory.enabled
                                Accessible.name: "Gunakan memori"
                                onToggled: memory.enabled = checked
                            }
                        }
                    }
                }
                EmptyNote {
                    Layout.fillWidth: true
                    visible: !memory.textMode && memory.items.length === 0
                    glyph: "bookmark_border"
                    title: "Memori kosong"
                    message: "Tambahkan hal yang perlu diingat Velto AI di bawah, atau minta langsung di percakapan: \"Ingat bahwa…\"."
                }
                SoftCard {
                    Layout.fillWidth: true
                    visible: !memory.textMode && memory.items.length > 0

                    Column {
                        width: parent.width
                        Repeater {
                            model: memory.items
                            delegate: MenuRow {
                                required property var modelData
                                required property int index

                                objectName: "aiMemoryItem"
                                width: parent.width
                                glyph: "bookmark"
                                tone: VeltoColors.accentAi
                                title: modelData.text
                                subtitle: modelData.when
                                last: index === memory.items.length - 1
                                trailing: Component {
                                    IconToolButton {
                                        glyph: "delete_outline"
                                        tooltip: "Hapus butir memori"
                                        onClicked: memory.remove(index)
                                    }
                                }
                            }
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    visible: !memory.textMode
                    spacing: Theme.spaceS

                    KitTextField {
                        id: newItem

                        objectName: "aiMemoryNewItem"
                        Layout.fillWidth: true
                        label: "Tambah hal yang perlu diingat"
                        hint: "mis. Saya PIC projek alih media"
                        onAccepted: {
                            if (memory.add(text))
                                text = "";
                        }
                    }
                    RoundIconButton {
                        objectName: "aiMemoryAdd"
                        glyph: "add"
                        cornerRadius: Theme.radiusNote
                        fill: VeltoColors.accentAi
                        ink: Theme.onAiAccent
                        outlineWidth: 0
                        tooltip: "Tambah ke memori"
                        // A blank line adds nothing, so the button waits for text.
                        enabled: newItem.text.trim().length > 0
                        onClicked: {
                            if (memory.add(newItem.text))
                                newItem.text = "";
                        }
                    }
                }
                KitTextArea {
                    objectName: "aiMemoryText"
                    Layout.fillWidth: true
                    visible: memory.textMode
                    Layout.minimumHeight: font.pixelSize * 1.6 * 8 + topPadding + bottomPadding
                    Layout.maximumHeight: font.pixelSize * 1.6 * 20 + topPadding + bottomPadding
                    wrapMode: TextEdit.Wrap
                    label: "Yang perlu diingat"
                    hint: "Contoh:\n- Saya PIC projek alih media di Kemenkes\n- Gunakan bahasa formal untuk surat\n- Format laporan mingguan: tabel progres dulu"
                    text: memory.text
                    onTextChanged: memory.text = text
                }
                AccentButton {
                    objectName: "aiMemorySave"
                    visible: memory.dirty
                    text: memory.saving ? "Menyimpan…" : "Simpan perubahan"
                    busy: memory.saving
                    onClicked: memory.save()
                }
            }
        }
    }
    ConfirmDialog {
        id: discardDialog

        objectName: "aiMemoryDiscard"
        parent: Overlay.overlay
        title: "Buang perubahan?"
        message: "Perubahan memori belum disimpan."
        confirmLabel: "Buang"
        cancelLabel: "Tetap di sini"
        destructive: true
        onAnswered: yes => {
            if (!yes) {
                guard.cancel();
                return;
            }
            memory.discard();
            guard.proceed();
        }
    }
    ToastHost {
        id: toasts

        anchors.fill: parent
    }
}
