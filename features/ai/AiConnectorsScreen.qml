import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Ai
import Velto.Core
import Velto.Widgets

// qmllint disable

// The data sources Velto AI may read for the user, each with its state or a way to connect it.
Rectangle {
    id: root

    required property var route

    function tone(name) {
        const tones = {
            "info": VeltoColors.info,
            "drive": VeltoColors.accentDrive,
            "kraft": VeltoColors.kraftDark,
            "center": VeltoColors.accentCenter,
            "absensi": VeltoColors.accentAbsensi,
            "meet": VeltoColors.accentMeet,
            "chat": VeltoColors.accentChat,
            "bad": VeltoColors.bad
        };
        return tones[name] ?? VeltoColors.muted;
    }

    objectName: "aiConnectorsScreen"
    color: VeltoColors.paper

    AiConnectorsState {
        id: connectors

        objectName: "aiConnectorsState"
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Konektor"
        canGoBack: true
        onBack: VeltoOneAppState.back()
    }
    Flickable {
        id: scroller

        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - Theme.spaceL * 2, 720)
        contentHeight: column.implicitHeight + Theme.spaceXl
        // Pulled down also when the list is short.
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        AiPageRefresh {
            target: scroller
            source: connectors
        }

        ColumnLayout {
            id: column

            width: parent.width
            spacing: Theme.spaceM

            Text {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: "Sumber data yang bisa dibaca Velto AI atas nama Anda. Akses selalu mengikuti hak akun Anda — Velto AI tidak bisa membuka data yang tidak boleh Anda lihat."
                color: VeltoColors.muted
                font: Theme.bodySmall
            }
            EmptyState {
                Layout.fillWidth: true
                visible: connectors.unsupported
                compact: true
                glyph: "extension_off"
                title: "Belum tersedia"
                message: "Server Velto Duz belum menampilkan daftar konektor."
            }
            ErrorState {
                Layout.fillWidth: true
                visible: !connectors.unsupported && !connectors.loaded && connectors.error !== ""
                error: connectors.error
                compact: true
                defaultTitle: "Gagal memuat"
                canRetry: true
                onRetry: connectors.reload()
            }
            SkeletonList {
                Layout.fillWidth: true
                visible: !connectors.unsupported && !connectors.loaded && connectors.error === ""
                rowCount: 3
            }
            SoftCard {
                Layout.fillWidth: true
                visible: !connectors.unsupported && connectors.connectors.length > 0

                Column {
                    width: parent.width
                    Repeater {
                        model: connectors.connectors
                        delegate: MenuRow {
                            id: row

                            required property var modelData
                            required property int index

                            objectName: "aiConnector"
                            width: parent.width
                            glyph: row.modelData.icon
                            tone: root.tone(row.modelData.tone)
                            title: row.modelData.title
                            subtitle: row.modelData.description
                            last: row.index === connectors.connectors.length - 1
                            trailing: Component {
                                Item {
                                    implicitWidth: row.modelData.connectUrl !== "" ? connect.implicitWidth : pill.implicitWidth
                                    implicitHeight: Math.max(connect.implicitHeight, pill.implicitHeight)
                                    TextLinkButton {
                                        id: connect

                                        objectName: "aiConnectorConnect"
                                        anchors.verticalCenter: parent.verticalCenter
                                        visible: row.modelData.connectUrl !== ""
                                        text: "Hubungkan"
                                        ink: VeltoColors.accentAi
                                        onClicked: connectors.connectSource(row.modelData.connectUrl)
                                    }
                                    Pill {
                                        id: pill

                                        anchors.verticalCenter: parent.verticalCenter
                                        visible: row.modelData.connectUrl === ""
                                        text: row.modelData.status
                                        tone: row.modelData.statusOk ? UiKit.Ok : UiKit.Neutral
                                    }
                                }
                            }
                        }
                    }
                }
            }
            EmptyState {
                Layout.fillWidth: true
                visible: !connectors.unsupported && connectors.loaded && connectors.connectors.length === 0
                compact: true
                glyph: "extension"
                title: "Tidak ada konektor"
                message: "Belum ada konektor yang aktif untuk akun Anda. Hubungi admin bila Anda perlu akses sumber data lain."
            }
        }
    }
}
