import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Meet
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// The body of the meetings home: skeleton, error panel, or the instant card and both lists.
Flickable {
    id: root

    required property MeetScreenState screenState

    signal create
    signal openTile(var tile)
    signal inviteTile(var tile)
    signal resultsTile(var tile)
    signal menuTile(var tile)

    objectName: "meetList"
    contentHeight: column.implicitHeight + 96
    clip: true
    flickableDirection: Flickable.VerticalFlick
    // The first load's placeholder stays still; a list or an error can be pulled.
    interactive: root.screenState.phase !== "skeleton"
    boundsBehavior: Flickable.DragOverBounds
    onDragEnded: {
        if (root.contentY < -64)
            root.screenState.load();
    }

    // A pull or a retry over a list already on screen: the spinner stays until the answer is in.
    BusyIndicator {
        id: refreshing

        objectName: "meetRefreshing"
        anchors.horizontalCenter: parent.horizontalCenter
        y: Theme.spaceS
        width: Theme.sizeSpinner
        height: width
        visible: root.screenState.refreshing && root.screenState.phase !== "skeleton"
        running: visible
    }

    ColumnLayout {
        id: column

        width: Math.min(root.width - 2 * Theme.spaceL, Theme.sizeColumnWidth)
        x: (root.width - width) / 2
        spacing: Theme.spaceM

        Item {
            Layout.preferredHeight: refreshing.visible ? refreshing.height + 2 * Theme.spaceS : Theme.spaceS
        }
        OfflineBanner {
            objectName: "offlineBanner"
            Layout.fillWidth: true
            data: root.screenState.offlineMarks
        }
        Skeleton {
            Layout.fillWidth: true
            implicitHeight: 80
            cornerRadius: Theme.radiusCard
            visible: root.screenState.phase === "skeleton"
        }
        Skeleton {
            Layout.preferredWidth: 120
            visible: root.screenState.phase === "skeleton"
        }
        SoftCard {
            id: instantCard

            objectName: "instantCard"
            Layout.fillWidth: true
            visible: root.screenState.phase !== "skeleton"
            innerPadding: Theme.spaceL
            tappable: true
            accessibleLabel: "Meeting sekarang. Tanpa pengaturan, langsung masuk lalu undang peserta"
            onTapped: VeltoOneAppState.router.push("/meet/now")

            background: Item {
                Rectangle {
                    anchors.fill: parent
                    anchors.topMargin: 3
                    anchors.bottomMargin: -3
                    radius: 16
                    color: Theme.shadowSoft
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 16
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop {
                            position: 0
                            color: VeltoColors.heroStart
                        }
                        GradientStop {
                            position: 1
                            color: VeltoColors.heroEnd
                        }
                    }
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 16
                    color: VeltoTheme.lightInk
                    opacity: instantCard.hovered ? 0.06 : 0
                }
            }

            RowLayout {
                width: parent.width
                spacing: Theme.spaceM

                Rectangle {
                    implicitWidth: 48
                    implicitHeight: 48
                    radius: Theme.radiusControl
                    color: Theme.accent

                    KitIcon {
                        anchors.centerIn: parent
                        glyph: "video_call"
                        tone: Theme.textOnDark
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceXxs

                    Label {
                        text: "Meeting sekarang"
                        textFormat: Text.PlainText
                        font: Theme.titleMedium
                        color: VeltoTheme.lightInk
                    }
                    Label {
                        Layout.fillWidth: true
                        text: "Tanpa pengaturan — langsung masuk, lalu undang peserta"
                        textFormat: Text.PlainText
                        font: Theme.bodySmall
                        color: VeltoTheme.lightInk
                        opacity: 0.8
                        wrapMode: Text.Wrap
                    }
                }
                KitIcon {
                    glyph: "arrow_forward"
                    tone: VeltoTheme.lightInk
                }
            }
        }
        SkeletonList {
            Layout.fillWidth: true
            visible: root.screenState.phase === "skeleton"
            rowCount: 3
        }
        ErrorState {
            objectName: "listError"
            Layout.fillWidth: true
            Layout.topMargin: Theme.spaceXl
            visible: root.screenState.phase === "error"
            error: root.screenState.error
            compact: true
            canRetry: true
            onRetry: root.screenState.load()
        }
        SectionTitle {
            visible: root.screenState.phase === "data"
            title: "Mendatang"
        }
        EmptyNote {
            objectName: "upcomingEmpty"
            Layout.fillWidth: true
            visible: root.screenState.phase === "data" && root.screenState.upcoming.length === 0
            glyph: "videocam"
            title: "Tidak ada meeting terjadwal"
            message: "Meeting yang Anda host atau moderasi akan tampil di sini."
            actionControl: Component {
                KitButton {
                    text: "Buat meeting"
                    glyph: Theme.iconAdd
                    onClicked: root.create()
                }
            }
        }
        Repeater {
            model: root.screenState.phase === "data" ? root.screenState.upcoming : []

            delegate: MeetTile {
                required property var modelData
                required property int index

                objectName: "upcoming_" + index
                Layout.fillWidth: true
                tile: modelData
                onOpenMeeting: root.openTile(modelData)
                onInvite: root.inviteTile(modelData)
                onResults: root.resultsTile(modelData)
                onMenu: root.menuTile(modelData)
            }
        }
        SectionTitle {
            visible: root.screenState.phase === "data" && root.screenState.past.length > 0
            title: "Sebelumnya"
        }
        Repeater {
            model: root.screenState.phase === "data" ? root.screenState.past : []

            delegate: MeetTile {
                required property var modelData
                required property int index

                objectName: "past_" + index
                Layout.fillWidth: true
                tile: modelData
                onOpenMeeting: root.openTile(modelData)
                onInvite: root.inviteTile(modelData)
                onResults: root.resultsTile(modelData)
                onMenu: root.menuTile(modelData)
            }
        }
    }
}
