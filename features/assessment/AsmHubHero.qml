pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// The hub's standing: best score, the four counters and the material read.
HeroCard {
    id: root

    required property var hero

    objectName: "asmHubHero"

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceS

        Eyebrow {
            text: "Kompetensi kearsipan"
            tone: VeltoColors.kraft
        }
        RowLayout {
            spacing: Theme.spaceS

            Label {
                text: root.hero.best ?? "—"
                textFormat: Text.PlainText
                font: Theme.displaySmall
                color: AsmStyle.white
            }
            Label {
                Layout.alignment: Qt.AlignBottom
                bottomPadding: Theme.spaceS
                text: root.hero.bestCaption ?? ""
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: AsmStyle.lightInk
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            Repeater {
                model: [[root.hero.attempts, "Tes diikuti"], [root.hero.passed, "Lulus"], [root.hero.badges, "Lencana"], [root.hero.certificates, "Sertifikat"]]

                delegate: ColumnLayout {
                    id: stat

                    required property var modelData

                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: 0

                    Label {
                        text: stat.modelData[0] ?? "0"
                        textFormat: Text.PlainText
                        font: Theme.stat
                        color: AsmStyle.white
                    }
                    Label {
                        Layout.fillWidth: true
                        text: stat.modelData[1]
                        textFormat: Text.PlainText
                        font: Theme.captionRegular
                        color: AsmStyle.lightInk
                        elide: Text.ElideRight
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spaceXs

            Label {
                Layout.fillWidth: true
                text: "Materi dibaca"
                font: Theme.caption
                color: AsmStyle.lightInk
            }
            Label {
                text: root.hero.read ?? ""
                textFormat: Text.PlainText
                font: Theme.caption
                color: AsmStyle.white
            }
        }
        ThinProgress {
            Layout.fillWidth: true
            value: root.hero.readFraction ?? 0
            tone: VeltoColors.kraft
            ground: AsmStyle.ringTrack
            barHeight: 6
        }
    }
}
