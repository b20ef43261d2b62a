pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Personal

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// The people with the completeness of their data: searched on Enter, filtered by chips.
Item {
    id: root

    required property PersonalHrState state
    readonly property bool failed: Object.keys(root.state.peopleFailure).length > 0

    signal personOpened(string sub, string name)

    ColumnLayout {
        id: head

        x: Math.max(Theme.spaceL, (root.width - Theme.sizeColumnWidth) / 2)
        width: Math.min(root.width - 2 * Theme.spaceL, Theme.sizeColumnWidth)
        spacing: Theme.spaceS

        KitTextField {
            id: search

            objectName: "hrPeopleSearch"
            Layout.fillWidth: true
            hint: "Cari nama, email, kode"
            glyph: "search"
            onAccepted: root.state.search(search.text)
        }
        Flickable {
            Layout.fillWidth: true
            Layout.preferredHeight: chips.implicitHeight
            contentWidth: chips.implicitWidth
            flickableDirection: Flickable.HorizontalFlick
            clip: true

            Row {
                id: chips

                spacing: Theme.spaceS

                Repeater {
                    model: [["all", "Semua"], ["internal", "Internal"], ["project", "Tenaga projek"], ["incomplete", "Belum lengkap"], ["pending", "Menunggu HR"]]

                    KitChip {
                        required property var modelData

                        text: modelData[1]
                        chosen: root.state.filter === modelData[0]
                        onClicked: root.state.setFilter(modelData[0])
                    }
                }
            }
        }
    }
    SkeletonList {
        visible: root.state.peopleLoading
        anchors.top: head.bottom
        anchors.topMargin: Theme.spaceM
        x: head.x
        width: head.width
        rowCount: 6
    }
    ErrorState {
        visible: root.failed
        anchors.top: head.bottom
        anchors.topMargin: Theme.spaceXxl
        width: parent.width
        error: root.state.peopleFailure
        defaultTitle: "Gagal memuat"
        canRetry: true
        onRetry: root.state.reloadPeople()
    }
    EmptyState {
        visible: !root.state.peopleLoading && !root.failed && root.state.people.length === 0
        anchors.top: head.bottom
        anchors.topMargin: Theme.spaceXl
        width: parent.width
        compact: true
        glyph: "person_search"
        title: "Tidak ada karyawan"
    }
    ListView {
        id: list

        objectName: "hrPeopleList"
        visible: !root.state.peopleLoading && !root.failed
        anchors.top: head.bottom
        anchors.topMargin: Theme.spaceM
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        spacing: 8
        model: root.state.people
        ScrollBar.vertical: ScrollBar {}
        delegate: SoftCard {
            id: card

            required property var modelData

            x: head.x
            width: head.width
            tappable: true
            innerPadding: Theme.spaceM
            accessibleLabel: card.modelData.name
            onTapped: root.personOpened(card.modelData.sub, card.modelData.name)

            RowLayout {
                width: parent.width
                spacing: Theme.spaceM

                AvatarCircle {
                    size: 40
                    initials: card.modelData.initials
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceXxs

                    Label {
                        Layout.fillWidth: true
                        text: card.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.listTitle
                        color: VeltoColors.text
                    }
                    Label {
                        Layout.fillWidth: true
                        text: card.modelData.line
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 5
                        radius: 4
                        color: VeltoColors.lineSoft

                        Rectangle {
                            width: parent.width * Math.min(1, card.modelData.percent / 100)
                            height: parent.height
                            radius: 4
                            color: card.modelData.barTone === "ok" ? VeltoColors.ok : VeltoColors.kraft
                        }
                    }
                }
                ColumnLayout {
                    spacing: Theme.spaceXxs

                    Label {
                        Layout.alignment: Qt.AlignRight
                        text: card.modelData.percent + "%"
                        textFormat: Text.PlainText
                        font: Theme.labelMedium
                        color: VeltoColors.text
                    }
                    Pill {
                        visible: card.modelData.pendingPill.length > 0
                        text: card.modelData.pendingPill
                        tone: UiKit.Warn
                    }
                }
            }
        }
    }
}
