import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.PdfTools
import Velto.Widgets

// qmllint disable

// The PDF tools hub: a search field, the scan tile and every tool by group as a grid of tiles;
// files dropped on it go to the desktop intake, as if the program had been started with them.
Rectangle {
    id: root

    // The route's extra data: an EditorSource map, or anything else.
    property var extra
    readonly property alias state: hub

    signal toolChosen(string id, var files)
    signal backRequested

    objectName: "pdfToolsHub"
    color: VeltoColors.paper
    Component.onCompleted: hub.start(root.extra)

    PdfToolsHubState {
        id: hub

        objectName: "pdfToolsHubState"
    }
    BigAppBar {
        id: bar

        objectName: "pdfToolsHubBar"
        width: parent.width
        title: "Alat PDF"
        subtitle: hub.subtitle
        canGoBack: true
        onBack: root.backRequested()
    }
    DesktopDropZone {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        label: "Lepas untuk memproses di Alat PDF"
        onFiles: paths => PdfToolsUi.dropFiles(paths)

        Flickable {
            id: flick

            objectName: "pdfToolsHubList"
            anchors.fill: parent
            contentHeight: body.implicitHeight + 2 * Theme.spaceXxl
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {
            }

            ColumnLayout {
                id: body

                x: Theme.spaceL
                y: Theme.spaceS
                width: flick.width - 2 * Theme.spaceL
                spacing: Theme.spaceS

                TextField {
                    id: search

                    objectName: "pdfToolsSearch"
                    Layout.fillWidth: true
                    placeholderText: "Cari alat: kompres, word, kunci…"
                    placeholderTextColor: VeltoColors.faint
                    color: VeltoColors.text
                    leftPadding: Theme.sizeIcon + Theme.spaceL
                    Accessible.name: "Cari alat: kompres, word, kunci…"
                    onTextChanged: hub.query = search.text

                    KitIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        x: Theme.spaceS
                        glyph: "search"
                        tone: VeltoColors.muted
                    }
                }
                SoftCard {
                    objectName: "pdfScanTile"
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceS
                    visible: hub.showScan
                    tappable: true
                    innerPadding: Theme.spaceL
                    accessibleLabel: "Scan Dokumen. Kamera ke PDF dengan OCR"
                    onTapped: VeltoOneAppState.router.push("/scan")

                    RowLayout {
                        width: parent.width
                        spacing: Theme.spaceL

                        PdfToolBadge {
                            glyph: "document_scanner"
                            tone: VeltoColors.info
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spaceXxs

                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: "Scan Dokumen"
                                font: Theme.listTitle
                                color: VeltoColors.text
                            }
                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: "Kamera → PDF rapi, bisa dicari (OCR)"
                                font: Theme.bodySmall
                                color: VeltoColors.muted
                                elide: Text.ElideRight
                            }
                        }
                        KitIcon {
                            glyph: Theme.iconChevron
                            tone: VeltoColors.muted
                        }
                    }
                }
                Repeater {
                    model: hub.groups

                    ColumnLayout {
                        id: section

                        required property var modelData

                        Layout.fillWidth: true
                        spacing: Theme.spaceS

                        SectionTitle {
                            Layout.fillWidth: true
                            title: section.modelData.label
                        }
                        Flow {
                            id: grid

                            Layout.fillWidth: true
                            spacing: 8

                            Repeater {
                                model: section.modelData.tools

                                PdfToolTile {
                                    required property var modelData

                                    width: PdfToolsUi.tileWidth(grid.width)
                                    tool: modelData
                                    onTapped: root.toolChosen(modelData.id, hub.tapFiles())
                                }
                            }
                        }
                    }
                }
                EmptyState {
                    objectName: "pdfToolsEmpty"
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceXxl
                    visible: hub.groups.length === 0
                    glyph: "search_off"
                    title: "Alat tidak ditemukan"
                    message: "Coba kata kunci lain."
                }
            }
        }
    }
}
