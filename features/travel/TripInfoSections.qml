pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Travel
import Velto.Widgets

// The Qt 6.4 linter does not resolve the feature types' map members.
// qmllint disable

// Who travels, what was asked for, and the trip report with the button that writes it.
ColumnLayout {
    id: root

    required property TripDetailScreenState detail

    signal reportRequested

    spacing: Theme.spaceM

    SectionHeader {
        Layout.fillWidth: true
        title: "Peserta"
    }
    SoftCard {
        Layout.fillWidth: true
        innerPadding: Theme.spaceM

        contentItem: ColumnLayout {
            spacing: Theme.spaceM

            Repeater {
                model: root.detail.people

                delegate: RowLayout {
                    id: person

                    required property var modelData

                    Layout.fillWidth: true
                    spacing: Theme.spaceM

                    AvatarCircle {
                        size: 38
                        initials: person.modelData.initials
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Label {
                            Layout.fillWidth: true
                            text: person.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.listTitle
                            color: VeltoColors.text
                        }
                        Label {
                            Layout.fillWidth: true
                            visible: text.length > 0
                            text: person.modelData.subtitle
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.captionRegular
                            color: VeltoColors.muted
                        }
                    }
                }
            }
        }
    }
    SectionHeader {
        Layout.fillWidth: true
        title: "Detail pengajuan"
    }
    SoftCard {
        Layout.fillWidth: true
        innerPadding: Theme.spaceM

        contentItem: ColumnLayout {
            spacing: Theme.spaceM

            Repeater {
                model: root.detail.requestRows

                delegate: ColumnLayout {
                    id: row

                    required property var modelData

                    Layout.fillWidth: true
                    spacing: Theme.spaceXxs

                    Label {
                        text: row.modelData.label
                        textFormat: Text.PlainText
                        font: Theme.captionRegular
                        color: VeltoColors.muted
                    }
                    Label {
                        Layout.fillWidth: true
                        text: row.modelData.text
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.bodyCompact
                        color: VeltoColors.text
                    }
                }
            }
        }
    }
    SectionHeader {
        Layout.fillWidth: true
        title: "Laporan perjalanan"
    }
    SoftCard {
        objectName: "tripReportCard"
        visible: root.detail.report.summary.length > 0
        Layout.fillWidth: true
        innerPadding: Theme.spaceM

        contentItem: ColumnLayout {
            spacing: Theme.spaceS

            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceS

                Label {
                    text: root.detail.report.submitted
                    textFormat: Text.PlainText
                    font: Theme.captionRegular
                    color: VeltoColors.muted
                }
                Badge2 {
                    visible: root.detail.report.ai
                    text: "Dibantu Velto AI"
                    tone: VeltoColors.accentAi
                }
            }
            TextEdit {
                Layout.fillWidth: true
                text: root.detail.report.summary
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                font: Theme.bodyCompact
                color: VeltoColors.text
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Label {
                visible: root.detail.report.outcomes.length > 0
                Layout.topMargin: Theme.spaceS
                text: "Hasil & tindak lanjut"
                textFormat: Text.PlainText
                font: Theme.caption
                color: VeltoColors.text
            }
            TextEdit {
                visible: root.detail.report.outcomes.length > 0
                Layout.fillWidth: true
                text: root.detail.report.outcomes
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                font: Theme.bodyCompact
                color: VeltoColors.text
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
    Label {
        visible: root.detail.report.line.length > 0
        Layout.fillWidth: true
        text: root.detail.report.line
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.bodyCompact
        color: VeltoColors.muted
    }
    KitButton {
        objectName: "tripReportButton"
        visible: root.detail.report.button.length > 0
        Layout.fillWidth: true
        text: root.detail.report.button
        glyph: "description"
        onClicked: root.reportRequested()
    }
}
