import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Office.Hr
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// HR's overview of leave: the month's figures, warnings, requests by kind, who is away, the
// oldest waiting requests, low balances and the HR management screens.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Dashboard HR"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

        Rectangle {
            color: VeltoColors.paper

            HrDashboardState {
                id: dashboard

                objectName: "dashboardState"
            }
            BigAppBar {
                id: bar

                objectName: "dashboardBar"
                width: parent.width
                title: "Dashboard HR"
                canGoBack: true
                onBack: CenterUi.back()
            }
            Flickable {
                id: flick

                anchors.top: bar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                contentHeight: body.implicitHeight + 4 * Theme.spaceXxl
                boundsBehavior: Flickable.DragOverBounds
                clip: true
                PullToRefresh {
                    parent: flick.parent
                    target: flick
                    onTriggered: dashboard.reload()
                }

                ColumnLayout {
                    id: body

                    x: Theme.spaceL
                    y: Theme.spaceS
                    width: flick.width - 2 * Theme.spaceL
                    spacing: Theme.spaceSM

                    SkeletonList {
                        visible: dashboard.phase === "loading"
                        Layout.fillWidth: true
                        rowCount: 5
                    }
                    CenterErrorView {
                        visible: dashboard.phase === "failed"
                        Layout.fillWidth: true
                        failure: dashboard.failure
                        canRetry: true
                        onRetry: dashboard.reload()
                    }
                    Flow {
                        id: tiles

                        visible: dashboard.phase === "shown"
                        Layout.fillWidth: true
                        spacing: Theme.spaceM

                        Repeater {
                            model: dashboard.tiles

                            delegate: StatTile {
                                id: tile

                                required property var modelData
                                required property int index

                                objectName: "hrTile_" + index
                                width: (tiles.width - tiles.spacing) / 2
                                value: modelData.value
                                label: modelData.label
                                glyph: CenterUi.glyph(modelData.icon)
                                iconTone: CenterUi.tone(modelData.tone)
                                Accessible.role: modelData.target.length > 0 ? Accessible.Button : Accessible.StaticText
                                Accessible.name: modelData.label + ": " + modelData.value
                                // The card's own tap also takes the keyboard's focus, Space and
                                // Return, and shows the hover.
                                tappable: modelData.target.length > 0
                                onTapped: dashboard.go(tile.modelData.target)
                            }
                        }
                    }
                    Repeater {
                        model: dashboard.phase === "shown" ? dashboard.alerts : []

                        delegate: AbstractButton {
                            id: alert

                            required property var modelData
                            required property int index

                            objectName: "hrAlert_" + index
                            Layout.fillWidth: true
                            enabled: modelData.target.length > 0
                            padding: Theme.spaceM
                            Accessible.role: Accessible.Button
                            Accessible.name: modelData.title
                            onClicked: dashboard.go(modelData.target)
                            Keys.onReturnPressed: event => UiKit.pressFromKeys(alert, event)
                            Keys.onEnterPressed: event => UiKit.pressFromKeys(alert, event)

                            background: Rectangle {
                                radius: Theme.radiusCard
                                color: VeltoColors.warnSoft
                            }
                            contentItem: RowLayout {
                                spacing: Theme.spaceM

                                KitIcon {
                                    glyph: "warning_amber"
                                    tone: VeltoColors.warn
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: Theme.spaceXxs

                                    Label {
                                        Layout.fillWidth: true
                                        text: alert.modelData.title
                                        textFormat: Text.PlainText
                                        font: Theme.listTitle
                                        color: VeltoColors.text
                                        wrapMode: Text.Wrap
                                    }
                                    Label {
                                        Layout.fillWidth: true
                                        text: alert.modelData.subtitle
                                        textFormat: Text.PlainText
                                        font: Theme.bodySmall
                                        color: VeltoColors.text
                                        opacity: 0.8
                                        wrapMode: Text.Wrap
                                    }
                                }
                                KitIcon {
                                    visible: alert.modelData.target.length > 0
                                    glyph: "chevron_right"
                                    tone: VeltoColors.muted
                                }
                            }
                        }
                    }
                    SectionHeader {
                        visible: dashboard.phase === "shown" && dashboard.byKind.length > 0
                        Layout.fillWidth: true
                        title: "Pengajuan bulan ini"
                    }
                    SoftCard {
                        visible: dashboard.phase === "shown" && dashboard.byKind.length > 0
                        Layout.fillWidth: true
                        innerPadding: Theme.spaceML

                        HBarList {
                            width: parent.width
                            items: dashboard.byKind
                            color: VeltoColors.accentCenter
                        }
                    }
                    SectionHeader {
                        objectName: "hrTodayHeader"
                        visible: dashboard.phase === "shown"
                        Layout.fillWidth: true
                        title: dashboard.todayTitle
                        actionLabel: "Kalender"
                        onAction: dashboard.go("/office/requests?tab=calendar")
                    }
                    EmptyNote {
                        visible: dashboard.phase === "shown" && dashboard.today.length === 0
                        Layout.fillWidth: true
                        glyph: "groups"
                        title: "Semua di kantor"
                        message: "Tidak ada cuti/izin/sakit/WFH/dinas hari ini."
                    }
                    Repeater {
                        model: dashboard.phase === "shown" ? dashboard.today : []

                        delegate: RowCard {
                            required property var modelData

                            Layout.fillWidth: true
                            icon: modelData.icon
                            color: CenterUi.tone(modelData.tone)
                            title: modelData.title
                            subtitle: modelData.subtitle
                            meta: modelData.meta
                            tappable: true
                            onTapped: dashboard.openRequest(modelData.id)
                        }
                    }
                    SectionHeader {
                        visible: dashboard.phase === "shown" && dashboard.upcoming.length > 0
                        Layout.fillWidth: true
                        title: "14 hari ke depan"
                    }
                    Repeater {
                        model: dashboard.phase === "shown" ? dashboard.upcoming : []

                        delegate: RowCard {
                            required property var modelData

                            Layout.fillWidth: true
                            icon: modelData.icon
                            color: CenterUi.tone(modelData.tone)
                            title: modelData.title
                            subtitle: modelData.subtitle
                            meta: modelData.meta
                            tappable: true
                            onTapped: dashboard.openRequest(modelData.id)
                        }
                    }
                    SectionHeader {
                        visible: dashboard.phase === "shown"
                        Layout.fillWidth: true
                        title: "Antrean terlama"
                        actionLabel: "Semua"
                        onAction: dashboard.go("/office/hr/requests?status=pending")
                    }
                    EmptyNote {
                        visible: dashboard.phase === "shown" && dashboard.pending.length === 0
                        Layout.fillWidth: true
                        glyph: "check_circle"
                        title: "Tidak ada antrean"
                        message: "Semua pengajuan sudah diproses."
                    }
                    Repeater {
                        model: dashboard.phase === "shown" ? dashboard.pending : []

                        delegate: RowCard {
                            required property var modelData

                            Layout.fillWidth: true
                            icon: modelData.icon
                            color: CenterUi.tone(modelData.tone)
                            title: modelData.title
                            subtitle: modelData.subtitle
                            meta: modelData.meta
                            badge: modelData.statusLabel
                            badgeColor: CenterUi.tone(modelData.statusTone)
                            tappable: true
                            onTapped: dashboard.openRequest(modelData.id)
                        }
                    }
                    SectionHeader {
                        visible: dashboard.phase === "shown" && dashboard.lowBalance.length > 0
                        Layout.fillWidth: true
                        title: "Saldo cuti menipis"
                    }
                    Repeater {
                        model: dashboard.phase === "shown" ? dashboard.lowBalance : []

                        delegate: RowCard {
                            required property var modelData

                            Layout.fillWidth: true
                            icon: "battery_alert"
                            color: VeltoColors.warn
                            title: modelData.title
                            subtitle: modelData.subtitle
                            trailing: modelData.trailing
                        }
                    }
                    SectionHeader {
                        visible: dashboard.phase === "shown"
                        Layout.fillWidth: true
                        title: "Kelola"
                    }
                    SoftCard {
                        visible: dashboard.phase === "shown"
                        Layout.fillWidth: true

                        Column {
                            width: parent.width

                            Repeater {
                                model: dashboard.manage

                                delegate: MenuRow {
                                    required property var modelData
                                    required property int index

                                    objectName: "hrManage_" + index
                                    width: parent.width
                                    glyph: CenterUi.glyph(modelData.icon)
                                    title: modelData.title
                                    subtitle: modelData.subtitle
                                    tappable: true
                                    last: index === dashboard.manage.length - 1
                                    onActivated: dashboard.go(modelData.target)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
