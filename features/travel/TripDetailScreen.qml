import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Travel
import Velto.Widgets

// The Qt 6.4 linter does not resolve the feature types' static helpers and map members.
// qmllint disable

// The page is created by the loader below once the session is there; a bound component cannot
// be created by it, so its delegates reach the page's objects by id.

// One business trip ("/travel/<id>"): its header, progress, the approval actions the server
// allows, notes, the trip's sections, who travels, the request and the report. Every action's
// answer replaces what the page shows.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Perjalanan dinas"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

        Rectangle {
            id: pageRoot

            // The state by a name that the sections' own "detail" inputs do not hide.
            readonly property TripDetailScreenState state: detail

            function close() {
                if (root.StackView.view)
                    root.StackView.view.pop();
                else
                    CenterUi.back();
            }

            color: VeltoColors.paper

            TripDetailScreenState {
                id: detail

                objectName: "tripDetailState"
                tripId: root.route.args ? String(root.route.args.id ?? "") : ""
                onToast: (message, bad) => toasts.show(message, bad, "", null)
                onCloseRequested: pageRoot.close()
            }
            StackView {
                id: pages

                anchors.fill: parent
                initialItem: main
            }
            Item {
                id: main

                BigAppBar {
                    id: bar

                    width: parent.width
                    title: detail.loaded ? detail.hero.heading : "Perjalanan dinas"
                    canGoBack: true
                    onBack: pageRoot.close()

                    RoundIconButton {
                        objectName: "tripShareDestination"
                        visible: detail.loaded
                        enabled: placeSections.canShare
                        glyph: "share_location"
                        tooltip: "Bagikan tujuan"
                        fill: Theme.transparent
                        onClicked: placeSections.shareDestination()
                    }
                    RoundIconButton {
                        id: more

                        objectName: "tripMenu"
                        visible: detail.menu.length > 0
                        glyph: "more_vert"
                        tooltip: "Menu lainnya"
                        fill: Theme.transparent
                        onClicked: menu.popupUnder(more)
                    }
                }
                SkeletonList {
                    visible: !detail.loaded && Object.keys(detail.failure).length === 0
                    anchors.top: bar.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.margins: Theme.spaceL
                    rowCount: 4
                }
                CenterErrorView {
                    visible: !detail.loaded && Object.keys(detail.failure).length > 0
                    anchors.top: bar.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.margins: Theme.spaceL
                    failure: detail.failure
                    canRetry: true
                    onRetry: detail.load()
                }
                Flickable {
                    id: flick

                    visible: detail.loaded
                    anchors.top: bar.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    contentWidth: width
                    contentHeight: Math.max(height + 1, holder.implicitHeight + Theme.spaceL + Theme.spaceXxxl)
                    boundsBehavior: Flickable.DragOverBounds
                    clip: true
                    ScrollBar.vertical: ScrollBar {
                    }

                    PullToRefresh {
                        target: flick
                        onTriggered: detail.refresh()
                    }
                    ContentWidth {
                        id: holder

                        y: Theme.spaceL
                        width: flick.width
                        maximumWidth: Theme.sizeColumnWidth

                        ColumnLayout {
                            id: column

                            x: Theme.spaceL
                            width: parent.width - 2 * Theme.spaceL
                            spacing: Theme.spaceM

                            TripHero {
                                Layout.fillWidth: true
                                hero: detail.hero
                            }
                            SoftCard {
                                Layout.fillWidth: true
                                innerPadding: Theme.spaceM

                                contentItem: TripTimeline {
                                    trip: detail.trip
                                }
                            }
                            RowLayout {
                                visible: detail.caps.can_submit === true || detail.caps.can_approve === true || detail.caps.can_finance_approve === true
                                Layout.fillWidth: true
                                spacing: Theme.spaceM

                                KitButton {
                                    objectName: "tripSend"
                                    visible: detail.caps.can_submit === true
                                    enabled: !detail.busy
                                    Layout.fillWidth: true
                                    text: "Ajukan"
                                    glyph: "send"
                                    fill: CenterUi.tone("accent")
                                    ink: Theme.textOnAccent
                                    onClicked: detail.submit()
                                }
                                KitButton {
                                    objectName: "tripReject"
                                    visible: detail.caps.can_approve === true || detail.caps.can_finance_approve === true
                                    enabled: !detail.busy
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 1
                                    text: "Tolak"
                                    glyph: "close"
                                    ink: VeltoColors.bad
                                    onClicked: rejectPrompt.open()
                                }
                                KitButton {
                                    objectName: "tripApprove"
                                    visible: detail.caps.can_approve === true || detail.caps.can_finance_approve === true
                                    enabled: !detail.busy
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 2
                                    text: detail.caps.can_finance_approve === true ? "Setujui anggaran" : "Setujui"
                                    glyph: "check"
                                    fill: CenterUi.tone("accent")
                                    ink: Theme.textOnAccent
                                    onClicked: approval.ask()
                                }
                            }
                            Repeater {
                                model: detail.notes

                                delegate: Rectangle {
                                    id: note

                                    required property var modelData

                                    Layout.fillWidth: true
                                    implicitHeight: noteColumn.implicitHeight + 2 * Theme.spaceM
                                    radius: Theme.radiusNote
                                    color: VeltoColors.infoSoft

                                    ColumnLayout {
                                        id: noteColumn

                                        anchors.fill: parent
                                        anchors.margins: Theme.spaceM
                                        spacing: Theme.spaceXs

                                        Label {
                                            Layout.fillWidth: true
                                            text: note.modelData.title
                                            textFormat: Text.PlainText
                                            elide: Text.ElideRight
                                            font: Theme.caption
                                            color: VeltoColors.info
                                        }
                                        Label {
                                            Layout.fillWidth: true
                                            text: note.modelData.text
                                            textFormat: Text.PlainText
                                            wrapMode: Text.Wrap
                                            font: Theme.bodyCompact
                                            color: VeltoColors.text
                                        }
                                    }
                                }
                            }
                            // place sections
                            TripPlaceSections {
                                id: placeSections

                                Layout.fillWidth: true
                                detail: detail
                            }
                            TripPlanSections {
                                Layout.fillWidth: true
                                detail: detail
                            }
                            TripInfoSections {
                                Layout.fillWidth: true
                                detail: pageRoot.state
                                onReportRequested: pages.push(reportPage)
                            }
                        }
                    }
                }
            }
            Component {
                id: formPage

                TripFormScreen {
                    route: ({
                            "gate": "Ubah pengajuan",
                            "args": {
                                "tripId": detail.tripId
                            }
                        })
                    embedded: true
                    onAnswered: id => {
                        pages.pop();
                        if (id.length > 0)
                            detail.load();
                    }
                }
            }
            Component {
                id: reportPage

                TripReportScreen {
                    detail: pageRoot.state
                    onClosed: pages.pop()
                }
            }
            KitMenu {
                id: menu

                objectName: "tripOverflowMenu"
                entries: detail.menu
                onFinished: value => {
                    if (value === "edit")
                        pages.push(formPage);
                    else if (value === "cancel")
                        cancelPrompt.open();
                    else if (value === "delete")
                        confirmDelete.open();
                }
            }
            TripApprovalSheet {
                id: approval

                detail: pageRoot.state
            }
            PromptDialog {
                id: rejectPrompt

                parent: Overlay.overlay
                title: "Tolak pengajuan"
                label: "Alasan penolakan"
                required: true
                minLength: 3
                multiline: true
                okLabel: "Tolak"
                onAnswered: text => {
                    if (text !== undefined)
                        detail.reject(text);
                }
            }
            PromptDialog {
                id: cancelPrompt

                parent: Overlay.overlay
                title: "Batalkan perjalanan"
                label: "Alasan (opsional)"
                multiline: true
                okLabel: "Batalkan perjalanan"
                onAnswered: text => {
                    if (text !== undefined)
                        detail.cancel(text);
                }
            }
            ConfirmDialog {
                id: confirmDelete

                parent: Overlay.overlay
                title: "Hapus perjalanan?"
                message: "Draf ini akan dihapus permanen."
                confirmLabel: "Hapus"
                destructive: true
                onAnswered: confirmed => {
                    if (confirmed)
                        detail.remove();
                }
            }
            ToastHost {
                id: toasts
            }
        }
    }
}
