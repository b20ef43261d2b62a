import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Auth

// The WhatsApp sign-in sheet: open while its panel exists; closing it any way but a
// verification gives no result.
Popup {
    id: root

    required property WaVerifyPanelState panel

    signal dismissed

    function loadPanel() {
        if (root.panel !== null)
            panelLoader.setSource(Qt.resolvedUrl("WaVerifyPanel.qml"), {
                "panel": root.panel
            });
        else
            panelLoader.source = "";
    }

    objectName: "waLoginSheet"
    visible: root.panel !== null
    modal: true
    x: (parent ? parent.width - root.width : 0) / 2
    y: parent ? parent.height - root.height : 0
    width: parent ? Math.min(parent.width, 560) : 400
    height: parent ? Math.min(parent.height * 0.92, sheetContent.implicitHeight + 2 * 20 + 16) : 600
    padding: 20
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onPanelChanged: root.loadPanel()
    Component.onCompleted: root.loadPanel()
    onClosed: {
        if (root.panel !== null)
            root.dismissed();
    }

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: sheetContent.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: sheetContent

            width: parent.width
            spacing: 12

            Rectangle {
                Layout.alignment: Qt.AlignHCenter // qmllint disable
                implicitWidth: 40
                implicitHeight: 4
                radius: 2
                color: "#808080"
            }
            Label {
                objectName: "waSheetTitle"
                Layout.fillWidth: true
                text: "Masuk lewat WhatsApp"
                font.bold: true
                font.pixelSize: 20
            }
            Label {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: "Tanpa kata sandi: kirim kode ke WhatsApp VELTO dari nomor yang terdaftar di akun Anda."
            }
            Loader {
                id: panelLoader

                Layout.fillWidth: true
            }
            Button {
                objectName: "waSheetOther"
                Layout.alignment: Qt.AlignHCenter // qmllint disable
                flat: true
                text: "Gunakan cara masuk lain"
                onClicked: root.dismissed()
            }
        }
    }
}
