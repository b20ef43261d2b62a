pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// The entrance to the Center: a greeting with the user's roles, quick actions, what needs the
// user's attention and every Center function the user may use.
Rectangle {
    id: root

    required property var route

    color: VeltoColors.paper
    onVisibleChanged: {
        if (root.visible)
            hub.returned();
    }

    CenterHubState {
        id: hub

        objectName: "hubState"
        onPageRequested: screen => pages.push(CenterUi.viewFor(screen), {
                "route": {
                    "screen": screen
                }
            })
    }
    // A page pushed from here brings its own bar with its back arrow: the hub's steps aside.
    BigAppBar {
        id: bar

        objectName: "hubBar"
        width: parent.width
        visible: pages.depth <= 1
        title: "Velto Center"

        KitToolButton {
            objectName: "hubBell"
            visible: hub.phase === CenterHubState.Ready
            ToolTip.text: "Notifikasi"
            ToolTip.visible: hovered
            Accessible.name: "Notifikasi"
            onClicked: hub.open("quick:notifications")

            contentItem: Row {
                spacing: Theme.spaceXs

                KitIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: "notifications"
                }
                CountBadge {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: hub.unreadCount > 0
                    count: hub.unreadCount
                }
            }
        }
        KitToolButton {
            objectName: "hubWeb"
            contentItem: KitIcon {
                glyph: Theme.iconOpenExternal
            }
            ToolTip.text: "Buka versi web"
            ToolTip.visible: hovered
            Accessible.name: "Buka versi web"
            onClicked: CenterUi.openWeb()
        }
    }
    StackView {
        id: pages

        anchors.top: bar.visible ? bar.bottom : parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        initialItem: flick
        // Back from a page of its own stack, as from one the router showed.
        onDepthChanged: {
            if (pages.depth === 1)
                hub.returned();
        }
    }
    Flickable {
        id: flick

        contentHeight: body.implicitHeight + 2 * Theme.spaceXl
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
            spacing: 0

            // First load: a placeholder block and rows.
            Skeleton {
                visible: hub.phase === CenterHubState.Loading
                Layout.fillWidth: true
                Layout.preferredHeight: Theme.sizeHero
            }
            SkeletonList {
                visible: hub.phase === CenterHubState.Loading
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceM
                rowCount: 4
            }
            HeroCard {
                visible: hub.phase !== CenterHubState.Loading
                Layout.fillWidth: true

                Column {
                    width: parent.width
                    spacing: Theme.spaceXsS

                    Label {
                        text: "VELTO CENTER"
                        textFormat: Text.PlainText
                        font: Theme.groupLabel
                        color: Theme.textOnDarkMuted
                        opacity: 0.8
                    }
                    Label {
                        objectName: "hubHeadline"
                        width: parent.width
                        text: hub.headline
                        textFormat: Text.PlainText
                        font: Theme.headlineSmall
                        color: Theme.textOnDark
                        wrapMode: Text.Wrap
                    }
                    Label {
                        objectName: "hubRoles"
                        width: parent.width
                        text: hub.roleLine
                        textFormat: Text.PlainText
                        font: Theme.bodySmall
                        color: Theme.textOnDark
                        opacity: 0.9
                        wrapMode: Text.Wrap
                    }
                }
            }
            // Failure: the panel and the payslips that stay available.
            CenterErrorView {
                visible: hub.phase === CenterHubState.Failed
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceL
                failure: hub.failure
                canRetry: true
                onRetry: hub.reload()
            }
            SoftCard {
                visible: hub.phase === CenterHubState.Failed
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceM

                MenuRow {
                    objectName: "hubPayslips"
                    width: parent.width
                    glyph: CenterUi.glyph("receipt_long")
                    tone: VeltoColors.accentCenter
                    title: "Slip gaji saya"
                    subtitle: "Tetap tersedia"
                    tappable: true
                    last: true
                    onActivated: hub.open("quick:payslips")
                }
            }
            // The hub.
            RowLayout {
                objectName: "quickActions"
                visible: hub.phase === CenterHubState.Ready
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceL
                spacing: Theme.spaceSM

                Repeater {
                    model: hub.quickActions

                    QuickAction {
                        required property var modelData

                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        glyph: CenterUi.glyph(modelData.icon)
                        label: modelData.label
                        tone: modelData.accent ? CenterUi.tone("accent") : VeltoColors.text
                        count: modelData.count
                        onClicked: hub.open(modelData.key)
                    }
                }
            }
            SectionHeader {
                visible: hub.phase === CenterHubState.Ready && hub.actionCards.length > 0
                Layout.fillWidth: true
                title: "Perlu tindakan"
                padTop: Theme.spaceXxl
                padBottom: Theme.spaceSM
            }
            Repeater {
                model: hub.phase === CenterHubState.Ready ? hub.actionCards : []

                RowCard {
                    required property var modelData

                    Layout.fillWidth: true
                    Layout.bottomMargin: Theme.spaceSM
                    icon: modelData.icon
                    color: modelData.accent ? CenterUi.tone("accent") : VeltoColors.warn
                    title: modelData.title
                    subtitle: modelData.subtitle
                    chevron: true
                    tappable: true
                    onTapped: hub.open(modelData.key)
                }
            }
            Repeater {
                model: hub.phase === CenterHubState.Ready ? hub.sections : []

                ColumnLayout {
                    id: section

                    required property var modelData

                    Layout.fillWidth: true
                    spacing: 0

                    SectionHeader {
                        objectName: "section_" + section.modelData.title
                        Layout.fillWidth: true
                        title: section.modelData.title
                        padTop: Theme.spaceXxl
                        padBottom: section.modelData.subtitle.length > 0 ? 2 : 10
                    }
                    Label {
                        visible: section.modelData.subtitle.length > 0
                        Layout.fillWidth: true
                        Layout.bottomMargin: Theme.spaceSM
                        text: section.modelData.subtitle
                        textFormat: Text.PlainText
                        font: Theme.captionRegular
                        color: VeltoColors.muted
                        elide: Text.ElideRight
                    }
                    SoftCard {
                        Layout.fillWidth: true

                        Column {
                            id: rows

                            width: parent.width

                            Repeater {
                                model: section.modelData.entries

                                Item {
                                    id: entryRow

                                    required property var modelData
                                    required property int index

                                    width: rows.width
                                    height: menuRow.implicitHeight

                                    MenuRow {
                                        id: menuRow

                                        objectName: "entry_" + entryRow.modelData.title
                                        width: parent.width
                                        glyph: CenterUi.glyph(entryRow.modelData.icon)
                                        tone: CenterUi.tone(entryRow.modelData.tint)
                                        title: entryRow.modelData.title
                                        subtitle: entryRow.modelData.subtitle
                                        tappable: true
                                        last: entryRow.index === section.modelData.entries.length - 1
                                        onActivated: hub.open(entryRow.modelData.key)
                                    }
                                    Badge2 {
                                        visible: entryRow.modelData.badge > 0
                                        anchors.right: parent.right
                                        anchors.rightMargin: Theme.sizeTap - Theme.spaceXs
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: String(entryRow.modelData.badge)
                                        tone: CenterUi.tone("accent")
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
