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
                ChipRow {
                    id: chipStrip

                    objectName: "appsChips"
                    Layout.fillWidth: true
                    // The search field's edges: the first chip lines up under it.
                    margin: 0
                    backdrop: root.color
                    // A list to a screen reader, with its own place: the chips it scrolled out of
                    // sight (there are more than a window's width of them) lie outside it.
                    Accessible.role: Accessible.List
                    Accessible.name: "Kategori"
                    // A window opened on a category, or too narrow for every chip, still shows
                    // which chip is selected: the row scrolls to it once laid out.
                    function revealSelected() {
                        // "Semua" starts the row; a chip pressed again to clear the selection
                        // leaves the row where the pointer is.
                        let index = -1;
                        for (let i = 0; i < apps.chips.length; ++i) {
                            if (apps.chips[i].name === apps.category)
                                index = i + 1;
                        }
                        if (apps.category.length === 0 || index < 1 || !chipStrip.overflows)
                            return;
                        chipStrip.view.forceLayout();
                        // A chip far along the row may not be made yet.
                        if (chipStrip.view.itemAtIndex(index) === null)
                            chipStrip.view.positionViewAtIndex(index, ListView.Contain);
                        const chip = chipStrip.view.itemAtIndex(index);
                        if (chip !== null && chip.width > 0)
                            chipStrip.reveal(chip);
                    }

                    readonly property string selectedCategory: apps.category

                    onSelectedCategoryChanged: Qt.callLater(chipStrip.revealSelected)
                    onWidthChanged: Qt.callLater(chipStrip.revealSelected)
                    onOverflowsChanged: Qt.callLater(chipStrip.revealSelected)
                    Component.onCompleted: Qt.callLater(chipStrip.revealSelected)
                    // "Semua" first, then the categories' chips.
                    function chipModel(chips: var): var {
                        const row = [{
                                "name": "",
                                "chipLabel": "Semua",
                                "glyph": "apps",
                                "all": true
                            }];
                        for (let i = 0; i < chips.length; ++i)
                            row.push(chips[i]);
                        return row;
                    }

                    model: chipStrip.chipModel(apps.chips)

                    delegate: AppsChip {
                        id: chip

                        required property var modelData

                        objectName: chip.modelData.all === true ? "chip_all" : "chip_" + chip.modelData.name
                        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                        label: chip.modelData.chipLabel
                        glyph: chip.modelData.glyph
                        tone: chip.modelData.all === true ? HomeMetrics.chipAllGlyph : (VeltoColors.isDark ? chip.modelData.colorDark : chip.modelData.colorLight)
                        selected: apps.category === chip.modelData.name
                        onClicked: {
                            apps.toggleCategory(chip.modelData.name);
                            chipStrip.reveal(chip);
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
