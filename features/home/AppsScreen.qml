pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Home

// The catalogue: search, category chips, the visible features by category and the account's web
// applications.
Rectangle {
    id: root

    required property var route

    color: VeltoColors.paper

    AppsScreenState {
        id: apps

        objectName: "appsState"
    }
    Component.onCompleted: {
        apps.start(root.route.args?.category ?? "", root.route.args?.q ?? "");
        search.text = apps.query;
        if (root.route.args?.q !== undefined && root.route.args?.q !== null)
            search.forceActiveFocus();
    }

    BigAppBar {
        id: bar

        objectName: "appsBar"
        width: parent.width
        title: "Semua fitur"
        canGoBack: true
        onBack: VeltoOneAppState.back()
    }
    PullToRefresh {
        target: flick
        running: apps.refreshing
        onTriggered: apps.refresh()
    }
    Flickable {
        id: flick

        objectName: "appsFlick"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: body.implicitHeight + Theme.spaceXxxl
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
        }
        ContentWidth {
            x: Theme.spaceL
            y: Theme.spaceS
            width: flick.width - 2 * Theme.spaceL
            height: body.implicitHeight
            maximumWidth: HomeMetrics.contentMax

            ColumnLayout {
                id: body

                width: parent.width
                spacing: Theme.spaceM

                TextField {
                    id: search

                    objectName: "appsSearch"
                    Layout.fillWidth: true
                    placeholderText: "Cari fitur — mis. slip gaji, cuti, surat"
                    leftPadding: Theme.spaceL + Theme.sizeIconSmall + Theme.spaceS
                    rightPadding: Theme.spaceL + Theme.sizeIconSmall
                    font: Theme.bodyMedium
                    color: VeltoColors.text
                    inputMethodHints: Qt.ImhNoPredictiveText // qmllint disable
                    Accessible.name: "Cari fitur"
                    onTextChanged: apps.query = search.text

                    KitIcon {
                        anchors.left: parent.left
                        anchors.leftMargin: Theme.spaceL
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: "search"
                        size: Theme.sizeIconSmall
                        tone: VeltoColors.muted
                    }
                    RoundIconButton {
                        objectName: "appsSearchClear"
                        visible: apps.query.length > 0
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: Theme.iconClose
                        tooltip: "Hapus"
                        fill: Theme.transparent
                        iconSize: Theme.sizeIconSmall
                        onClicked: search.clear()
                    }
                }
                Flickable {
                    id: chipStrip

                    // A narrow window opened on a category must still show which chip is
                    // selected: scroll the row just enough to bring it fully into view.
                    readonly property string selectedCategory: apps.category

                    function revealSelected() {
                        for (let i = 0; i < chipRow.children.length; ++i) {
                            const chip = chipRow.children[i];
                            if (chip.selected !== true)
                                continue;
                            const right = chip.x + chip.width;
                            if (chip.x < chipStrip.contentX)
                                chipStrip.contentX = chip.x;
                            else if (right > chipStrip.contentX + chipStrip.width)
                                chipStrip.contentX = Math.max(0, Math.min(right, chipStrip.contentWidth) - chipStrip.width);
                            return;
                        }
                    }

                    objectName: "appsChips"
                    Layout.fillWidth: true
                    Layout.preferredHeight: chipRow.implicitHeight
                    contentWidth: chipRow.implicitWidth
                    flickableDirection: Flickable.HorizontalFlick
                    clip: true
                    onWidthChanged: Qt.callLater(chipStrip.revealSelected)
                    onContentWidthChanged: Qt.callLater(chipStrip.revealSelected)
                    onSelectedCategoryChanged: Qt.callLater(chipStrip.revealSelected)

                    Row {
                        id: chipRow

                        spacing: Theme.spaceS

                        AppsChip {
                            objectName: "chip_all"
                            label: "Semua"
                            glyph: "apps"
                            tone: HomeMetrics.chipAllGlyph
                            selected: apps.category.length === 0
                            onClicked: apps.toggleCategory("")
                        }
                        Repeater {
                            model: apps.chips

                            AppsChip {
                                required property var modelData

                                objectName: "chip_" + modelData.name
                                label: modelData.chipLabel
                                glyph: modelData.glyph
                                tone: VeltoColors.isDark ? modelData.colorDark : modelData.colorLight
                                selected: apps.category === modelData.name
                                onClicked: apps.toggleCategory(modelData.name)
                            }
                        }
                    }
                }
                Skeleton {
                    visible: apps.loading
                    Layout.preferredWidth: HomeMetrics.loadingBarWidth
                    Layout.preferredHeight: HomeMetrics.loadingBarHeight
                }
                EmptyState {
                    objectName: "appsNothing"
                    visible: !apps.loading && apps.nothingFound
                    Layout.fillWidth: true
                    glyph: "search_off"
                    title: "Tidak ditemukan"
                    message: "Fitur yang dicari belum tersedia untuk akun Anda, atau coba kata kunci lain."
                    hasAction: apps.searchEverywhereLabel.length > 0
                    actionLabel: apps.searchEverywhereLabel
                    actionGlyph: "search"
                    onAction: apps.searchEverywhere()
                }
                Repeater {
                    model: apps.sections

                    ColumnLayout {
                        id: section

                        required property var modelData

                        objectName: "section_" + modelData.name
                        Layout.fillWidth: true
                        spacing: Theme.spaceS

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spaceS

                            KitIcon {
                                glyph: section.modelData.glyph
                                size: Theme.sizeIconSmall
                                tone: VeltoColors.isDark ? section.modelData.colorDark : section.modelData.colorLight
                            }
                            Label {
                                Layout.fillWidth: true
                                text: section.modelData.label
                                textFormat: Text.PlainText
                                font: Theme.titleSmall
                                color: VeltoColors.text
                            }
                            Label {
                                text: section.modelData.count
                                textFormat: Text.PlainText
                                font: Theme.labelMedium
                                color: VeltoColors.muted
                            }
                        }
                        SoftCard {
                            Layout.fillWidth: true
                            innerPadding: Theme.spaceM

                            FeatureGrid {
                                width: parent.width
                                tiles: section.modelData.tiles
                            }
                        }
                    }
                }
                AppsWebList {
                    objectName: "appsWeb"
                    visible: apps.webRows.length > 0
                    Layout.fillWidth: true
                    rows: apps.webRows
                }
                Label {
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceM
                    text: "Fitur tampil sesuai hak akses akun Anda (VELTO ID, peran Velto Center, Diradiv). Hubungi admin bila ada yang perlu dibuka."
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.faint
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
