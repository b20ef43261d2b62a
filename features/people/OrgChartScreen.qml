import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.People

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// "Bagan organisasi": the internal staff grouped by department, a chain of cards that open to
// list each department's head and members.
Rectangle {
    id: root

    required property var route

    color: VeltoColors.paper

    OrgChartScreenState {
        id: chart

        objectName: "orgChartState"
        requested: root.route && root.route.args && root.route.args.dept !== undefined ? String(root.route.args.dept) : ""
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Bagan organisasi"
        canGoBack: true
        onBack: VeltoOneAppState.router.pop()
    }
    KitListView {
        id: list

        objectName: "orgChartList"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        sidePadding: Math.max(Theme.spaceL, (list.width - Theme.sizeColumnWidth) / 2)
        placeholder: chart.phase === OrgChartScreenState.Loading ? "skeleton" : (chart.phase === OrgChartScreenState.Failed ? "error" : "")
        skeletonRows: 5
        refreshing: chart.refreshing
        onRefreshRequested: chart.refresh()
        // 48 px under the bar: the list's own gap and this one.
        errorPanel: Column {
            topPadding: Theme.spaceXxxxl

            ErrorState {
                objectName: "orgChartError"
                width: parent.width
                error: chart.failure
                defaultTitle: "Bagan gagal dimuat"
                canRetry: true
                onRetry: chart.retry()
            }
        }
        headerContent: Column {
            spacing: Theme.spaceM
            bottomPadding: Theme.spaceM
            visible: chart.phase === OrgChartScreenState.Ready

            HeroCard {
                width: parent.width

                RowLayout {
                    width: parent.width
                    spacing: Theme.spaceM

                    VeltoMark {
                        size: Theme.sizeMarkSmall + Theme.sizeFocusRing
                        tone: Theme.lightInk
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceXxs

                        Label {
                            text: "VELTO"
                            textFormat: Text.PlainText
                            font: Theme.titleLarge
                            color: Theme.lightInk
                            Accessible.role: Accessible.Heading
                        }
                        Label {
                            objectName: "orgChartLine"
                            Layout.fillWidth: true
                            text: chart.headerLine
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.bodySmall
                            color: Theme.lightInk
                        }
                    }
                }
            }
            EmptyNote {
                width: parent.width
                visible: chart.centerNote
                glyph: "info"
                title: "Struktur dari VELTO ID"
                message: "Data kepala departemen dari Velto Center belum tersedia; bagan disusun dari departemen di profil VELTO ID."
            }
            EmptyState {
                width: parent.width
                visible: chart.empty
                glyph: "account_tree"
                title: "Belum ada struktur"
                message: "Departemen dan anggotanya akan tampil di sini."
            }
        }
        model: chart.phase === OrgChartScreenState.Ready ? chart.nodes : []
        delegate: DeptNode {
            open: chart.openKeys.indexOf(modelData.key) >= 0
            x: list.sidePadding
            width: list.width - 2 * list.sidePadding
            onToggled: key => chart.toggle(key)
            onPersonOpened: id => chart.openPerson(id)
        }
    }
}
