import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Org

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// "Struktur Jabatan": the user's place in the organisation, the search, and the positions as a
// zoomable chart or an indented list; the HR summary opens on top of it.
Rectangle {
    id: root

    required property var route

    color: VeltoColors.paper

    OrgStructureState {
        id: structure

        objectName: "orgStructureState"
    }
    StackView {
        id: pages

        anchors.fill: parent
        initialItem: structurePage
    }
    Component {
        id: summaryPage

        HrSummaryScreen {
            onClosed: pages.pop()
        }
    }
    Item {
        id: structurePage

        BigAppBar {
            id: bar

            width: parent.width
            title: "Struktur Jabatan"
            canGoBack: true
            onBack: VeltoOneAppState.router.pop()

            RoundIconButton {
                objectName: "orgViewSwitch"
                glyph: structure.asList ? "account_tree" : "list"
                tooltip: structure.asList ? "Tampilkan bagan" : "Tampilkan daftar"
                Accessible.name: structure.asList ? "Tampilkan bagan" : "Tampilkan daftar"
                onClicked: structure.asList = !structure.asList
            }
        }
        SkeletonList {
            visible: structure.phase === OrgStructureState.Loading
            anchors.top: bar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: Theme.spaceL
            rowCount: 5
        }
        ErrorState {
            objectName: "orgStructureError"
            visible: structure.phase === OrgStructureState.Failed
            anchors.top: bar.bottom
            anchors.topMargin: Theme.spaceXxl * 2
            width: parent.width
            error: structure.failure
            defaultTitle: "Struktur gagal dimuat"
            canRetry: true
            onRetry: structure.retry()
        }
        // Above the chart it stays put; in the list it is the list's first item and scrolls away.
        ColumnLayout {
            id: header

            readonly property bool inList: structure.asList && !structure.empty && orgList.headerSlot !== null

            objectName: "orgHeader"
            visible: structure.phase === OrgStructureState.Ready
            parent: header.inList ? orgList.headerSlot : structurePage
            x: Theme.spaceL
            y: header.inList ? 0 : bar.height
            width: parent.width - 2 * Theme.spaceL
            spacing: Theme.spaceM

            MineCard {
                Layout.fillWidth: true
                mine: structure.mine
                onManagerTapped: profileSheet.show(structure.managerProfile())
            }
            SoftCard {
                objectName: "hrSummaryCard"
                Layout.fillWidth: true
                visible: structure.canSeeHrSummary
                tappable: true
                innerPadding: Theme.spaceL
                accessibleLabel: "Buka Ringkasan SDM"
                onTapped: pages.push(summaryPage)

                RowLayout {
                    width: parent.width
                    spacing: Theme.spaceM

                    KitIcon {
                        glyph: "insights"
                        tone: VeltoColors.info
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Label {
                            text: "Ringkasan SDM"
                            textFormat: Text.PlainText
                            font: Theme.titleSmall
                            color: VeltoColors.text
                        }
                        Label {
                            Layout.fillWidth: true
                            text: "Jumlah karyawan, kehadiran, cuti — tanpa data pribadi"
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.bodySmall
                            color: VeltoColors.ink3
                        }
                    }
                    KitIcon {
                        glyph: Theme.iconChevron
                        tone: VeltoColors.faint
                    }
                }
            }
            OrgSearchBar {
                Layout.fillWidth: true
                state: structure
            }
        }
        EmptyState {
            visible: structure.phase === OrgStructureState.Ready && structure.empty
            anchors.top: bar.bottom
            anchors.topMargin: header.implicitHeight + Theme.spaceXl
            width: parent.width
            glyph: "account_tree"
            title: "Struktur belum diisi"
            message: "HR sedang menyusun struktur jabatan di VELTO ID."
        }
        OrgChartCanvas {
            objectName: "orgChart"
            visible: structure.phase === OrgStructureState.Ready && !structure.empty && !structure.asList
            anchors.top: bar.bottom
            anchors.topMargin: header.implicitHeight + Theme.spaceM
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: projectNote.visible ? projectNote.top : parent.bottom
            state: structure
            onProfileRequested: (positionId, holder) => profileSheet.show(structure.profile(positionId, holder))
        }
        Label {
            id: projectNote

            objectName: "orgProjectNote"
            visible: structure.phase === OrgStructureState.Ready && !structure.empty && !structure.asList && structure.projectNote.length > 0
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            padding: Theme.spaceM
            text: structure.projectNote
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.ink3
        }
        OrgList {
            id: orgList

            objectName: "orgList"
            visible: structure.phase === OrgStructureState.Ready && !structure.empty && structure.asList
            anchors.top: bar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            state: structure
            onProfileRequested: (positionId, holder) => profileSheet.show(structure.profile(positionId, holder))
            onLeaderRequested: (group, leader) => profileSheet.show(structure.leaderProfile(group, leader))
        }
    }
    OrgProfileSheet {
        id: profileSheet
    }
}
