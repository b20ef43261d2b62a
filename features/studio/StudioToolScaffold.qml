import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// The dark frame of every studio tool: "Batal", the title, extra actions and "Terapkan", the
// body, an optional bottom panel and the busy overlay that blocks everything while it shows.
Rectangle {
    id: root

    property string title
    property bool busy: false
    property string busyLabel: "Menerapkan…"
    property bool canApply: true
    default property alias body: bodyArea.data
    property alias actions: actionRow.data
    property alias panel: panelArea.data

    signal cancelRequested
    signal applyRequested

    readonly property color accent: Theme.studioAccent
    readonly property color ink: Theme.studioInk
    readonly property color inkSoft: Theme.studioInkSoft
    readonly property color surface: Theme.studioSurface

    color: Theme.studioPage
    focus: true
    Keys.onEscapePressed: event => {
        event.accepted = true;
        if (!root.busy)
            root.cancelRequested();
    }

    // While busy the window's ways back (Alt+Left, the mouse's back button) are refused as
    // "Batal" is: the page and the work it waits for stay. Otherwise they take the page off.
    BackLayer {
        active: root.visible && root.busy
    }
    Rectangle {
        id: bar

        width: parent.width
        height: 56
        color: Theme.studioPage

        RowLayout {
            anchors.fill: parent
            anchors.rightMargin: 8
            spacing: 4

            IconToolButton {
                objectName: "studioToolCancel"
                enabled: !root.busy
                glyph: "close"
                tooltip: "Batal"
                tone: root.ink
                onClicked: root.cancelRequested()
            }
            Label {
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                color: root.ink
                font: Theme.studioTitle
                elide: Text.ElideRight
            }
            Row {
                id: actionRow

                spacing: 4
                enabled: !root.busy
            }
            Button {
                objectName: "studioToolApply"
                text: "Terapkan"
                implicitHeight: 40
                // The style's insets would draw the pill shorter than its 40 pixels.
                topInset: 0
                bottomInset: 0
                enabled: !root.busy && root.canApply
                Accessible.name: "Terapkan"
                onClicked: root.applyRequested()
                contentItem: Label {
                    text: "Terapkan"
                    color: Theme.studioWhite
                    font.weight: Font.DemiBold
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    opacity: parent.enabled ? 1 : 0.5
                }
                background: Rectangle {
                    radius: 20
                    color: root.accent
                    opacity: parent.enabled ? 1 : 0.4
                }
            }
        }
    }
    Item {
        id: bodyArea

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: panelArea.top
        clip: true
    }
    Column {
        id: panelArea

        anchors.bottom: parent.bottom
        width: parent.width
    }
    Rectangle {
        anchors.fill: parent
        visible: root.busy
        color: Theme.studioBusyScrim
        Accessible.role: Accessible.AlertMessage
        Accessible.name: root.busyLabel

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
        }
        Column {
            anchors.centerIn: parent
            spacing: 12

            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                running: root.busy
                palette.dark: Theme.studioWhite
            }
            Label {
                text: root.busyLabel
                textFormat: Text.PlainText
                color: Theme.studioWhite
                font.weight: Font.DemiBold
            }
        }
    }
}
