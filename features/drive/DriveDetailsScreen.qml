pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The details page of one stored file: header with its open and ask-AI buttons, information,
// index state and actions, the entry to its access, then its figures, versions, history and
// metadata. Closing answers whether anything about the file changed.
Rectangle {
    id: root

    property alias details: details
    readonly property var tones: ({
            "ok": UiKit.Ok,
            "warn": UiKit.Warn,
            "info": UiKit.Info,
            "bad": UiKit.Bad,
            "neutral": UiKit.Neutral
        })

    signal closed(bool changed)
    signal openFile(string id)
    signal askAi(string id)
    signal editAccess(string id, string name)

    objectName: "driveDetailsScreen"
    color: VeltoColors.paper
    Keys.onEscapePressed: root.closed(details.dirty)

    DriveDetailsScreenState {
        id: details

        objectName: "driveDetailsState"
        onToast: (message, bad) => toasts.show(message, bad, "", null)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Detail file"
        canGoBack: true
        onBack: root.closed(details.dirty)
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: page.implicitHeight + 2 * Theme.spaceL
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}

        ContentWidth {
            y: Theme.spaceL
            width: flick.width
            maximumWidth: 720

            ColumnLayout {
                id: page

                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                spacing: Theme.spaceL

                SoftCard {
                    Layout.fillWidth: true
                    innerPadding: Theme.spaceL
                    implicitHeight: head.implicitHeight + 2 * Theme.spaceL

                    ColumnLayout {
                        id: head

                        width: parent.width
                        spacing: Theme.spaceM

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spaceM

                            DriveThumb {
                                side: 64
                                source: details.header.thumb ?? ""
                                glyph: details.header.glyph ?? "description"
                                tone: details.header.tone ?? VeltoColors.kraftDark
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: Theme.spaceXs

                                Label {
                                    objectName: "detailsName"
                                    Layout.fillWidth: true
                                    text: details.header.name ?? ""
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 3
                                    elide: Text.ElideRight
                                    font: Theme.titleMedium
                                    color: VeltoColors.text
                                    Accessible.role: Accessible.Heading
                                }
                                Flow {
                                    Layout.fillWidth: true
                                    spacing: Theme.spaceXs

                                    Pill {
                                        text: details.header.statusLabel ?? ""
                                        tone: root.tones[details.header.statusTone ?? "neutral"]
                                    }
                                    Pill {
                                        text: details.header.restricted ? "Terbatas" : "Workspace"
                                        tone: details.header.restricted ? UiKit.Kraft : UiKit.Neutral
                                    }
                                }
                            }
                        }
                        Flow {
                            Layout.fillWidth: true
                            spacing: Theme.spaceS

                            KitButton {
                                text: details.header.openLabel ?? "Pratinjau"
                                glyph: details.header.openGlyph ?? "visibility"
                                fill: Theme.accent
                                ink: Theme.textOnAccent
                                onClicked: root.openFile(details.fileId)
                            }
                            KitButton {
                                text: "Tanya AI"
                                glyph: "auto_awesome"
                                onClicked: root.askAi(details.fileId)
                            }
                        }
                    }
                }
                Rectangle {
                    visible: details.busy !== ""
                    Layout.fillWidth: true
                    implicitHeight: busyRow.implicitHeight + 2 * Theme.spaceM
                    radius: Theme.radiusControl
                    color: VeltoColors.infoSoft

                    RowLayout {
                        id: busyRow

                        anchors.fill: parent
                        anchors.margins: Theme.spaceM
                        spacing: Theme.spaceM

                        BusyIndicator {
                            Layout.preferredWidth: Theme.sizeSpinnerSmall
                            Layout.preferredHeight: Theme.sizeSpinnerSmall
                            running: parent.visible
                        }
                        Label {
                            Layout.fillWidth: true
                            text: details.busy
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: VeltoColors.text
                            Accessible.role: Accessible.AlertMessage
                        }
                    }
                }
                DriveDetailsSection {
                    title: "Informasi"
                    Layout.fillWidth: true

                    Repeater {
                        model: details.infoRows

                        // A hairline under every row but the last.
                        Column {
                            id: info

                            required property var modelData
                            required property int index

                            width: parent.width

                            InfoRow {
                                width: parent.width
                                label: info.modelData.label
                                value: info.modelData.value
                                copyable: true
                            }
                            Rectangle {
                                visible: info.index < details.infoRows.length - 1
                                width: parent.width
                                height: 1
                                color: VeltoColors.lineSoft
                            }
                        }
                    }
                }
                DriveDetailsIndex {
                    Layout.fillWidth: true
                    details: details
                }
                SoftCard {
                    visible: details.owner
                    Layout.fillWidth: true
                    implicitHeight: accessRow.implicitHeight

                    MenuRow {
                        id: accessRow

                        width: parent.width
                        glyph: "shield"
                        title: "Atur akses"
                        subtitle: details.accessSubtitle
                        tappable: true
                        last: true
                        onActivated: root.editAccess(details.fileId, details.fileName)
                    }
                }
                DriveDetailsActivity {
                    Layout.fillWidth: true
                    details: details
                }
            }
        }
    }
    ToastHost {
        id: toasts

        anchors.fill: parent
        z: 20
    }
}
