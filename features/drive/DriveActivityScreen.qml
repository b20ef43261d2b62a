import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The storage's activity log under day headers: who did what to which file, folder, link, user,
// setting or key.
Rectangle {
    id: root

    signal closed

    objectName: "driveActivityScreen"
    color: VeltoColors.paper
    Component.onCompleted: activity.load()
    Keys.onEscapePressed: root.closed()

    DriveActivityScreenState {
        id: activity
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Riwayat aktivitas"
        subtitle: "Jejak file, folder, tautan & integrasi"
        canGoBack: true
        onBack: root.closed()
    }
    DataBody {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        loading: !activity.loaded && activity.error === ""
        error: !activity.loaded && activity.error !== "" ? activity.error : null
        empty: activity.rows.length === 0
        onRefresh: activity.load()

        loadingPlaceholder: SkeletonList {
            rowCount: 6
        }
        emptyPanel: EmptyState {
            glyph: "history"
            title: "Belum ada aktivitas"
            message: "Aktivitas file, folder, dan tautan akan tercatat di sini."
        }
        content: ListView {
            id: list

            objectName: "driveActivityList"
            clip: true
            model: activity.rows
            boundsBehavior: Flickable.DragOverBounds
            ScrollBar.vertical: ScrollBar {}
            PullToRefresh {
                target: list
                onTriggered: activity.load()
            }

            delegate: Item {
                id: entry

                required property var modelData
                readonly property bool header: entry.modelData.header !== undefined

                width: ListView.view.width
                height: entry.header ? headerLabel.implicitHeight + Theme.spaceL : line.implicitHeight + Theme.spaceM

                Label {
                    id: headerLabel

                    visible: entry.header
                    x: Theme.spaceL
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: Theme.spaceXs
                    text: entry.modelData.header ?? ""
                    textFormat: Text.PlainText
                    font: Theme.labelSmall
                    color: VeltoColors.muted
                    Accessible.role: Accessible.Heading
                }
                RowLayout {
                    id: line

                    visible: !entry.header
                    x: Theme.spaceL
                    width: parent.width - 2 * Theme.spaceL
                    y: Theme.spaceXs
                    spacing: Theme.spaceM

                    Rectangle {
                        Layout.preferredWidth: 38
                        Layout.preferredHeight: 38
                        Layout.alignment: Qt.AlignTop
                        radius: 12
                        color: Qt.alpha(VeltoColors[entry.modelData.tone ?? "muted"], VeltoColors.isDark ? 0.176 : 0.11)

                        KitIcon {
                            anchors.centerIn: parent
                            glyph: entry.modelData.glyph ?? "history"
                            size: 19
                            tone: VeltoColors[entry.modelData.tone ?? "muted"]
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceXxs

                        Label {
                            Layout.fillWidth: true
                            // Every part from the service comes escaped.
                            text: "<b>" + (entry.modelData.actor ?? "") + "</b> " + (entry.modelData.action ?? "") + ((entry.modelData.object ?? "") !== "" ? " <font color=\"" + VeltoColors.ink3 + "\"><b>" + entry.modelData.object + "</b></font>" : "")
                            textFormat: Text.StyledText
                            wrapMode: Text.Wrap
                            lineHeight: 1.35
                            font: Theme.bodyMedium
                            color: VeltoColors.text
                        }
                        Label {
                            text: entry.modelData.time ?? ""
                            textFormat: Text.PlainText
                            font: Theme.bodySmall
                            color: VeltoColors.muted
                        }
                    }
                }
            }
        }
    }
}
