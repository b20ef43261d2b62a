import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// The learning material: one tab per track with its units, progress and "Lanjutkan".
Rectangle {
    id: root

    property string initialTrack
    property bool onTop: true
    property int tab: 0
    // A pull's own load is on its way: only then the spinner turns, not on a reload on return.
    property bool pulled: false

    signal openRequested(string location)
    signal backRequested

    objectName: "asmMateriList"
    color: VeltoColors.paper
    Component.onCompleted: {
        materi.initialTrack = root.initialTrack;
        materi.load();
    }
    onOnTopChanged: {
        if (root.onTop)
            materi.load();
    }

    MateriListState {
        id: materi

        property bool tabChosen: false

        onChanged: {
            if (!materi.loading)
                root.pulled = false;
            if (materi.loaded && !materi.tabChosen) {
                materi.tabChosen = true;
                root.tab = materi.firstTab;
            }
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Materi kearsipan"
        subtitle: materi.subtitle
        canGoBack: true
        onBack: root.backRequested()
    }
    Flickable {
        id: tabs

        objectName: "asmMateriTabs"
        anchors.top: bar.bottom
        x: Theme.spaceL
        width: parent.width - 2 * Theme.spaceL
        height: materi.pages.length > 0 ? tabRow.implicitHeight : 0
        visible: materi.pages.length > 0
        contentWidth: tabRow.implicitWidth
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: tabRow

            spacing: Theme.spaceXs

            Repeater {
                model: materi.pages

                delegate: Item {
                    id: tabCell

                    required property var modelData
                    required property int index
                    readonly property bool current: tabCell.index === root.tab

                    objectName: "asmMateriTab"
                    width: Math.max(tabLabel.implicitWidth + 2 * Theme.spaceL, materi.pages.length <= 3 ? tabs.width / materi.pages.length - Theme.spaceXs : 0)
                    height: Theme.sizeTap
                    activeFocusOnTab: true
                    Accessible.role: Accessible.PageTab
                    Accessible.name: tabCell.modelData.id
                    Accessible.checked: tabCell.current
                    Keys.onSpacePressed: root.tab = tabCell.index
                    Keys.onReturnPressed: root.tab = tabCell.index
                    Keys.onEnterPressed: root.tab = tabCell.index

                    Label {
                        id: tabLabel

                        anchors.centerIn: parent
                        text: tabCell.modelData.id
                        textFormat: Text.PlainText
                        font: Theme.sans(14, Font.ExtraBold, 0)
                        color: tabCell.current ? VeltoColors.text : VeltoColors.muted
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: tabLabel.implicitWidth + Theme.spaceL
                        height: 3
                        radius: 1.5
                        visible: tabCell.current
                        color: AsmStyle.accent
                    }
                    FocusRing {
                        focusItem: tabCell
                    }
                    TapHandler {
                        onTapped: root.tab = tabCell.index
                    }
                }
            }
        }
    }
    Rectangle {
        anchors.top: tabs.bottom
        width: parent.width
        height: Theme.sizeHairline
        visible: tabs.visible
        color: VeltoColors.line
    }
    DataBody {
        anchors.top: tabs.bottom
        anchors.topMargin: Theme.sizeHairline
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        loading: !materi.loaded && materi.errorText === ""
        error: !materi.loaded && materi.errorText !== "" ? materi.errorText : null
        empty: !materi.loaded || materi.pages.length === 0
        onRefresh: materi.load()
        loadingPlaceholder: SkeletonList {
            rowCount: 4
        }
        emptyPanel: EmptyState {
            glyph: "menu_book"
            title: "Materi belum tersedia"
            message: "Kurikulum kearsipan belum dipublikasikan. Tarik ke bawah untuk memeriksa lagi."
        }

        content: AsmTrackUnits {
            page: materi.pages[Math.min(root.tab, materi.pages.length - 1)] ?? ({})
            refreshing: root.pulled && materi.loading
            onOpen: location => root.openRequested(location)
            onRefresh: {
                root.pulled = true;
                materi.load();
            }
        }
    }
}
