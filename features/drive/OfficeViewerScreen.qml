import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// An office document of the storage in the document server's editor, to read or edit; sharing it
// and opening it with another program work whatever the editor does.
Rectangle {
    id: root

    required property var file

    signal closed
    signal toast(string message, bool bad)

    objectName: "officeViewerScreen"
    color: VeltoColors.paper
    Component.onCompleted: viewer.open(root.file)
    Keys.onEscapePressed: root.closed()

    OfficeViewerState {
        id: viewer

        objectName: "officeViewerState"
        onToast: (message, bad) => root.toast(message, bad)
        onCloseRequested: root.closed()
    }
    BigAppBar {
        id: bar

        objectName: "officeViewerBar"
        width: parent.width
        title: viewer.title
        titleFont: Theme.appBarTitleCompact
        subtitle: viewer.subtitle
        canGoBack: true
        onBack: root.closed()

        RoundIconButton {
            glyph: "share"
            tooltip: "Bagikan"
            fill: Theme.transparent
            onClicked: viewer.share()
        }
        RoundIconButton {
            glyph: "open_in_new"
            tooltip: "Buka dengan aplikasi lain"
            fill: Theme.transparent
            onClicked: viewer.openElsewhere()
        }
    }
    Item {
        id: body

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        // The web engine is loaded with the first page, not before.
        Loader {
            id: web

            objectName: "officeWebLoader"
            readonly property bool wanted: viewer.hasPage

            anchors.fill: parent
            onWantedChanged: {
                if (web.wanted)
                    web.setSource("OfficeWebView.qml", {
                            "viewer": viewer
                        });
                else
                    web.source = "";
            }
            onStatusChanged: {
                if (web.status === Loader.Error)
                    viewer.message("{\"t\":\"error\",\"code\":\"view\"}");
            }
        }
        Rectangle {
            objectName: "officeLoading"
            anchors.fill: parent
            visible: !viewer.ready && viewer.error === ""
            color: VeltoColors.paper

            ColumnLayout {
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 320)
                spacing: 16

                SoftCard {
                    Layout.fillWidth: true
                    innerPadding: 20
                    // Every line bar is followed by its gap, the last one too.
                    implicitHeight: bars.implicitHeight + 10 + 40

                    Column {
                        id: bars

                        width: parent.width
                        spacing: 10

                        // The heading bar stands 16 above the first line: its own gap of 10
                        // and 6 of room under it.
                        Item {
                            width: 160
                            height: 16 + 6

                            Skeleton {
                                width: 160
                                height: 16
                                cornerRadius: 8
                            }
                        }
                        Repeater {
                            model: 6

                            Skeleton {
                                required property int index

                                width: index === 5 ? 140 : bars.width
                                height: 10
                                cornerRadius: 8
                            }
                        }
                    }
                }
                Label {
                    objectName: "officeLoadingText"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: viewer.slow ? "Server dokumen lambat merespons…" : "Membuka dokumen…"
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodyMedium
                    color: VeltoColors.muted
                    Accessible.role: Accessible.AlertMessage
                }
                RowLayout {
                    visible: viewer.slow
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 14 - 16
                    spacing: 8

                    KitButton {
                        text: "Muat ulang"
                        onClicked: viewer.load()
                    }
                    KitButton {
                        text: "Buka dengan aplikasi lain"
                        fill: Theme.accent
                        ink: Theme.textOnAccent
                        onClicked: viewer.openElsewhere()
                    }
                }
            }
        }
        Rectangle {
            objectName: "officeError"
            anchors.fill: parent
            visible: viewer.error !== ""
            color: VeltoColors.paper

            Flickable {
                id: failedView

                anchors.fill: parent
                anchors.margins: 20
                contentHeight: Math.max(failed.implicitHeight, failedView.height)
                boundsBehavior: Flickable.StopAtBounds

                ColumnLayout {
                    id: failed

                    objectName: "officeErrorColumn"
                    width: Math.min(failedView.width, Theme.sizeSheetWidth)
                    x: (failedView.width - width) / 2
                    // Centred while it fits; a long message scrolls from its top.
                    y: Math.max(0, (failedView.height - failed.implicitHeight) / 2)
                    spacing: 14

                    ErrorNote {
                        objectName: "officeErrorNote"
                        Layout.fillWidth: true
                        error: viewer.error
                        canRetry: true
                        onRetry: viewer.load()
                    }
                    KitButton {
                        Layout.alignment: Qt.AlignHCenter
                        glyph: "open_in_new"
                        text: "Buka dengan aplikasi lain"
                        fill: Theme.accent
                        ink: Theme.textOnAccent
                        onClicked: viewer.openElsewhere()
                    }
                }
            }
        }
    }
}
