import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Insights

// One overdue or soon-due task of a project's week; an office task opens its page.
ItemDelegate {
    id: root

    // {title, line, source, overdue, task}
    required property var modelData
    required property ProjectDashboardState dashboard
    readonly property string location: root.dashboard.taskLocation(root.modelData.task)

    signal open(string location)

    enabled: root.location.length > 0
    onClicked: root.open(root.location)

    background: RowBackground {
        control: root // qmllint disable type
    }

    contentItem: RowLayout {
        spacing: Theme.spaceSM

        KitIcon {
            glyph: root.modelData.overdue ? "error" : "schedule"
            tone: root.modelData.overdue ? VeltoColors.bad : VeltoColors.warn
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            Label {
                Layout.fillWidth: true
                text: root.modelData.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                font: Theme.listTitle
                color: VeltoColors.text
            }
            Label {
                Layout.fillWidth: true
                text: root.modelData.line
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.caption
                color: VeltoColors.muted
            }
        }
        Badge2 {
            text: root.modelData.source
            tone: VeltoColors.ink3
        }
    }
}
