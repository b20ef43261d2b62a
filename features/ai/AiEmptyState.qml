import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Ai
import Velto.Core
import Velto.Widgets

// qmllint disable

// The welcome of a new conversation: what Velto AI does, today's credits, the approvals that
// wait, the shortcuts to the AI pages and questions to try.
Flickable {
    id: root

    required property AiScreenState screen

    signal openPending

    contentHeight: column.implicitHeight + Theme.spaceL
    clip: true

    ColumnLayout {
        id: column

        width: parent.width
        spacing: Theme.spaceM

        HeroCard {
            Layout.fillWidth: true
            startColor: Theme.aiGradientStart
            endColor: Theme.aiGradientEnd

            ColumnLayout {
                width: parent.width
                spacing: Theme.spaceS

                Rectangle {
                    implicitWidth: 44
                    implicitHeight: 44
                    radius: Theme.radiusNote
                    color: Qt.alpha(Theme.chatInkOnAccent, 0.16)
                    KitIcon {
                        anchors.fill: parent
                        glyph: "auto_awesome"
                        size: 24
                        tone: Theme.chatInkOnAccent
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: "Tanya, riset, atau minta dokumen"
                    wrapMode: Text.Wrap
                    color: Theme.chatInkOnAccent
                    font: Theme.headlineSmall
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    Layout.fillWidth: true
                    text: root.screen.welcomeText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Qt.alpha(Theme.chatInkOnAccent, 0.9)
                    font: Theme.bodySmall
                }
                Rectangle {
                    Layout.fillWidth: true
                    visible: root.screen.usageText !== ""
                    implicitHeight: meterColumn.implicitHeight + Theme.spaceS * 2
                    radius: Theme.radiusNote
                    color: VeltoColors.surface
                    Accessible.role: Accessible.Button
                    Accessible.name: root.screen.usageText + ". Lihat rincian pemakaian"

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.screen.openMenu("usage")
                    }
                    ColumnLayout {
                        id: meterColumn

                        // Red once today's credits are used up, amber from four fifths.
                        readonly property color tone: root.screen.usageLevel === 2 ? VeltoColors.bad : (root.screen.usageLevel === 1 ? VeltoColors.warn : VeltoColors.accentAi)

                        x: Theme.spaceS
                        y: Theme.spaceS
                        width: parent.width - Theme.spaceS * 2
                        spacing: Theme.spaceXs
                        RowLayout {
                            Layout.fillWidth: true
                            KitIcon {
                                glyph: "bolt"
                                size: 14
                                tone: meterColumn.tone
                            }
                            Text {
                                Layout.fillWidth: true
                                text: root.screen.usageText
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: VeltoColors.text
                                font: Theme.navCaptionWide
                            }
                            KitIcon {
                                glyph: "chevron_right"
                                size: 16
                                tone: VeltoColors.faint
                            }
                        }
                        // A thin bar with round ends, filled to the share of today's credits.
                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: 4
                            radius: height / 2
                            color: VeltoColors.paper2

                            Rectangle {
                                objectName: "aiUsageFill"
                                width: parent.width * Math.max(0, Math.min(1, root.screen.usageShare))
                                height: parent.height
                                radius: height / 2
                                color: meterColumn.tone
                            }
                        }
                    }
                }
            }
        }
        SoftCard {
            Layout.fillWidth: true
            visible: root.screen.pendingCount > 0
            tappable: true
            innerPadding: Theme.spaceM
            tone: VeltoColors.warnSoft
            accessibleLabel: root.screen.pendingCount + " aksi menunggu persetujuan Anda. Buka daftar"
            onTapped: root.openPending()

            RowLayout {
                width: parent.width
                KitIcon {
                    glyph: "verified_user"
                    tone: VeltoColors.warn
                }
                Text {
                    Layout.fillWidth: true
                    text: root.screen.pendingCount + " aksi menunggu persetujuan Anda"
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                    font: Theme.bodyMedium
                }
                KitIcon {
                    glyph: "chevron_right"
                    tone: VeltoColors.faint
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            visible: root.screen.shortcuts
            spacing: Theme.spaceS

            // Equal shares of the row, whatever each label's own width.
            QuickAction {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                visible: root.screen.canDocs
                glyph: "description"
                label: "Templat"
                tone: VeltoColors.accentDrive
                onClicked: root.screen.openMenu("templates")
            }
            QuickAction {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                glyph: "hourglass_top"
                label: "Pekerjaan latar"
                tone: VeltoColors.accentAi
                onClicked: root.screen.openMenu("jobs")
            }
            QuickAction {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                glyph: "psychology"
                label: "Memori"
                tone: VeltoColors.accentCenter
                onClicked: root.screen.openMenu("memory")
            }
            QuickAction {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                glyph: "extension"
                label: "Konektor"
                tone: VeltoColors.accentMeet
                onClicked: root.screen.openMenu("connectors")
            }
        }
        SectionHeader {
            Layout.fillWidth: true
            title: "Coba tanyakan"
        }
        SoftCard {
            Layout.fillWidth: true
            implicitHeight: suggestionColumn.implicitHeight

            Column {
                id: suggestionColumn

                width: parent.width
                Repeater {
                    model: root.screen.suggestions
                    delegate: MenuRow {
                        required property string modelData
                        required property int index

                        width: suggestionColumn.width
                        glyph: "chat_bubble_outline"
                        tone: VeltoColors.accentAi
                        title: modelData
                        tappable: true
                        last: index === root.screen.suggestions.length - 1
                        onActivated: root.screen.ask(modelData)
                    }
                }
            }
        }
    }
}
