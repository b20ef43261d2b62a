import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// The assessment landing page: the running attempt to resume, every test as a tile, and the
// latest attempts.
Rectangle {
    id: root

    // Shown on top: a return from a page it opened loads the page again.
    property bool onTop: true

    signal openRequested(string location)
    signal backRequested

    objectName: "asmHubScreen"
    color: VeltoColors.paper
    Component.onCompleted: hub.load()
    onOnTopChanged: {
        if (root.onTop)
            hub.load();
    }

    HubState {
        id: hub
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Asesmen Kearsipan"
        canGoBack: true
        onBack: root.backRequested()
    }
    DataBody {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        loading: !hub.loaded && hub.errorText === ""
        error: !hub.loaded && hub.errorText !== "" ? hub.errorText : null
        empty: !hub.loaded
        onRefresh: hub.load()

        content: Flickable {
            id: flick

            contentWidth: width
            contentHeight: holder.implicitHeight + Theme.spaceXxxl
            clip: true
            ScrollBar.vertical: ScrollBar {
            }

            ContentWidth {
                id: holder

                y: Theme.spaceL
                width: flick.width
                maximumWidth: Theme.sizeColumnWidth

                ColumnLayout {
                    x: Theme.spaceL
                    width: parent.width - 2 * Theme.spaceL
                    spacing: Theme.spaceM

                    SoftCard {
                        objectName: "asmActiveBanner"
                        Layout.fillWidth: true
                        visible: hub.active.title !== undefined
                        tappable: true
                        tone: VeltoColors.infoSoft
                        innerPadding: Theme.spaceL
                        accessibleLabel: "Lanjutkan " + (hub.active.title ?? "")
                        onTapped: root.openRequested(hub.active.location)

                        RowLayout {
                            width: parent.width
                            spacing: Theme.spaceM

                            KitIcon {
                                glyph: "play_circle"
                                tone: VeltoColors.info
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 0

                                Label {
                                    Layout.fillWidth: true
                                    text: "Tes berjalan: " + (hub.active.title ?? "")
                                    textFormat: Text.PlainText
                                    font: Theme.titleSmall
                                    color: VeltoColors.text
                                    elide: Text.ElideRight
                                }
                                Label {
                                    text: hub.active.subtitle ?? ""
                                    textFormat: Text.PlainText
                                    font: Theme.bodySmall
                                    color: VeltoColors.muted
                                }
                            }
                            Label {
                                text: "Lanjutkan"
                                font: Theme.textButton
                                color: VeltoColors.info
                            }
                        }
                    }
                    SectionHeader {
                        Layout.fillWidth: true
                        title: "Tes & latihan"
                    }
                    Repeater {
                        model: hub.tests

                        BlueprintTile {
                            required property var modelData

                            Layout.fillWidth: true
                            tile: modelData
                            onTapped: root.openRequested(modelData.location)
                        }
                    }
                    SectionHeader {
                        Layout.fillWidth: true
                        visible: hub.history.length > 0
                        title: "Riwayat terbaru"
                        actionLabel: "Semua"
                        onAction: root.openRequested("/assessment/history")
                    }
                    SoftCard {
                        Layout.fillWidth: true
                        visible: hub.history.length > 0

                        Column {
                            width: parent.width

                            Repeater {
                                model: hub.history

                                AttemptRow {
                                    required property var modelData
                                    required property int index

                                    width: parent.width
                                    row: modelData
                                    last: index === hub.history.length - 1
                                    onTapped: root.openRequested(modelData.location)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
