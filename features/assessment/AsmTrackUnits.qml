pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// One track's page of material: its name, the read count, "Lanjutkan" and the unit tiles.
Flickable {
    id: root

    required property var page
    readonly property color tone: AsmStyle.trackColor(root.page.id ?? "", VeltoColors.isDark)
    // The load a pull asked for is on its way.
    property bool refreshing: false

    signal open(string location)
    // Pulled down: the whole curriculum loads again.
    signal refresh

    objectName: "asmTrackUnits"
    contentWidth: width
    contentHeight: holder.implicitHeight + Theme.spaceXxxl
    boundsBehavior: Flickable.DragOverBounds
    // Short content still takes a vertical drag, so the page can always be pulled.
    flickableDirection: Flickable.VerticalFlick
    clip: true
    ScrollBar.vertical: ScrollBar {
    }
    PullToRefresh {
        objectName: "asmMateriPull"
        target: root
        running: root.refreshing
        onTriggered: root.refresh()
    }

    ContentWidth {
        id: holder

        y: Theme.spaceL
        width: root.width
        maximumWidth: Theme.sizeFormWidth

        ColumnLayout {
            x: Theme.spaceL
            width: parent.width - 2 * Theme.spaceL
            spacing: Theme.spaceM

            Label {
                Layout.fillWidth: true
                text: root.page.name ?? ""
                textFormat: Text.PlainText
                font: Theme.titleLarge
                color: VeltoColors.text
                wrapMode: Text.Wrap
            }
            Label {
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.page.description ?? ""
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
                wrapMode: Text.Wrap
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceM

                ThinProgress {
                    Layout.fillWidth: true
                    value: root.page.progress ?? 0
                    tone: root.tone
                    barHeight: 6
                }
                Label {
                    objectName: "asmMateriCount"
                    text: root.page.count ?? ""
                    textFormat: Text.PlainText
                    font: Theme.sans(13, Font.Bold, 0)
                    color: VeltoColors.text
                }
            }
            // The first unread unit.
            SoftCard {
                objectName: "asmMateriNext"
                Layout.fillWidth: true
                visible: (root.page.next ?? "") !== ""
                tappable: true
                tone: VeltoColors.tint(root.tone, 0.09)
                innerPadding: Theme.spaceM
                cornerRadius: Theme.radiusNote
                accessibleLabel: root.page.next ?? ""
                onTapped: root.open(root.page.nextLocation)

                RowLayout {
                    width: parent.width
                    spacing: Theme.spaceS

                    KitIcon {
                        glyph: "bookmark"
                        size: 19
                        tone: root.tone
                    }
                    Label {
                        Layout.fillWidth: true
                        text: root.page.next ?? ""
                        textFormat: Text.PlainText
                        font: Theme.sans(13.5, Font.Bold, 0)
                        color: root.tone
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                    KitIcon {
                        glyph: "arrow_forward"
                        size: Theme.sizeIconSmall
                        tone: root.tone
                    }
                }
            }
            Repeater {
                model: root.page.units ?? []

                delegate: SoftCard {
                    id: tile

                    required property var modelData

                    objectName: "asmUnitTile"
                    Layout.fillWidth: true
                    tappable: true
                    innerPadding: Theme.spaceM
                    accessibleLabel: tile.modelData.title
                    onTapped: root.open(tile.modelData.location)

                    RowLayout {
                        width: parent.width
                        spacing: Theme.spaceM

                        Rectangle {
                            Layout.alignment: Qt.AlignTop
                            implicitWidth: 38
                            implicitHeight: 38
                            radius: Theme.radiusNote
                            color: tile.modelData.read ? VeltoColors.okSoft : VeltoColors.tint(root.tone, 0.1)

                            Label {
                                anchors.centerIn: parent
                                visible: !tile.modelData.read
                                text: tile.modelData.number
                                textFormat: Text.PlainText
                                font: Theme.fixedSans(13, Font.ExtraBold, 0)
                                color: root.tone
                            }
                            KitIcon {
                                anchors.centerIn: parent
                                visible: tile.modelData.read
                                glyph: "check"
                                size: Theme.sizeIconMedium
                                tone: VeltoColors.ok
                                Accessible.name: "Sudah dibaca"
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spaceXxs

                            Label {
                                text: tile.modelData.id
                                textFormat: Text.PlainText
                                font: Theme.sans(10.5, Font.ExtraBold, 0.8)
                                color: VeltoColors.muted
                            }
                            Label {
                                Layout.fillWidth: true
                                text: tile.modelData.title
                                textFormat: Text.PlainText
                                font: Theme.listTitle
                                color: VeltoColors.text
                                wrapMode: Text.Wrap
                            }
                            Label {
                                Layout.fillWidth: true
                                visible: text.length > 0
                                text: tile.modelData.summary
                                textFormat: Text.PlainText
                                font: Theme.bodySmall
                                color: VeltoColors.muted
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                            }
                            // Facts 12 apart in a row, runs 4 apart: the row's own end gap
                            // makes up the difference.
                            Flow {
                                Layout.fillWidth: true
                                spacing: Theme.spaceXs

                                Repeater {
                                    model: tile.modelData.facts

                                    delegate: Row {
                                        id: fact

                                        required property var modelData

                                        spacing: Theme.spaceXs
                                        rightPadding: Theme.spaceS

                                        KitIcon {
                                            glyph: fact.modelData.glyph
                                            size: Theme.sizeIconTiny - 2
                                            tone: VeltoColors.faint
                                        }
                                        Label {
                                            text: fact.modelData.text
                                            textFormat: Text.PlainText
                                            font: Theme.captionRegular
                                            color: VeltoColors.muted
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
            EmptyNote {
                Layout.fillWidth: true
                visible: (root.page.units ?? []).length === 0
                glyph: "menu_book"
                title: "Belum ada unit"
                message: "Unit materi untuk track ini belum tersedia."
            }
        }
    }
}
