import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// One attempt in a list: score, title with mode and date, status, tier and review mark.
ItemDelegate {
    id: root

    required property var row
    property bool last: false
    readonly property color statusTone: root.row.status === "voided" ? VeltoColors.muted : root.row.status === "active" ? VeltoColors.info : root.row.status === "passed" ? VeltoColors.ok : VeltoColors.warn

    signal tapped

    objectName: "attemptRow"
    padding: Theme.spaceL
    onClicked: root.tapped()
    Keys.onReturnPressed: event => UiKit.pressFromKeys(root, event)
    Keys.onEnterPressed: event => UiKit.pressFromKeys(root, event)
    Accessible.name: root.row.title + ", " + root.row.statusLabel

    contentItem: RowLayout {
        spacing: Theme.spaceM

        Label {
            Layout.preferredWidth: 56
            text: root.row.score
            textFormat: Text.PlainText
            font: Theme.headlineSmall
            color: root.statusTone
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0

            Label {
                Layout.fillWidth: true
                text: root.row.title
                textFormat: Text.PlainText
                font: Theme.titleSmall
                color: VeltoColors.text
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                text: root.row.meta
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
                elide: Text.ElideRight
            }
        }
        ColumnLayout {
            spacing: 0

            Label {
                Layout.alignment: Qt.AlignRight
                text: root.row.statusLabel
                textFormat: Text.PlainText
                font: Theme.labelLarge
                color: root.statusTone
            }
            Label {
                Layout.alignment: Qt.AlignRight
                visible: root.row.tier > 0
                text: root.row.tierLabel
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: AsmStyle.tierInk(AsmStyle.tierColor(root.row.tier), VeltoColors.isDark)
            }
            Label {
                Layout.alignment: Qt.AlignRight
                visible: root.row.flagged
                text: "Ditandai"
                font: Theme.bodySmall
                color: VeltoColors.bad
            }
        }
    }
    background: Rectangle {
        color: root.down ? Theme.pressed : root.hovered ? Theme.hover : Theme.transparent

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            visible: !root.last
            color: VeltoColors.lineSoft
        }
    }
}
