import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Office.Hub
import Velto.Office.Requests
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// The start page of the office module: today, the week's hours and the leave balance at a
// glance, shortcuts into every office screen, today's tasks and what waits for the user.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Kerja & Kantor"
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

            color: VeltoColors.paper
            // Coming back from a page the hub opened reloads every source.
            onVisibleChanged: {
                if (pageRoot.visible)
                    hub.returned();
            }

            OfficeHubState {
                id: hub

                objectName: "hubState"
            }
            BigAppBar {
                id: bar

                objectName: "officeHubBar"
                width: parent.width
                title: "Kerja & Kantor"
                canGoBack: true
                onBack: CenterUi.back()
            }
            Flickable {
                id: flick

                objectName: "officeHubList"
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
                    onTriggered: hub.reload()
                }

                ColumnLayout {
                    id: body

                    x: Theme.spaceL
                    y: Theme.spaceS
                    width: flick.width - 2 * Theme.spaceL
                    spacing: Theme.spaceSM

                    HeroCard {
                        objectName: "officeHero"
                        Layout.fillWidth: true

                        ColumnLayout {
                            width: parent.width
                            spacing: Theme.spaceS

                            Label {
                                text: "HARI INI"
                                textFormat: Text.PlainText
                                font: Theme.eyebrow
                                color: VeltoColors.kraft
                            }
                            Label {
                                objectName: "officeToday"
                                Layout.fillWidth: true
                                text: hub.todayTitle
                                textFormat: Text.PlainText
                                font: Theme.titleMediumBold
                                color: Theme.lightInk
                                wrapMode: Text.Wrap
                                Accessible.role: Accessible.Heading
                                Accessible.name: hub.todayTitle
                            }
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: Theme.spaceS

                                Repeater {
                                    model: hub.heroStats

                                    delegate: AbstractButton {
                                        id: stat

                                        required property var modelData
                                        required property int index

                                        objectName: "heroStat_" + index
                                        Layout.fillWidth: true
                                        Layout.preferredWidth: 1
                                        Layout.minimumHeight: Theme.sizeTap
                                        padding: Theme.spaceS
                                        Accessible.role: Accessible.Button
                                        Accessible.name: stat.modelData.label + ": " + stat.modelData.value
                                        // Return and Enter press it, as every button of the kit.
                                        Keys.onReturnPressed: event => UiKit.pressFromKeys(stat, event)
                                        Keys.onEnterPressed: event => UiKit.pressFromKeys(stat, event)
                                        onClicked: hub.go(stat.modelData.target)

                                        background: Rectangle {
                                            radius: Theme.radiusNote
                                            color: stat.pressed ? Theme.darkFillPressed : stat.hovered || stat.visualFocus ? Theme.darkFillStrong : Theme.transparent
                                            border.width: stat.visualFocus ? Theme.sizeFocusRing : 0
                                            border.color: Theme.lightInk
                                        }
                                        contentItem: Column {
                                            spacing: Theme.spaceXxs

                                            Label {
                                                objectName: "heroValue"
                                                width: parent.width
                                                text: stat.modelData.value
                                                textFormat: Text.PlainText
                                                // 20 points, extra-bold.
                                                font: Theme.splashTitle
                                                fontSizeMode: Text.HorizontalFit
                                                minimumPixelSize: 12
                                                color: Theme.lightInk
                                                maximumLineCount: 1
                                            }
                                            Label {
                                                width: parent.width
                                                text: stat.modelData.label
                                                textFormat: Text.PlainText
                                                font: Theme.captionRegular
                                                color: Theme.lightInk
                                                opacity: 0.75
                                                elide: Text.ElideRight
                                            }
                                        }
                                    }
                                }
                            }
                            AbstractButton {
                                id: timerStrip

                                objectName: "officeTimer"
                                visible: hub.timerText.length > 0
                                Layout.fillWidth: true
                                Layout.minimumHeight: 48
                                padding: Theme.spaceS
                                Accessible.role: Accessible.Button
                                Accessible.name: hub.timerText
                                Keys.onReturnPressed: event => UiKit.pressFromKeys(timerStrip, event)
                                Keys.onEnterPressed: event => UiKit.pressFromKeys(timerStrip, event)
                                onClicked: hub.go("/office/timesheet")

                                background: Rectangle {
                                    radius: 12
                                    color: timerStrip.pressed ? Theme.darkFillPressed : timerStrip.hovered || timerStrip.visualFocus ? Theme.fade(Theme.lightInk, 0.16) : Theme.darkFillStrong
                                    border.width: timerStrip.visualFocus ? Theme.sizeFocusRing : 0
                                    border.color: Theme.lightInk
                                }
                                contentItem: RowLayout {
                                    spacing: Theme.spaceS

                                    KitIcon {
                                        glyph: "timer"
                                        tone: Theme.lightInk
                                    }
                                    Label {
                                        Layout.fillWidth: true
                                        text: hub.timerText
                                        textFormat: Text.PlainText
                                        color: Theme.lightInk
                                        wrapMode: Text.Wrap
                                        maximumLineCount: 2
                                        elide: Text.ElideRight
                                    }
                                    KitIcon {
                                        glyph: "chevron_right"
                                        tone: Theme.lightInk
                                    }
                                }
                            }
                        }
                    }
                    Flow {
                        id: shortcuts

                        objectName: "officeShortcuts"
                        Layout.fillWidth: true
                        spacing: 0

                        Repeater {
                            model: hub.actions

                            delegate: QuickAction {
                                required property var modelData

                                objectName: "action_" + modelData.label
                                width: Math.floor(shortcuts.width / 4)
                                bottomPadding: 6
                                glyph: modelData.icon
                                label: modelData.label
                                tone: CenterUi.tone(modelData.tone)
                                count: modelData.badge
                                onClicked: {
                                    if (modelData.target === "new-request")
                                        kindSheet.open();
                                    else
                                        hub.go(modelData.target);
                                }
                            }
                        }
                    }
                    SectionHeader {
                        Layout.fillWidth: true
                        title: "Tugas hari ini"
                        actionLabel: "Lihat semua"
                        onAction: hub.go("/office/tasks")
                    }
                    SkeletonList {
                        visible: !hub.loaded
                        Layout.fillWidth: true
                        rowCount: 2
                    }
                    ErrorNote {
                        objectName: "officeTasksError"
                        visible: hub.tasksFailed
                        Layout.fillWidth: true
                        error: hub.failure
                        canRetry: true
                        onRetry: hub.reload()
                    }
                    EmptyNote {
                        objectName: "officeTasksEmpty"
                        visible: hub.loaded && !hub.tasksFailed && hub.tasks.length === 0
                        Layout.fillWidth: true
                        glyph: "wb_sunny"
                        title: "Tidak ada tugas mendesak"
                        message: "Tugas hari ini dan yang terlambat muncul di sini."
                    }
                    Repeater {
                        model: hub.loaded && !hub.tasksFailed ? hub.tasks : []

                        delegate: RowCard {
                            required property var modelData
                            required property int index

                            objectName: "officeTask_" + index
                            Layout.fillWidth: true
                            icon: modelData.icon
                            color: CenterUi.tone(modelData.tone)
                            title: modelData.title
                            subtitle: modelData.subtitle
                            badge: modelData.overdue ? "Terlambat" : ""
                            badgeColor: VeltoColors.bad
                            tappable: true
                            onTapped: hub.go(modelData.target)
                        }
                    }
                    SectionHeader {
                        visible: hub.waiting.length > 0
                        Layout.fillWidth: true
                        title: "Menunggu Anda"
                    }
                    Repeater {
                        model: hub.waiting

                        delegate: RowCard {
                            required property var modelData
                            required property int index

                            objectName: "officeWaiting_" + index
                            Layout.fillWidth: true
                            icon: modelData.icon
                            color: CenterUi.tone(modelData.tone)
                            title: modelData.title
                            subtitle: modelData.subtitle
                            chevron: true
                            tappable: true
                            onTapped: hub.go(modelData.target)
                        }
                    }
                }
            }
            KindChooserSheet {
                id: kindSheet

                parent: Overlay.overlay
                kinds: hub.requestKinds
                onFinished: kind => {
                    if (kind !== undefined)
                        hub.newRequest(kind);
                }
            }
        }
    }
}
