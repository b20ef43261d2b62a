import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Ai
import Velto.Core
import Velto.Widgets

// qmllint disable

// One background job in full: status, progress, steps, result, files and sources.
Rectangle {
    id: root

    required property var route
    readonly property var job: detail.job

    objectName: "aiJobDetailScreen"
    color: VeltoColors.paper

    AiJobDetailState {
        id: detail

        objectName: "aiJobDetailState"
        jobId: root.route && root.route.args ? String(root.route.args.id ?? "") : ""
        dark: VeltoColors.isDark
        onToast: (text, bad) => toasts.show(text, bad, "", null)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Pekerjaan latar"
        canGoBack: true
        onBack: VeltoOneAppState.back()

        RoundIconButton {
            visible: (root.job.threadId ?? "") !== ""
            glyph: "forum"
            tooltip: "Buka percakapan"
            fill: Theme.transparent
            onClicked: detail.openThread()
        }
    }
    SkeletonList {
        anchors.top: bar.bottom
        width: parent.width
        visible: root.job.id === undefined && detail.error === ""
        rowCount: 3
    }
    ErrorState {
        anchors.centerIn: parent
        width: Math.min(parent.width - Theme.spaceL * 2, 520)
        visible: root.job.id === undefined && detail.error !== ""
        error: detail.error
        defaultTitle: "Gagal memuat"
        canRetry: true
        onRetry: detail.reload()
    }
    Flickable {
        id: scroller

        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - Theme.spaceL * 2, 820)
        visible: root.job.id !== undefined
        contentHeight: column.implicitHeight + Theme.spaceL
        // Pulled down also when the page is short.
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        AiPageRefresh {
            target: scroller
            source: detail
        }

        ColumnLayout {
            id: column

            width: parent.width
            spacing: Theme.spaceM

            HeroCard {
                Layout.fillWidth: true
                startColor: Theme.aiGradientStart
                endColor: Theme.aiGradientEnd

                ColumnLayout {
                    width: parent.width
                    spacing: Theme.spaceS
                    RowLayout {
                        spacing: Theme.spaceXs
                        KitIcon {
                            glyph: root.job.modeIcon ?? "auto_awesome"
                            size: 16
                            tone: Theme.chatInkOnAccent
                        }
                        Text {
                            text: String(root.job.status ?? "").toUpperCase()
                            textFormat: Text.PlainText
                            color: Theme.chatInkOnAccent
                            font: Theme.eyebrow
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        text: root.job.title ?? ""
                        textFormat: Text.PlainText
                        maximumLineCount: 4
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        color: Theme.chatInkOnAccent
                        font: Theme.titleLarge
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    ProgressBar {
                        Layout.fillWidth: true
                        visible: root.job.active === true
                        value: root.job.progress >= 0 ? root.job.progress : 0
                        indeterminate: root.job.progress < 0
                        // White on the gradient, as everything on the card.
                        Material.accent: Theme.chatInkOnAccent
                        Accessible.name: "Progres pekerjaan"
                    }
                    Text {
                        visible: root.job.active === true
                        text: root.job.progressText ?? ""
                        textFormat: Text.PlainText
                        color: Theme.chatInkOnAccent
                        font: Theme.bodySmall
                        Accessible.role: Accessible.AlertMessage
                        Accessible.name: text
                    }
                }
            }
            ErrorNote {
                Layout.fillWidth: true
                visible: (root.job.error ?? "") !== ""
                error: root.job.error ?? ""
            }
            SectionHeader {
                Layout.fillWidth: true
                visible: (root.job.steps ?? []).length > 0
                title: "Langkah"
            }
            AiStepTimeline {
                Layout.fillWidth: true
                visible: (root.job.steps ?? []).length > 0
                steps: root.job.steps ?? []
                summary: root.job.stepSummary ?? ({
                        "text": "",
                        "spinning": false,
                        "failed": false,
                        "total": 0
                    })
                open: true
            }
            SectionHeader {
                Layout.fillWidth: true
                visible: (root.job.text ?? "") !== ""
                title: "Hasil"
            }
            SoftCard {
                Layout.fillWidth: true
                visible: (root.job.text ?? "") !== ""
                innerPadding: Theme.spaceM
                AiMarkdown {
                    width: parent.width
                    blocks: root.job.blocks ?? []
                    streaming: false
                }
            }
            SectionHeader {
                Layout.fillWidth: true
                visible: (root.job.files ?? []).length > 0
                title: "File"
            }
            Repeater {
                model: root.job.files ?? []
                delegate: AiFileCard {
                    required property var modelData

                    Layout.fillWidth: true
                    file: modelData
                    onOpen: detail.openFile(modelData)
                    onOpenWith: detail.openFileWith(modelData)
                    onEdit: detail.editFile(modelData)
                    onShare: detail.shareFile(modelData)
                }
            }
            AiSourceChips {
                Layout.fillWidth: true
                visible: (root.job.sources ?? []).length > 0
                sources: root.job.sources ?? []
            }
            KitButton {
                objectName: "aiJobCancel"
                visible: root.job.active === true
                enabled: !detail.cancelling
                text: detail.cancelling ? "Membatalkan…" : "Batalkan pekerjaan"
                glyph: "stop_circle"
                ink: VeltoColors.bad
                busy: detail.cancelling
                onClicked: {
                    cancelDialog.message = "Velto AI akan berhenti mengerjakan permintaan ini. Hasil yang belum selesai tidak disimpan.";
                    cancelDialog.open();
                }
            }
            KitButton {
                visible: root.job.active === false && (root.job.threadId ?? "") !== ""
                text: "Lanjutkan di percakapan"
                glyph: "forum"
                fill: Theme.primary
                ink: Theme.textOnPrimary
                onClicked: detail.openThread()
            }
        }
    }
    ConfirmDialog {
        id: cancelDialog

        parent: Overlay.overlay
        title: "Batalkan pekerjaan?"
        cancelLabel: "Lanjutkan"
        confirmLabel: "Batalkan"
        destructive: true
        onAnswered: yes => {
            if (yes)
                detail.cancel();
        }
    }
    ToastHost {
        id: toasts

        anchors.fill: parent
    }
}
