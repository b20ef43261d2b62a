pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// "Bagikan lokasi": the fixed position on a map with its place and accuracy; sent once, or live
// for a chosen time.
Popup {
    id: root

    required property LocationSheetState sheet

    objectName: "locationSheet"
    parent: Overlay.overlay
    visible: root.sheet.open
    modal: true
    x: (parent ? parent.width - root.width : 0) / 2
    y: parent ? parent.height - root.height : 0
    width: parent ? Math.min(parent.width, Theme.sizeSheetWidth) : Theme.sizeSheetWidth
    height: parent ? Math.min(parent.height, content.implicitHeight + topPadding + bottomPadding) : implicitHeight
    leftPadding: Theme.spaceL
    rightPadding: Theme.spaceL
    topPadding: Theme.spaceM
    bottomPadding: Theme.spaceXl
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: root.sheet.dismiss()

    Overlay.modal: Rectangle {
        color: VeltoColors.scrim
    }
    background: Rectangle {
        color: VeltoColors.surface2
        radius: Theme.radiusSheet
    }

    ColumnLayout {
        id: content

        anchors.left: parent.left
        anchors.right: parent.right
        spacing: Theme.spaceS

        SheetHandle {
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            text: "Bagikan lokasi"
            font: Theme.dialogTitle
            color: VeltoColors.text
            Accessible.role: Accessible.Heading
        }
        StaticMapPreview {
            Layout.fillWidth: true
            Layout.preferredHeight: 170
            latitude: root.sheet.latitude
            longitude: root.sheet.longitude
            zoom: 16
            radius: 14
        }
        Label {
            objectName: "locationPlace"
            Layout.fillWidth: true
            text: root.sheet.placeLine
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.titleMediumBold
            color: VeltoColors.text
        }
        Label {
            Layout.fillWidth: true
            visible: root.sheet.address.length > 0
            text: root.sheet.address
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: VeltoColors.muted
        }
        Label {
            text: root.sheet.accuracyText
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        KitButton {
            objectName: "locationSendNow"
            Layout.fillWidth: true
            fill: VeltoColors.accentChat
            ink: Theme.lightInk
            text: "Kirim lokasi saat ini"
            glyph: "place"
            onClicked: root.sheet.send(0)
        }
        KitButton {
            objectName: "locationShareLive"
            Layout.fillWidth: true
            text: "Bagikan lokasi terkini"
            glyph: "share_location"
            onClicked: durations.open()
        }
    }

    // How long a live share runs.
    Popup {
        id: durations

        objectName: "locationDurations"
        parent: Overlay.overlay
        modal: true
        x: (parent ? parent.width - width : 0) / 2
        y: parent ? parent.height - height : 0
        width: parent ? Math.min(parent.width, Theme.sizeSheetWidth) : Theme.sizeSheetWidth
        leftPadding: Theme.spaceL
        rightPadding: Theme.spaceL
        topPadding: Theme.spaceM
        bottomPadding: Theme.spaceXl
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

        Overlay.modal: Rectangle {
            color: VeltoColors.scrim
        }
        background: Rectangle {
            color: VeltoColors.surface2
            radius: Theme.radiusSheet
        }

        ColumnLayout {
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: Theme.spaceXs

            SheetHandle {
                Layout.alignment: Qt.AlignHCenter
            }
            Label {
                text: "Bagikan lokasi terkini selama"
                font: Theme.titleMediumBold
                color: VeltoColors.text
                Accessible.role: Accessible.Heading
            }
            Repeater {
                model: [
                    {
                        "label": "15 menit",
                        "minutes": 15
                    },
                    {
                        "label": "1 jam",
                        "minutes": 60
                    },
                    {
                        "label": "8 jam",
                        "minutes": 480
                    }
                ]

                MenuRow {
                    required property var modelData

                    objectName: "duration" + modelData.minutes
                    Layout.fillWidth: true
                    glyph: "timer"
                    title: modelData.label
                    tappable: true
                    onActivated: {
                        durations.close();
                        root.sheet.send(modelData.minutes);
                    }
                }
            }
            Label {
                Layout.fillWidth: true
                text: "Lokasi diperbarui selama aplikasi Velto Duz berjalan. Anda bisa menghentikannya kapan saja dari pesan."
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
        }
    }
}
