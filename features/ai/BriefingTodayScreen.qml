import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Ai
import Velto.Core
import Velto.Widgets

// qmllint disable

// Today's briefing: the greeting and summary, then the day's sections (or the whole text), and
// the way into its conversation with Velto AI.
Rectangle {
    id: root

    required property var route
    // The page was covered by another (its settings): it loads again when it shows again.
    property bool covered: false

    objectName: "briefingTodayScreen"
    color: VeltoColors.paper
    onVisibleChanged: {
        if (!root.visible)
            root.covered = true;
        else if (root.covered) {
            root.covered = false;
            briefing.reload();
        }
    }

    BriefingTodayState {
        id: briefing

        objectName: "briefingTodayState"
        dark: VeltoColors.isDark
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Briefing hari ini"
        canGoBack: true
        onBack: VeltoOneAppState.back()

        RoundIconButton {
            objectName: "briefingViewToggle"
            visible: briefing.loaded
            glyph: briefing.textView ? "view_agenda" : "notes"
            tooltip: briefing.textView ? "Tampilan kartu" : "Tampilan teks"
            fill: Theme.transparent
            onClicked: briefing.textView = !briefing.textView
        }
        RoundIconButton {
            objectName: "briefingSettings"
            glyph: "tune"
            tooltip: "Pengaturan briefing"
            fill: Theme.transparent
            onClicked: briefing.openSettings()
        }
    }
    // One list for every state, so that a pull loads again also from the error panel.
    Flickable {
        id: scroller

        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - Theme.spaceL * 2, 720)
        contentHeight: column.implicitHeight + Theme.spaceXl
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        AiPageRefresh {
            target: scroller
            source: briefing
        }

        ColumnLayout {
            id: column

            width: parent.width
            spacing: Theme.spaceM

            ErrorState {
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceXxl
                visible: !briefing.loaded && briefing.error !== ""
                error: briefing.error
                defaultTitle: "Briefing gagal dimuat"
                canRetry: true
                onRetry: briefing.reload()
            }
            SkeletonList {
                Layout.fillWidth: true
                visible: !briefing.loaded && briefing.error === ""
                rowCount: 4
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: briefing.loaded
                spacing: Theme.spaceM

                ErrorNote {
                    Layout.fillWidth: true
                    visible: briefing.error !== ""
                    error: briefing.error
                    canRetry: true
                    onRetry: briefing.reload()
                }
                HeroCard {
                    Layout.fillWidth: true
                    startColor: Theme.aiGradientStart
                    endColor: Theme.aiGradientEnd

                    ColumnLayout {
                        width: parent.width
                        spacing: Theme.spaceS

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spaceXs
                            KitIcon {
                                glyph: "wb_sunny"
                                size: 18
                                tone: Theme.chatInkOnAccent
                            }
                            Text {
                                Layout.fillWidth: true
                                text: briefing.dateLabel
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: Qt.alpha(Theme.chatInkOnAccent, 0.9)
                                font: Theme.labelMedium
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            text: briefing.greeting
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: Theme.chatInkOnAccent
                            font: Theme.headlineSmall
                            Accessible.role: Accessible.Heading
                            Accessible.name: text
                        }
                        Text {
                            Layout.fillWidth: true
                            visible: briefing.summary !== ""
                            text: briefing.summary
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: Qt.alpha(Theme.chatInkOnAccent, 0.9)
                            font: Theme.bodySmall
                        }
                    }
                }
                SoftCard {
                    objectName: "briefingNotEnabled"
                    Layout.fillWidth: true
                    visible: briefing.notEnabled
                    tappable: true
                    innerPadding: Theme.spaceM
                    tone: VeltoColors.warnSoft
                    accessibleLabel: "Briefing otomatis belum aktif. Buka pengaturan briefing"
                    onTapped: briefing.openSettings()

                    RowLayout {
                        width: parent.width
                        spacing: Theme.spaceS
                        KitIcon {
                            glyph: "notifications_off"
                            tone: VeltoColors.warn
                        }
                        Text {
                            Layout.fillWidth: true
                            text: "Briefing otomatis belum aktif. Aktifkan agar terkirim tiap pagi."
                            wrapMode: Text.Wrap
                            color: VeltoColors.text
                            font: Theme.bodyMedium
                        }
                        KitIcon {
                            glyph: "chevron_right"
                            tone: VeltoColors.faint
                        }
                    }
                }
                SoftCard {
                    Layout.fillWidth: true
                    visible: briefing.textView
                    innerPadding: Theme.spaceL

                    AiMarkdown {
                        width: parent.width
                        blocks: briefing.blocks
                    }
                }
                Repeater {
                    model: briefing.textView ? [] : briefing.sections
                    delegate: BriefingSection {
                        required property var modelData

                        Layout.fillWidth: true
                        section: modelData
                        onOpen: (route, replace) => briefing.openRoute(route, replace)
                    }
                }
                AccentButton {
                    objectName: "briefingDiscuss"
                    visible: briefing.canDiscuss
                    glyph: "forum"
                    text: "Diskusikan di Velto AI"
                    onClicked: briefing.discuss()
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "Disusun otomatis tanpa memakai kredit Velto AI."
                    color: VeltoColors.faint
                    font: Theme.captionRegular
                }
            }
        }
    }
}
