import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// The head of a result: title, mode and level, the score ring, the status and tier chips, the
// verdict and the integrity note.
HeroCard {
    id: root

    required property var view
    readonly property color statusTone: root.view.status === "voided" ? Theme.fade(AsmStyle.lightInk, 0.8) : (root.view.status === "passed" ? Theme.successOnDark : Theme.warningOnDark)

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceM

        Label {
            objectName: "resultTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.view.title ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.titleLarge
            color: AsmStyle.lightInk
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.view.subtitle ?? ""
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: Theme.fade(AsmStyle.lightInk, 0.72)
        }
        ScoreRing {
            Layout.alignment: Qt.AlignHCenter
            size: 150
            score: root.view.score ?? 0
            passScore: root.view.passScore ?? 70
            tone: (root.view.passed ?? false) ? VeltoColors.kraft : AsmStyle.accent
        }
        Flow {
            Layout.alignment: Qt.AlignHCenter
            spacing: Theme.spaceS

            Rectangle {
                objectName: "resultStatus"
                width: statusRow.implicitWidth + 2 * Theme.spaceM
                height: statusRow.implicitHeight + 2 * Theme.spaceXs
                radius: height / 2
                color: Theme.fade(root.statusTone, 0.16)
                border.width: 1
                border.color: Theme.fade(root.statusTone, 0.6)

                Row {
                    id: statusRow

                    anchors.centerIn: parent
                    spacing: Theme.spaceXs

                    KitIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: root.view.status === "voided" ? "block" : (root.view.status === "passed" ? "verified" : "trending_up")
                        size: 15
                        tone: root.statusTone
                    }
                    Label {
                        text: root.view.statusText ?? ""
                        textFormat: Text.PlainText
                        font: Theme.sans(13, Font.ExtraBold, 0)
                        color: root.statusTone
                    }
                }
            }
            TierChip {
                tier: root.view.tier ?? 0
                label: root.view.tierLabel ?? ""
                darkHero: true
            }
        }
        Label {
            objectName: "resultVerdict"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.view.verdict ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.sans(13, Font.Normal, 0)
            color: Theme.fade(AsmStyle.lightInk, 0.8)
        }
        Rectangle {
            Layout.fillWidth: true
            visible: (root.view.note ?? "") !== ""
            implicitHeight: noteRow.implicitHeight + 2 * Theme.spaceM
            radius: 12
            color: Theme.fade(AsmStyle.white, 0.08)

            RowLayout {
                id: noteRow

                anchors.fill: parent
                anchors.margins: Theme.spaceM
                spacing: Theme.spaceS

                KitIcon {
                    glyph: (root.view.noteFlagged ?? false) ? "shield" : "timer_off"
                    size: Theme.sizeIconSmall
                    tone: VeltoColors.kraft
                }
                Label {
                    Layout.fillWidth: true
                    text: root.view.note ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.sans(12.5, Font.Normal, 0)
                    color: AsmStyle.lightInk
                }
            }
        }
    }
}
