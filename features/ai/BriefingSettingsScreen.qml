import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Ai
import Velto.Core
import Velto.Widgets

// qmllint disable

// The morning briefing's settings: on or off, the hour it comes (WIB), and a look at today's.
Rectangle {
    id: root

    required property var route

    objectName: "briefingSettingsScreen"
    color: VeltoColors.paper

    BriefingSettingsState {
        id: settings

        objectName: "briefingSettingsState"
        onToast: (text, bad) => toasts.show(text, bad, "", null)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Briefing pagi"
        canGoBack: true
        onBack: VeltoOneAppState.back()
    }
    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - Theme.spaceL * 2, 720)
        contentHeight: column.implicitHeight + Theme.spaceXl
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
                            anchors.centerIn: parent
                            glyph: "wb_sunny"
                            size: 24
                            tone: Theme.chatInkOnAccent
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        text: "Mulai hari dengan jelas"
                        wrapMode: Text.Wrap
                        color: Theme.chatInkOnAccent
                        font: Theme.headlineSmall
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    Text {
                        Layout.fillWidth: true
                        text: "Setiap pagi Velto AI merangkum meeting hari ini, tugas jatuh tempo, email perlu dibalas, pengingat, dan status absensi Anda — dikirim sebagai notifikasi."
                        wrapMode: Text.Wrap
                        color: Qt.alpha(Theme.chatInkOnAccent, 0.9)
                        font: Theme.bodySmall
                    }
                }
            }
            ErrorNote {
                Layout.fillWidth: true
                visible: settings.error !== ""
                error: settings.error
                canRetry: true
                onRetry: settings.reload()
            }
            SkeletonList {
                Layout.fillWidth: true
                visible: !settings.loaded && settings.error === ""
                rowCount: 2
            }
            SoftCard {
                Layout.fillWidth: true
                visible: settings.loaded

                ColumnLayout {
                    width: parent.width
                    spacing: 0

                    MenuRow {
                        Layout.fillWidth: true
                        glyph: "notifications"
                        tone: VeltoColors.accentAi
                        title: "Kirim briefing harian"
                        subtitle: settings.enabled ? "Aktif" : "Nonaktif"
                        trailing: Component {
                            KitSwitch {
                                objectName: "briefingSwitch"
                                checked: settings.enabled
                                enabled: !settings.saving
                                Accessible.name: "Kirim briefing harian"
                                onToggled: settings.setEnabled(checked)
                            }
                        }
                    }
                    MenuRow {
                        objectName: "briefingTimeRow"
                        Layout.fillWidth: true
                        glyph: "schedule"
                        tone: VeltoColors.accentAi
                        title: "Jam pengiriman"
                        subtitle: settings.timeShown + " WIB"
                        tappable: !settings.saving
                        last: true
                        trailing: Component {
                            RowLayout {
                                spacing: Theme.spaceXxs
                                Text {
                                    text: settings.timeShown
                                    textFormat: Text.PlainText
                                    color: VeltoColors.accentAi
                                    font: Theme.labelLarge
                                }
                                KitIcon {
                                    glyph: "chevron_right"
                                    size: 18
                                    tone: VeltoColors.faint
                                }
                            }
                        }
                        onActivated: {
                            const pad = n => (n < 10 ? "0" : "") + n;
                            picker.openAt(pad(settings.pickHour) + ":" + pad(settings.pickMinute));
                        }
                    }
                }
            }
            SoftCard {
                objectName: "briefingPreview"
                Layout.fillWidth: true
                tappable: true
                innerPadding: Theme.spaceM
                accessibleLabel: "Lihat briefing hari ini"
                onTapped: settings.openBriefing()

                RowLayout {
                    width: parent.width
                    spacing: Theme.spaceM
                    Rectangle {
                        implicitWidth: 40
                        implicitHeight: 40
                        radius: Theme.radiusNote
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop {
                                position: 0
                                color: Theme.aiGradientStart
                            }
                            GradientStop {
                                position: 1
                                color: Theme.aiGradientEnd
                            }
                        }
                        KitIcon {
                            anchors.centerIn: parent
                            glyph: "event"
                            size: 20
                            tone: Theme.chatInkOnAccent
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Text {
                            Layout.fillWidth: true
                            text: "Lihat briefing hari ini"
                            color: VeltoColors.text
                            font: Theme.listTitle
                        }
                        Text {
                            Layout.fillWidth: true
                            text: settings.previewSubtitle
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: VeltoColors.muted
                            font: Theme.bodySmall
                        }
                    }
                    KitIcon {
                        glyph: "chevron_right"
                        tone: VeltoColors.faint
                    }
                }
            }
            Text {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: "Briefing disusun dari data yang sudah boleh Anda akses dan tidak memakai kredit Velto AI. Bila jam diubah ke waktu yang belum lewat, briefing hari ini tetap dikirim."
                color: VeltoColors.muted
                font: Theme.bodySmall
            }
        }
    }
    TimePickerDialog {
        id: picker

        objectName: "briefingTimePicker"
        parent: Overlay.overlay
        title: "Jam briefing (WIB)"
        onPicked: (hour, minute) => settings.pickTime(hour, minute)
    }
    ToastHost {
        id: toasts

        anchors.fill: parent
    }
}
