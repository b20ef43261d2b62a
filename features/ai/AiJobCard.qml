import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Ai
import Velto.Core
import Velto.Widgets

// qmllint disable

// One background job inside an answer: its title, status and progress while it runs; a click,
// or Enter or Space once Tab has reached it, opens its detail.
Control {
    id: root

    required property string jobId
    readonly property var job: card.job
    // The page under the card was covered (by the job's detail): the card loads again when it
    // shows again, and follows the job again when it still runs.
    property bool covered: false

    signal finished
    signal openDetail

    function reload() {
        card.reload();
    }

    padding: Theme.spaceM
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus // qmllint disable
    Keys.onSpacePressed: root.openDetail()
    Keys.onReturnPressed: root.openDetail()
    Keys.onEnterPressed: root.openDetail()
    Accessible.role: Accessible.Button
    Accessible.name: card.title + ". " + card.hint
    Accessible.onPressAction: root.openDetail()
    onVisibleChanged: {
        if (!root.visible)
            root.covered = true;
        else if (root.covered) {
            root.covered = false;
            card.reload();
        }
    }

    AiJobCardState {
        id: card

        jobId: root.jobId
        onDone: root.finished()
    }
    background: Rectangle {
        radius: Theme.radiusNote
        color: VeltoColors.tint(VeltoColors.accentAi, root.hovered ? 0.1 : 0.07)
        border.color: VeltoColors.tint(VeltoColors.accentAi, 0.18)
        border.width: Theme.sizeHairline
    }
    TapHandler {
        onTapped: root.openDetail()
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor // qmllint disable
    }
    contentItem: ColumnLayout {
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
            // The AI pages' one accent, the wine colour.
            Material.accent: VeltoColors.accentAi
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
