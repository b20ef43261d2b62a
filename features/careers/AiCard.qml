import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// The AI screening: score, recommendation, summary, strengths and risks, and the run button.
SoftCard {
    id: root

    required property var ai
    property bool canRun: false

    signal run

    implicitHeight: body.implicitHeight + 2 * Theme.spaceL

    ColumnLayout {
        id: body

        x: Theme.spaceL
        y: Theme.spaceL
        width: root.width - 2 * Theme.spaceL
        spacing: Theme.spaceS

        RowLayout {
            Layout.fillWidth: true
            visible: root.ai.has === true
            spacing: Theme.spaceM

            Label {
                text: "Skor AI " + (root.ai.score ?? "") + " dari 100"
                textFormat: Text.PlainText
                font: Theme.titleMediumBold
                color: root.ai.scoreTone ?? VeltoColors.text
            }
            Badge2 {
                visible: (root.ai.recommendation ?? "") !== ""
                text: "Rekomendasi: " + (root.ai.recommendation ?? "")
                tone: root.ai.tone ?? VeltoColors.warn
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                text: "Dinilai " + (root.ai.screenedAt ?? "")
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
        }
        Label {
            Layout.fillWidth: true
            visible: root.ai.has === true
            text: root.ai.summary ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.text
        }
        Label {
            visible: (root.ai.strengths ?? []).length > 0
            text: "Kekuatan"
            textFormat: Text.PlainText
            font: Theme.labelLarge
            color: VeltoColors.ok
        }
        Repeater {
            model: root.ai.strengths ?? []

            Label {
                required property var modelData

                Layout.fillWidth: true
                text: "• " + modelData
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.ok
            }
        }
        Label {
            visible: (root.ai.risks ?? []).length > 0
            text: "Risiko"
            textFormat: Text.PlainText
            font: Theme.labelLarge
            color: VeltoColors.bad
        }
        Repeater {
            model: root.ai.risks ?? []

            Label {
                required property var modelData

                Layout.fillWidth: true
                text: "• " + modelData
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.bad
            }
        }
        Label {
            Layout.fillWidth: true
            visible: root.ai.has !== true
            text: "Belum di-screening. Skor AI adalah bahan pertimbangan, keputusan tetap di HR."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.muted
        }
        TextLinkButton {
            objectName: "applicantRunAi"
            visible: root.canRun
            text: root.ai.has === true ? "Ulangi" : "Jalankan"
            glyph: "psychology"
            onClicked: root.run()
        }
    }
}
