pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Ai
import Velto.Core
import Velto.Mail
import Velto.Widgets

// Qt 6.4's linter does not resolve every member of the state's maps.
// qmllint disable

// The end of a loaded mail on the message screen, under its text: attachments, the AI summary
// of the thread and the thread's other mails.
ColumnLayout {
    id: root

    required property MailMessageState state
    readonly property var mail: root.state.mail
    readonly property var files: root.mail.attachments ?? ({})
    readonly property var summary: root.state.summary

    spacing: Theme.spaceM

    ColumnLayout {
        visible: root.files.shown ?? false
        Layout.fillWidth: true
        spacing: Theme.spaceS

        SectionHeader {
            Layout.fillWidth: true
            title: root.files.header ?? ""
        }
        SoftCard {
            Layout.fillWidth: true

            Column {
                width: parent.width

                Label {
                    visible: (root.files.entries ?? []).length === 0
                    width: parent.width
                    padding: Theme.spaceM
                    text: "Email ini berlampiran. Buka di aplikasi email untuk mengunduhnya."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.muted
                    font: Theme.bodySmall
                }
                Repeater {
                    model: root.files.entries ?? []

                    delegate: MenuRow {
                        required property var modelData

                        width: parent.width
                        glyph: modelData.icon
                        tone: VeltoColors.info
                        title: modelData.name
                        subtitle: modelData.subtitle
                        last: modelData.last
                    }
                }
            }
        }
        Label {
            Layout.fillWidth: true
            text: "Lampiran tidak diunduh ke Velto Duz; buka dari aplikasi email bila diperlukan."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.faint
            font: Theme.sans(11.5, Font.Normal, 0)
        }
    }
    ColumnLayout {
        objectName: "mailSummarySection"
        visible: root.mail.summaryShown ?? false
        Layout.fillWidth: true
        spacing: Theme.spaceS

        SectionHeader {
            Layout.fillWidth: true
            title: root.mail.summaryHeader ?? ""
        }
        SoftCard {
            Layout.fillWidth: true
            innerPadding: Theme.spaceM

            ColumnLayout {
                width: parent.width
                spacing: Theme.spaceS

                AiMarkdown {
                    visible: (root.summary.text ?? "").length > 0
                    Layout.fillWidth: true
                    blocks: root.summary.blocks ?? []
                    streaming: false
                }
                RowLayout {
                    visible: (root.summary.text ?? "").length === 0
                    Layout.fillWidth: true
                    spacing: Theme.spaceM

                    Rectangle {
                        Layout.preferredWidth: 38
                        Layout.preferredHeight: 38
                        Layout.alignment: Qt.AlignTop
                        radius: Theme.radiusSmall
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop {
                                position: 0
                                color: Theme.aiGradientStart
                            }
                            GradientStop {
                                position: 1
                                color: Theme.aiGradientEnd
                            }
                        }

                        KitIcon {
                            anchors.centerIn: parent
                            glyph: "summarize"
                            size: 20
                            tone: Theme.onAiAccent
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceXxs

                        Label {
                            Layout.fillWidth: true
                            text: root.mail.summaryTitle ?? ""
                            textFormat: Text.PlainText
                            color: VeltoColors.text
                            font: Theme.titleSmall
                        }
                        Label {
                            Layout.fillWidth: true
                            text: "Inti, kronologi, keputusan, yang masih menunggu, tenggat"
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            color: VeltoColors.muted
                            font: Theme.caption
                        }
                    }
                }
                ErrorNote {
                    visible: (root.summary.error ?? "").length > 0
                    Layout.fillWidth: true
                    error: root.summary.error ?? ""
                    canRetry: !(root.summary.busy ?? false)
                    onRetry: root.state.summarize()
                }
                KitButton {
                    objectName: "mailSummarize"
                    visible: (root.summary.text ?? "").length === 0
                    Layout.fillWidth: true
                    buttonHeight: Theme.sizeOutlinedButton
                    text: (root.summary.busy ?? false) ? "Velto AI sedang meringkas…" : "Ringkas dengan Velto AI"
                    glyph: (root.summary.busy ?? false) ? "" : "auto_awesome"
                    busy: root.summary.busy ?? false
                    enabled: !(root.summary.busy ?? false)
                    onClicked: root.state.summarize()
                }
            }
        }
    }
    Repeater {
        model: root.state.thread

        delegate: MailListTile {
            required property var modelData

            Layout.fillWidth: true
            tile: modelData
            onClicked: root.state.openThreadMail(modelData.id)
        }
    }
}
