pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi.Manage
import Velto.Core
import Velto.Widgets

// The report's header: the month with its steps, the project line, the bucket bar and the three
// bucket counts.
HeroCard {
    id: root

    required property ReportTabState report
    readonly property var figures: root.report.figures
    readonly property int sum: root.figures.reduce((total, figure) => total + figure.count, 0)

    signal pickProject

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceM

        RowLayout {
            Layout.fillWidth: true

            RoundIconButton {
                objectName: "previousMonth"
                glyph: "chevron_left"
                tooltip: "Bulan sebelumnya"
                fill: Theme.transparent
                contentItem: KitIcon { // qmllint disable
                    glyph: "chevron_left"
                    size: 22
                    tone: Theme.textOnDark
                }
                onClicked: root.report.previousMonth()
            }
            Label {
                objectName: "reportMonth"
                Layout.fillWidth: true
                text: root.report.monthLabel
                textFormat: Text.PlainText
                font: Theme.titleLarge
                color: Theme.textOnDark
                horizontalAlignment: Text.AlignHCenter
            }
            RoundIconButton {
                id: next

                objectName: "nextMonth"
                enabled: root.report.canNext
                glyph: Theme.iconChevron
                tooltip: "Bulan berikutnya"
                fill: Theme.transparent
                contentItem: KitIcon { // qmllint disable
                    glyph: Theme.iconChevron
                    size: 22
                    tone: Theme.textOnDark
                    opacity: next.enabled ? 1 : 0.3
                }
                onClicked: root.report.nextMonth()
            }
        }
        AbstractButton {
            id: projectLine

            objectName: "reportProject"
            Layout.alignment: Qt.AlignHCenter // qmllint disable
            implicitHeight: Math.max(40, line.implicitHeight)
            implicitWidth: line.implicitWidth + 2 * Theme.spaceM
            enabled: root.report.canPickProject
            Accessible.name: "Pilih projek"
            onClicked: root.pickProject()

            // Return and Enter press it as Space does, as they press every button at the desk.
            Keys.onReturnPressed: event => ManageKit.pressFromKeys(projectLine, event)
            Keys.onEnterPressed: event => ManageKit.pressFromKeys(projectLine, event)
            contentItem: Row { // qmllint disable
                id: line

                spacing: Theme.spaceXs

                KitIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: "apartment"
                    size: Theme.sizeIconSmall
                    tone: VeltoColors.kraft
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.report.projectLabel
                    textFormat: Text.PlainText
                    font: Theme.titleSmall
                    color: VeltoColors.kraft
                }
                KitIcon {
                    visible: root.report.canPickProject
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: "expand_more"
                    size: Theme.sizeIconSmall
                    tone: VeltoColors.kraft
                }
            }
            background: Rectangle {
                radius: Theme.radiusPill
                color: projectLine.hovered ? Theme.darkFill : Theme.transparent
                border.width: projectLine.visualFocus ? Theme.sizeFocusRing : 0
                border.color: VeltoColors.focus
            }
        }
        Row {
            objectName: "bucketBar"
            visible: root.sum > 0
            Layout.fillWidth: true
            Layout.preferredHeight: 8
            spacing: 0

            Repeater {
                model: root.figures

                delegate: Rectangle {
                    required property var modelData
                    required property int index

                    visible: modelData.count > 0
                    width: root.sum > 0 ? parent.width * modelData.count / root.sum : 0
                    height: 8
                    radius: 4
                    color: VeltoColors[modelData.tone]
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true

            Repeater {
                model: root.figures

                delegate: ColumnLayout {
                    id: figure

                    required property var modelData

                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: 0

                    Label {
                        objectName: "bucketCount"
                        Layout.fillWidth: true
                        text: figure.modelData.count
                        textFormat: Text.PlainText
                        font: Theme.sans(24, Font.ExtraBold, 0)
                        horizontalAlignment: Text.AlignHCenter
                        color: figure.modelData.bucket === "bagus" ? Theme.successOnDark : figure.modelData.bucket === "cukup" ? Theme.lateOnDark : Theme.warningOnDark
                    }
                    Label {
                        Layout.fillWidth: true
                        text: figure.modelData.label
                        textFormat: Text.PlainText
                        font: Theme.sans(12, Font.Normal, 0)
                        color: Theme.fade(Theme.textOnDark, 0.75)
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
