import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Ai
import Velto.Core
import Velto.Widgets

// qmllint disable

// The user's Velto AI credits: today and this month against their limits, grants, the package,
// the deepest answers allowed and the month by feature.
Rectangle {
    id: root

    required property var route

    objectName: "aiUsageScreen"
    color: VeltoColors.paper

    AiUsageState {
        id: usage

        objectName: "aiUsageState"
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Pemakaian Velto AI"
        canGoBack: true
        onBack: VeltoOneAppState.back()
    }
    // One list for every state, so that a pull loads again also from the panels (a server that
    // has gained the endpoint shows the usage then).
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
            source: usage
        }

        ColumnLayout {
            id: column

            width: parent.width
            spacing: Theme.spaceM

            EmptyState {
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceXxl
                visible: usage.unsupported
                glyph: "bolt"
                title: "Belum tersedia"
                message: "Server belum menampilkan data pemakaian."
            }
            ErrorState {
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceXxl
                visible: !usage.unsupported && !usage.loaded && usage.error !== ""
                error: usage.error
                defaultTitle: "Gagal memuat"
                canRetry: true
                onRetry: usage.reload()
            }
            SkeletonList {
                Layout.fillWidth: true
                visible: !usage.unsupported && !usage.loaded && usage.error === ""
                rowCount: 2
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: !usage.unsupported && usage.loaded
                spacing: Theme.spaceM

                ErrorNote {
                    Layout.fillWidth: true
                    visible: usage.blocked
                    error: "Akses Velto AI untuk akun Anda sedang dinonaktifkan admin."
                }
                SoftCard {
                    objectName: "aiUsageGrant"
                    Layout.fillWidth: true
                    visible: usage.grantText !== ""
                    innerPadding: Theme.spaceM
                    tone: VeltoColors.tint(VeltoColors.accentAi, 0.06)

                    RowLayout {
                        width: parent.width
                        spacing: Theme.spaceM
                        Rectangle {
                            implicitWidth: 36
                            implicitHeight: 36
                            radius: Theme.radiusSmall
                            color: VeltoColors.tint(VeltoColors.accentAi, 0.12)
                            KitIcon {
                                anchors.centerIn: parent
                                glyph: "all_inclusive"
                                size: 19
                                tone: VeltoColors.accentAi
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            text: usage.grantText
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: VeltoColors.text
                            font: Theme.bodyMedium
                        }
                    }
                }
                Repeater {
                    model: usage.periods
                    delegate: SoftCard {
                        id: period

                        required property var modelData

                        objectName: "aiUsagePeriod"
                        Layout.fillWidth: true
                        innerPadding: Theme.spaceL

                        ColumnLayout {
                            width: parent.width
                            spacing: Theme.spaceS
                            Text {
                                text: period.modelData.label
                                textFormat: Text.PlainText
                                color: VeltoColors.muted
                                font: Theme.eyebrow
                                Accessible.role: Accessible.Heading
                                Accessible.name: text
                            }
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: Theme.spaceXs
                                Accessible.role: Accessible.StaticText
                                Accessible.name: period.modelData.accessibleText
                                Text {
                                    Layout.alignment: Qt.AlignBaseline
                                    text: period.modelData.used
                                    textFormat: Text.PlainText
                                    color: VeltoColors.text
                                    font: Theme.headlineSmall
                                    Accessible.ignored: true
                                }
                                Text {
                                    Layout.alignment: Qt.AlignBaseline
                                    Layout.fillWidth: true
                                    wrapMode: Text.Wrap
                                    text: period.modelData.limitText + (period.modelData.callsText !== "" ? " " + period.modelData.callsText : "")
                                    textFormat: Text.PlainText
                                    color: VeltoColors.muted
                                    font: Theme.bodySmall
                                    Accessible.ignored: true
                                }
                            }
                            ProgressLine {
                                Layout.fillWidth: true
                                value: period.modelData.fill
                                tone: period.modelData.tone === "bad" ? VeltoColors.bad : (period.modelData.tone === "warn" ? VeltoColors.warn : VeltoColors.accentAi)
                            }
                            Text {
                                visible: period.modelData.resetText !== ""
                                text: period.modelData.resetText
                                textFormat: Text.PlainText
                                color: VeltoColors.faint
                                font: Theme.captionRegular
                            }
                        }
                    }
                }
                SoftCard {
                    Layout.fillWidth: true

                    Column {
                        width: parent.width
                        MenuRow {
                            width: parent.width
                            glyph: "workspace_premium"
                            tone: VeltoColors.accentAi
                            title: "Paket"
                            subtitle: usage.package
                        }
                        MenuRow {
                            width: parent.width
                            glyph: "speed"
                            tone: VeltoColors.info
                            title: "Kedalaman maksimum"
                            subtitle: usage.depth
                            last: true
                        }
                    }
                }
                SectionHeader {
                    Layout.fillWidth: true
                    visible: usage.features.length > 0
                    title: "Per fitur (bulan ini)"
                }
                SoftCard {
                    Layout.fillWidth: true
                    visible: usage.features.length > 0
                    innerPadding: Theme.spaceM

                    Column {
                        width: parent.width
                        spacing: Theme.spaceS
                        Repeater {
                            model: usage.features
                            delegate: ColumnLayout {
                                id: feature

                                required property var modelData
                                required property int index

                                objectName: "aiUsageFeature"
                                width: parent.width
                                spacing: Theme.spaceS
                                Rectangle {
                                    Layout.fillWidth: true
                                    visible: feature.index > 0
                                    implicitHeight: Theme.sizeHairline
                                    color: VeltoColors.line
                                }
                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: Theme.spaceM
                                    Text {
                                        Layout.fillWidth: true
                                        text: feature.modelData.label
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        color: VeltoColors.text
                                        font: Theme.bodyMedium
                                    }
                                    Text {
                                        text: feature.modelData.credits
                                        textFormat: Text.PlainText
                                        color: VeltoColors.text
                                        font: Theme.labelLarge
                                    }
                                    Text {
                                        Layout.minimumWidth: 36
                                        horizontalAlignment: Text.AlignRight
                                        text: feature.modelData.calls
                                        textFormat: Text.PlainText
                                        color: VeltoColors.muted
                                        font: Theme.bodySmall
                                    }
                                }
                            }
                        }
                    }
                }
                Text {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: "Kredit dihitung dari kedalaman model dan panjang jawaban. Mode Mendalam & pekerjaan latar memakai lebih banyak kredit."
                    color: VeltoColors.muted
                    font: Theme.bodySmall
                }
            }
        }
    }
}
