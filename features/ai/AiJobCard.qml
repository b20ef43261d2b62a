import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Ai
import Velto.Core
import Velto.Widgets

// qmllint disable

// One background job inside an answer: its title, status and progress while it runs; a tap
// opens its detail.
Rectangle {
    id: root

    required property string jobId
    readonly property var job: card.job

    signal finished
    signal openDetail

    function reload() {
        card.reload();
    }

    implicitHeight: column.implicitHeight + Theme.spaceM * 2
    radius: Theme.radiusNote
    color: VeltoColors.tint(VeltoColors.accentAi, 0.07)
    border.color: VeltoColors.tint(VeltoColors.accentAi, 0.18)
    border.width: Theme.sizeHairline
    Accessible.role: Accessible.Button
    Accessible.name: card.title + ". " + card.hint

    AiJobCardState {
        id: card

        jobId: root.jobId
        onDone: root.finished()
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.openDetail()
    }
    ColumnLayout {
        id: column

        x: Theme.spaceM
        y: Theme.spaceM
        width: parent.width - Theme.spaceM * 2
        spacing: Theme.spaceXs

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            KitIcon {
                glyph: "hourglass_top"
                tone: VeltoColors.accentAi
            }
            Text {
                Layout.fillWidth: true
                text: card.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: VeltoColors.text
                font: Theme.titleSmall
            }
            Pill {
                objectName: "aiJobStatus"
                visible: root.job.status !== undefined
                text: root.job.status ?? ""
                tone: root.job.tone ?? 0
            }
        }
        ProgressBar {
            Layout.fillWidth: true
            visible: root.job.active === true
            from: 0
            to: 1
            value: root.job.progress >= 0 ? root.job.progress : 0
            indeterminate: root.job.progress < 0
            Accessible.name: "Progres pekerjaan"
        }
        Text {
            Layout.fillWidth: true
            visible: root.job.active === true && (root.job.lastStep ?? "") !== ""
            text: root.job.lastStep ?? ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: VeltoColors.muted
            font: Theme.bodySmall
        }
        Text {
            Layout.fillWidth: true
            text: card.hint
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.muted
            font: Theme.bodySmall
        }
    }
}
