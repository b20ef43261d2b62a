pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Personal

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// The "Data" tab: completeness, what is missing, and the sections with their fields.
Flickable {
    id: root

    required property PersonalDataState state
    readonly property var summary: root.state.summary

    signal updateRequested(int index)
    signal fieldOpened(var field)

    contentHeight: content.implicitHeight + Theme.spaceXxl
    boundsBehavior: Flickable.DragOverBounds
    clip: true
    ScrollBar.vertical: ScrollBar {}

    PullToRefresh {
        parent: root.parent
        target: root
        onTriggered: root.state.load()
    }
    ColumnLayout {
        id: content

        x: Math.max(Theme.spaceL, (root.width - Theme.sizeFormWidth) / 2)
        width: Math.min(root.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
        spacing: Theme.spaceM

        FadeSlideIn {
            Layout.fillWidth: true
            implicitHeight: hero.implicitHeight

            HeroCard {
                id: hero

                width: parent.width

                RowLayout {
                    width: parent.width
                    spacing: Theme.spaceL

                    CompletenessRing {
                        percent: root.summary.percent ?? 0
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceXs

                        Label {
                            Layout.fillWidth: true
                            text: root.summary.title ?? ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.titleMediumBold
                            color: VeltoTheme.lightInk
                        }
                        Label {
                            Layout.fillWidth: true
                            text: root.summary.line ?? ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.bodySmall
                            color: Theme.textOnDarkMuted
                        }
                        Badge2 {
                            visible: (root.summary.pendingBadge ?? "").length > 0
                            text: root.summary.pendingBadge ?? ""
                            tone: VeltoColors.kraft
                        }
                    }
                }
            }
        }
        SoftCard {
            Layout.fillWidth: true
            visible: (root.summary.missingText ?? "").length > 0
            tone: VeltoColors.tint(VeltoColors.warn, 0.1)
            innerPadding: Theme.spaceL

            RowLayout {
                width: parent.width
                spacing: Theme.spaceS

                KitIcon {
                    glyph: "info"
                    tone: VeltoColors.warn
                }
                Label {
                    Layout.fillWidth: true
                    text: root.summary.missingText ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: VeltoColors.text
                }
            }
        }
        // Repeated rows sit in a positioner: a Qt 6.4 layout whose repeated items change as
        // it first lays them out can keep one it destroyed and crash.
        Column {
            Layout.fillWidth: true
            visible: sectionRows.count > 0
            spacing: Theme.spaceM

            Repeater {
                id: sectionRows

                model: root.state.sections

                ColumnLayout {
                    id: section

                    required property var modelData

                    width: parent ? parent.width : 0
                    spacing: Theme.spaceS

                    SectionHeader {
                        Layout.fillWidth: true
                        title: section.modelData.label
                        actionLabel: "Perbarui"
                        onAction: root.updateRequested(section.modelData.index)
                    }
                    SoftCard {
                        Layout.fillWidth: true

                        Column {
                            width: section.width

                            Repeater {
                                model: section.modelData.fields

                                FieldRow {
                                    required property var modelData

                                    width: section.width
                                    field: modelData
                                    onTapped: root.fieldOpened(modelData)
                                }
                            }
                        }
                    }
                }
            }
        }
        Label {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spaceS
            horizontalAlignment: Text.AlignHCenter
            text: "Riwayat setiap perubahan disimpan dan tidak dapat dihapus. Data identitas & rekening dipakai sistem lain (VELTO ID, Center, Hadiro) setelah diverifikasi HR."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
    }
}
