import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Superadmin

// qmllint disable

// "Panel Superadmin": the five tabs of the console. Only the tab in view lives: a tab shown
// again starts afresh and loads its data again.
Rectangle {
    id: root

    property int initialTab: 0
    readonly property var tabs: ["Fitur", "Peran & akses", "Persetujuan", "Audit", "WhatsApp"]

    // Back from a page the tab opened.
    function shownAgain() {
        (tabBody.item as RolesTab)?.shownAgain();
    }

    objectName: "superadminScreen"
    color: VeltoColors.paper

    UserPicker {
        id: previewPicker

        parent: Overlay.overlay
        title: "Pratinjau sebagai…"
        onFinished: user => {
            if (user && user.sub !== undefined)
                VeltoOneAppState.router.push(SuperadminUi.previewLocation(String(user.sub)));
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Panel Superadmin"
        canGoBack: true
        onBack: {
            if (!VeltoOneAppState.back())
                VeltoOneAppState.router.go("/");
        }

        IconToolButton {
            objectName: "previewAsUser"
            glyph: "visibility"
            tooltip: "Pratinjau sebagai pengguna"
            onClicked: previewPicker.open()
        }
    }
    KitTabBar {
        id: tabBar

        objectName: "superadminTabs"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        currentIndex: Math.max(0, Math.min(4, root.initialTab))
        // The style's bar keeps its chosen tab 48 px in from either edge, which at narrow widths
        // scrolls the first tab partly out of sight: this one starts at its first tab and only
        // scrolls as far as it takes to show the chosen one.
        contentItem: ListView {
            model: tabBar.contentModel
            currentIndex: tabBar.currentIndex
            spacing: tabBar.spacing
            orientation: ListView.Horizontal
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.AutoFlickIfNeeded
            highlightRangeMode: ListView.NoHighlightRange
            highlightMoveDuration: 0
            clip: true
            onCurrentIndexChanged: positionViewAtIndex(currentIndex, ListView.Contain)
            onWidthChanged: positionViewAtIndex(currentIndex, ListView.Contain)
        }
        background: Rectangle {
            color: VeltoColors.paper

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: Theme.sizeHairline
                color: VeltoColors.line
            }
        }

        Repeater {
            model: root.tabs

            delegate: TabButton {
                id: tabButton

                required property string modelData
                required property int index

                objectName: "superadminTab" + tabButton.index
                width: implicitWidth
                height: 44
                text: tabButton.modelData
                Accessible.name: tabButton.modelData
                contentItem: Label {
                    text: tabButton.modelData
                    textFormat: Text.PlainText
                    font: Theme.titleMediumBold
                    color: tabButton.checked ? VeltoColors.text : VeltoColors.muted
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Item {
                    Rectangle {
                        visible: tabButton.checked
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 3
                        radius: 1.5
                        color: VeltoColors.tabDark
                    }
                }
            }
        }
    }
    Loader {
        id: tabBody

        objectName: "superadminTabBody"
        anchors.top: tabBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        sourceComponent: [flags, roles, approvals, audit, whatsapp][tabBar.currentIndex]
    }
    Component {
        id: flags

        FlagsTab {
        }
    }
    Component {
        id: roles

        RolesTab {
        }
    }
    Component {
        id: approvals

        ApprovalsTab {
        }
    }
    Component {
        id: audit

        FlagAuditTab {
        }
    }
    Component {
        id: whatsapp

        WhatsAppAdminTab {
        }
    }
}
