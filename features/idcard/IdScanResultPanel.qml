import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// The server's verdict on a scanned card, with the holder when the card is valid.
Flickable {
    id: root

    property var result: ({})
    readonly property color tone: root.result.role === "success" ? VeltoColors.ok : root.result.role === "secondary" ? VeltoColors.muted : VeltoColors.bad

    signal again

    contentHeight: column.implicitHeight + 2 * Theme.spaceL
    clip: true

    ColumnLayout {
        id: column

        x: Theme.spaceL
        y: Theme.spaceL
        width: Math.min(root.width - 2 * Theme.spaceL, Theme.sizeColumnWidth)
        spacing: Theme.spaceM

        Rectangle {
            objectName: "idCardVerdict"
            Layout.fillWidth: true
            implicitHeight: verdict.implicitHeight + 2 * Theme.spaceM
            radius: Theme.radiusCard
            color: root.tone
            Accessible.role: Accessible.AlertMessage
            Accessible.name: root.result.title ?? ""

            RowLayout {
                id: verdict

                anchors.fill: parent
                anchors.margins: Theme.spaceM
                spacing: Theme.spaceM

                KitIcon {
                    glyph: root.result.glyph ?? "gpp_maybe"
                    tone: Theme.textOnDark
                }
                Label {
                    Layout.fillWidth: true
                    text: root.result.title ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.textOnDark
                    font.family: Theme.titleMedium.family
                    font.pixelSize: Theme.titleMedium.pixelSize
                    font.weight: Font.ExtraBold
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            visible: root.result.person === true
            spacing: Theme.spaceM

            Rectangle {
                implicitWidth: 72
                implicitHeight: 90
                radius: 12
                color: VeltoColors.paper2
                clip: true

                KitIcon {
                    anchors.centerIn: parent
                    visible: photo.status !== Image.Ready
                    glyph: "person"
                    tone: VeltoColors.faint
                }
                Image {
                    id: photo

                    anchors.fill: parent
                    fillMode: Image.PreserveAspectCrop
                    source: (root.result.photoUrl ?? "") !== "" ? AuthImage.source(root.result.photoUrl) : ""
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXs

                Label {
                    visible: (root.result.typeLabel ?? "") !== ""
                    text: root.result.typeLabel ?? ""
                    textFormat: Text.PlainText
                    color: VeltoColors.muted
                    font: Theme.sans(11.5, Theme.labelSmall.weight, 1.2)
                }
                Label {
                    Layout.fillWidth: true
                    text: root.result.name ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.text
                    font: Theme.titleLarge
                }
                Label {
                    Layout.fillWidth: true
                    visible: (root.result.position ?? "") !== ""
                    text: root.result.position ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.text
                    font: Theme.bodyMedium
                }
                Label {
                    Layout.fillWidth: true
                    visible: (root.result.place ?? "") !== ""
                    text: root.result.place ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.muted
                    font: Theme.bodySmall
                }
            }
        }
        Label {
            objectName: "idCardVerdictNote"
            Layout.fillWidth: true
            visible: (root.result.note ?? "") !== ""
            text: root.result.note ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.text
            font: Theme.bodySmall
        }
        AccentButton {
            objectName: "idCardScanAgain"
            Layout.fillWidth: true
            text: "Pindai lagi"
            glyph: "qr_code_scanner"
            onClicked: root.again()
        }
    }
}
