import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Ai
import Velto.Core
import Velto.Widgets

// qmllint disable

// The document templates of Velto AI in a grid with a filter; a card opens its form.
Rectangle {
    id: root

    required property var route

    objectName: "aiTemplatesScreen"
    color: VeltoColors.paper

    AiTemplatesState {
        id: templates

        objectName: "aiTemplatesState"
    }
    BigAppBar {
        id: bar

        // Under the form nothing of the page is reached: Tab stays in the form.
        visible: !form.active
        width: parent.width
        title: "Templat dokumen"
        canGoBack: true
        onBack: VeltoOneAppState.back()
    }
    Flickable {
        id: scroller

        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - Theme.spaceL * 2, 880)
        visible: !form.active
        contentHeight: column.implicitHeight + Theme.spaceXl
        // Pulled down also when the list is short.
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        AiPageRefresh {
            target: scroller
            source: templates
        }

        ColumnLayout {
            id: column

            width: parent.width
            spacing: Theme.spaceM

            Text {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: "Pilih templat, isi data pokoknya, dan Velto AI menyusun dokumen bergaya VELTO siap sunting."
                color: VeltoColors.muted
                font: Theme.bodySmall
            }
            TextField {
                objectName: "aiTemplatesFilter"
                Layout.fillWidth: true
                placeholderText: "Cari templat…"
                leftPadding: Theme.spaceXxl
                Accessible.name: "Cari templat"
                onTextChanged: templates.query = text
                KitIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    x: Theme.spaceS
                    glyph: "search"
                    size: 18
                    tone: VeltoColors.faint
                }
            }
            EmptyState {
                Layout.fillWidth: true
                visible: templates.notSupported
                compact: true
                glyph: "description"
                title: "Belum tersedia"
                message: "Server Velto Duz belum menyediakan templat dokumen."
            }
            ErrorState {
                Layout.fillWidth: true
                visible: !templates.notSupported && !templates.loaded && templates.error !== ""
                error: templates.error
                compact: true
                defaultTitle: "Gagal memuat"
                canRetry: true
                onRetry: templates.reload()
            }
            SkeletonList {
                Layout.fillWidth: true
                visible: !templates.notSupported && !templates.loaded && templates.error === ""
                rowCount: 3
            }
            EmptyState {
                Layout.fillWidth: true
                visible: !templates.notSupported && templates.loaded && templates.cards.length === 0
                compact: true
                glyph: templates.query !== "" ? "search_off" : "description"
                title: templates.query !== "" ? "Tidak ditemukan" : "Tidak ada templat"
                message: templates.query !== "" ? templates.notFoundText : "Templat dokumen tidak tersedia untuk akun Anda. Anda tetap bisa meminta dokumen langsung di percakapan Velto AI."
            }
            Flow {
                id: grid

                readonly property int columns: templates.columns(grid.width)

                Layout.fillWidth: true
                visible: !templates.notSupported && templates.cards.length > 0
                spacing: 10

                Repeater {
                    model: templates.cards
                    delegate: SoftCard {
                        id: card

                        required property var modelData

                        objectName: "aiTemplateCard"
                        width: (grid.width - 10 * (grid.columns - 1)) / grid.columns
                        tappable: true
                        innerPadding: Theme.spaceM
                        accessibleLabel: card.modelData.accessibleLabel
                        onTapped: form.show(templates.templateAt(card.modelData.index))

                        ColumnLayout {
                            width: parent.width
                            spacing: Theme.spaceXs

                            RowLayout {
                                Layout.fillWidth: true
                                AiFileBadge {
                                    glyph: card.modelData.badgeIcon
                                    toneName: card.modelData.badgeTone
                                }
                                Item {
                                    Layout.fillWidth: true
                                }
                                KitIcon {
                                    visible: card.modelData.letter
                                    glyph: "numbers"
                                    size: 18
                                    tone: VeltoColors.muted
                                    ToolTip.visible: letterHover.hovered
                                    ToolTip.text: "Memakai nomor surat"
                                    HoverHandler {
                                        id: letterHover
                                    }
                                }
                            }
                            Text {
                                Layout.fillWidth: true
                                text: card.modelData.name
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                color: VeltoColors.text
                                font: Theme.listTitle
                            }
                            Text {
                                id: description

                                Layout.fillWidth: true
                                // Two lines' room kept for a short text; a longer one takes
                                // the height of its two laid-out lines. A fixed height of two
                                // glyph heights was shorter than two laid-out lines, which cut
                                // the text to one.
                                Layout.minimumHeight: Math.ceil(fontInfo.lineSpacing * 2)
                                text: card.modelData.description
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                color: VeltoColors.muted
                                font: Theme.bodySmall
                                FontMetrics {
                                    id: fontInfo

                                    font: description.font
                                }
                            }
                            Flow {
                                Layout.fillWidth: true
                                spacing: Theme.spaceXxs
                                Repeater {
                                    model: card.modelData.formats
                                    delegate: Pill {
                                        required property string modelData

                                        text: modelData
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    Loader {
        id: form

        function show(tpl) {
            form.setSource("AiTemplateFormScreen.qml", {
                "templateMap": tpl
            });
            form.active = true;
        }

        objectName: "aiTemplateFormHost"
        anchors.fill: parent
        active: false
        z: 10
        // The keyboard goes into the form (Tab walks its inputs, Escape closes it), not to the
        // card that opened it.
        onLoaded: form.item.forceActiveFocus()
    }
    // Every way back (Escape, Alt+Left, the mouse's back button) closes the form first.
    BackLayer {
        active: form.active && root.visible
        onRequested: form.active = false
    }
    Connections {
        target: form.item
        ignoreUnknownSignals: true

        function onClosed() {
            form.active = false;
        }
    }
}
