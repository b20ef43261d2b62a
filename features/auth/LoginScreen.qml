import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Auth
import Velto.Core

// The screen of a signed-out user, always dark: the brand, the heading and the form card in one
// centred column; only the mark and a spinner while the session is restored.
Rectangle {
    id: root

    // The router's description of this page (unused: the screen takes no arguments).
    property var route: ({})

    objectName: "loginScreen"
    color: VeltoTheme.nearBlack

    LoginScreenState {
        id: loginState

        objectName: "loginState"
        availableWidth: root.width
        onActionStarted: root.forceActiveFocus()
        onToast: message => {
            toast.text = message;
            toast.open();
        }
    }

    // Decorative circles near the top right and the left edge.
    Rectangle {
        x: root.width - width * 0.6
        y: -height * 0.3
        width: 320
        height: width
        radius: width / 2
        color: Qt.rgba(1, 1, 1, 0.03)
    }
    Rectangle {
        x: -width * 0.5
        y: root.height * 0.35
        width: 240
        height: width
        radius: width / 2
        color: Qt.rgba(1, 1, 1, 0.025)
    }

    Column {
        objectName: "loginLoading"
        anchors.centerIn: parent
        spacing: 16
        visible: loginState.loading
        Accessible.name: "Memuat sesi…"

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40
            height: 40
            radius: 10
            color: VeltoTheme.brandOrange
        }
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 28
            height: 28
            running: loginState.loading
        }
    }

    Flickable {
        id: scroller

        objectName: "loginScroller"
        anchors.fill: parent
        visible: !loginState.loading
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * 24
        boundsBehavior: Flickable.StopAtBounds
        onMovementStarted: root.forceActiveFocus()

        ColumnLayout {
            id: column

            objectName: "loginColumn"
            x: loginState.sideMargin
            y: 24
            width: loginState.columnWidth
            spacing: 16

            RowLayout {
                spacing: 10
                Accessible.name: "VELTO Duz"

                Rectangle {
                    implicitWidth: 28
                    implicitHeight: 28
                    radius: 7
                    color: VeltoTheme.brandOrange
                }
                Label {
                    text: "VELTO"
                    color: VeltoTheme.lightInk
                    font.bold: true
                    font.letterSpacing: 3
                }
                Rectangle {
                    implicitWidth: 1
                    implicitHeight: 16
                    color: Qt.rgba(1, 1, 1, 0.3)
                }
                Label {
                    text: "Duz"
                    color: VeltoTheme.lightInk
                }
            }

            Label {
                objectName: "loginHeading"
                Layout.fillWidth: true
                Accessible.role: Accessible.Heading
                textFormat: Text.StyledText
                text: "Masuk ke<br/><font color=\"#D9B07A\">ekosistem VELTO</font>"
                color: VeltoTheme.lightInk
                font.pixelSize: 34
                wrapMode: Text.WordWrap
            }

            Label {
                Layout.fillWidth: true
                text: "Satu akun VELTO ID untuk absensi, pesan, meeting, dan arsip."
                color: Qt.rgba(0.96, 0.95, 0.94, 0.7)
                wrapMode: Text.WordWrap
            }

            LoginForm {
                Layout.fillWidth: true
                screenState: loginState
            }

            Label {
                Layout.fillWidth: true
                text: "🛡 Hanya akun yang terdaftar di VELTO ID. Belum punya akun? Hubungi admin/HR projek Anda."
                color: Qt.rgba(0.96, 0.95, 0.94, 0.6)
                wrapMode: Text.WordWrap
                font.pixelSize: 12
            }
        }
    }

    WaLoginSheet {
        panel: loginState.waPanel
        parent: root
        onDismissed: loginState.closeWaSheet()
    }

    ToolTip {
        id: toast

        objectName: "loginToast"
        x: (root.width - width) / 2
        y: root.height - height - 24
        timeout: 3000

        contentItem: Label {
            text: toast.text
            textFormat: Text.PlainText
            color: "white"
        }
    }
}
