import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Auth
import Velto.Core
import Velto.Widgets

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
    width: parent ? Math.min(parent.width, Theme.sizeSheetWidth) : Theme.sizeSheetWidth
    height: parent ? Math.min(parent.height * 0.92, sheetContent.implicitHeight + topPadding + bottomPadding) : implicitHeight
    leftPadding: Theme.spaceXl
    rightPadding: Theme.spaceXl
    topPadding: Theme.spaceM
    bottomPadding: Theme.spaceXl
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onPanelChanged: root.loadPanel()
    Component.onCompleted: root.loadPanel()
    onClosed: {
        if (root.panel !== null)
            root.dismissed();
    }

    Overlay.modal: Rectangle {
        color: VeltoColors.scrim
    }

    background: Rectangle {
        color: VeltoColors.surface2
        radius: Theme.radiusSheet

        // Square bottom corners: the sheet stands on the window's edge.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: Theme.radiusSheet
            color: parent.color
        }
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
            spacing: Theme.spaceM

            SheetHandle {
                Layout.alignment: Qt.AlignHCenter // qmllint disable
            }
            Label {
                objectName: "waSheetTitle"
                Layout.fillWidth: true
                text: "Masuk lewat WhatsApp"
                color: VeltoColors.text
                font: Theme.headlineSmall
            }
            Label {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                color: VeltoColors.muted
                font: Theme.bodyMedium
                text: "Tanpa kata sandi: kirim kode ke WhatsApp VELTO dari nomor yang terdaftar di akun Anda."
            }
            Loader {
                id: panelLoader

                Layout.fillWidth: true
            }
            TextLinkButton {
                objectName: "waSheetOther"
                Layout.alignment: Qt.AlignHCenter // qmllint disable
                text: "Gunakan cara masuk lain"
                onClicked: root.dismissed()
            }
        }
    }
}
