pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi
import Velto.Absensi.Manage
import Velto.Core
import Velto.Widgets

// "Tinjauan": the team's early leaves and missed clock-ins, filtered and paged, each approved or
// rejected with a note; the attendance statement opens from here.
Item {
    id: root

    property ManageMeta meta

    signal toast(string message, bool bad)
    signal pendingCounted(int count)

    ReviewTabState {
        id: review

        objectName: "reviewState"
        meta: root.meta
        onToast: (message, bad) => root.toast(message, bad)
        onPendingCounted: count => root.pendingCounted(count)
    }
    AbsensiFiles {
        id: files
    }
    Flickable {
        id: flick

        objectName: "reviewFlick"
        anchors.fill: parent
        contentHeight: body.implicitHeight + Theme.spaceXxxl + Theme.spaceL
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        onContentYChanged: {
            if (flick.contentY > flick.contentHeight - flick.height - 400)
                review.loadMore();
        }
        PullToRefresh {
            parent: flick.parent
            target: flick
            onTriggered: review.reload()
        }

        ContentWidth {
            x: Theme.spaceL
            y: Theme.spaceSM
            width: flick.width - 2 * Theme.spaceL
            height: body.implicitHeight
            maximumWidth: 820

            ColumnLayout {
                id: body

                width: parent.width
                spacing: Theme.spaceM

                SoftCard {
                    Layout.fillWidth: true
                    innerPadding: Theme.spaceM

                    ColumnLayout {
                        width: parent.width
                        spacing: Theme.spaceSM

                        Flow {
                            Layout.fillWidth: true
                            spacing: Theme.spaceS

                            Repeater {
                                model: review.statusChips

                                delegate: ChoiceChip {
                                    required property var modelData

                                    objectName: "status_" + modelData.key
                                    chip: modelData
                                    onClicked: review.setStatus(modelData.key)
                                }
                            }
                        }
                        Flow {
                            Layout.fillWidth: true
                            spacing: Theme.spaceS

                            Repeater {
                                model: review.typeChips

                                delegate: ChoiceChip {
                                    required property var modelData

                                    objectName: "type_" + modelData.key
                                    chip: modelData
                                    onClicked: review.setType(modelData.key)
                                }
                            }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spaceS

                            FilterButton {
                                objectName: "reviewPeriod"
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                glyph: "date_range"
                                text: review.rangeLabel
                                onClicked: rangePicker.open()
                            }
                            FilterButton {
                                objectName: "reviewProject"
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                glyph: "business"
                                text: review.projectName
                                hasAction: review.canPickProject
                                onClicked: picker.pick(root.meta ? root.meta.projects : [], true)
                            }
                        }
                        SearchRow {
                            id: search

                            objectName: "reviewSearch"
                            Layout.fillWidth: true
                            onTextChanged: review.search = search.text
                            onSearch: review.reload()
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true

                    Label {
                        objectName: "reviewCount"
                        Layout.fillWidth: true
                        text: review.countLine
                        textFormat: Text.PlainText
                        font: Theme.titleSmall
                        color: VeltoColors.text
                    }
                    KitTextButton {
                        objectName: "openTos"
                        flat: true
                        text: "Pernyataan"
                        icon.name: ""
                        onClicked: tosSheet.show()
                        contentItem: Row {
                            spacing: Theme.spaceXs

                            KitIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                glyph: "gavel"
                                size: Theme.sizeIconSmall
                                tone: VeltoColors.kraftDark
                            }
                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "Pernyataan"
                                textFormat: Text.PlainText
                                font: Theme.textButton
                                color: VeltoColors.kraftDark
                            }
                        }
                    }
                }
                ErrorState {
                    objectName: "reviewError"
                    visible: review.error.length > 0 && review.cards.length === 0
                    Layout.fillWidth: true
                    defaultTitle: "Gagal memuat"
                    error: review.error
                    canRetry: true
                    onRetry: review.reload()
                }
                SkeletonList {
                    visible: review.error.length === 0 && review.cards.length === 0 && review.loading
                    Layout.fillWidth: true
                    rowCount: 4
                }
                Column {
                    Layout.fillWidth: true
                    spacing: Theme.spaceSM

                    Repeater {
                        model: review.cards

                        delegate: ReviewCard {
                            required property var modelData

                            objectName: "reviewCard"
                            width: parent ? parent.width : 0
                            card: modelData
                            onTapped: {
                                detailSheet.record = review.detail(modelData.index);
                                detailSheet.open();
                            }
                            onDecide: decision => decisionDialog.ask(modelData.index, decision, review.decision(modelData.index, decision))
                        }
                    }
                }
                EmptyNote {
                    objectName: "reviewEmpty"
                    visible: review.error.length === 0 && review.cards.length === 0 && !review.loading
                    Layout.fillWidth: true
                    glyph: "checklist"
                    title: review.emptyTitle
                    message: review.emptyMessage
                }
                ErrorNote {
                    visible: review.cards.length > 0 && review.error.length > 0
                    Layout.fillWidth: true
                    error: review.error
                    canRetry: true
                    onRetry: review.loadMore()
                }
                BusyIndicator {
                    visible: review.cards.length > 0 && review.error.length === 0 && review.loading
                    running: visible
                    Layout.alignment: Qt.AlignHCenter // qmllint disable
                    Layout.preferredWidth: Theme.spaceXxl
                    Layout.preferredHeight: Theme.spaceXxl
                }
            }
        }
    }
    ReviewDetailSheet {
        id: detailSheet

        onDecide: (index, decision) => decisionDialog.ask(index, decision, review.decision(index, decision))
    }
    DecisionDialog {
        id: decisionDialog

        parent: Overlay.overlay
        onAnswered: (index, decision, note) => review.decide(index, decision, note)
    }
    ProjectPicker {
        id: picker

        onPicked: id => review.setProject(id)
    }
    RangePicker {
        id: rangePicker

        files: files
        title: "Periode pengecualian"
        onPicked: (from, to) => review.setRange(from, to)
    }
    TosSheet {
        id: tosSheet

        isAdmin: root.meta ? root.meta.isAdmin : false
        onToast: (message, bad) => root.toast(message, bad)
    }
}
