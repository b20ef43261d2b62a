import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// The runner's question before submitting: the answered, unanswered and flagged counts and the
// note; confirming submits.
AsmDialog {
    id: submitBox

    required property TestRunnerState runner
    property var figures: ({})

    objectName: "runnerSubmitDialog"
    title: "Kumpulkan jawaban?"
    quietLabel: "Periksa lagi"
    filledLabel: "Kumpulkan"
    contentItem: Item {
        implicitHeight: figures.implicitHeight

        Column {
            id: figures

            width: parent.width
            spacing: 0

            SubmitStat {
                objectName: "submitAnswered"
                width: parent.width
                glyph: "check_circle"
                tone: VeltoColors.ok
                label: "Terjawab"
                value: submitBox.figures.answered ?? ""
            }
            SubmitStat {
                objectName: "submitUnanswered"
                width: parent.width
                glyph: "radio_button_unchecked"
                tone: (submitBox.figures.unanswered ?? 0) === 0 ? VeltoColors.faint : VeltoColors.bad
                label: "Belum dijawab"
                value: String(submitBox.figures.unanswered ?? 0)
            }
            SubmitStat {
                objectName: "submitFlagged"
                width: parent.width
                glyph: "flag"
                tone: (submitBox.figures.flagged ?? 0) === 0 ? VeltoColors.faint : VeltoColors.warn
                label: "Ditandai untuk ditinjau"
                value: String(submitBox.figures.flagged ?? 0)
            }
            Item {
                width: 1
                height: Theme.spaceS
            }
            Label {
                objectName: "submitNote"
                width: parent.width
                text: submitBox.figures.note ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
        }
    }
    onAnswered: confirmed => {
        if (confirmed)
            submitBox.runner.submit();
    }
}
