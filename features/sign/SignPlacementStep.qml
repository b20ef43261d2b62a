import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Sign
import Velto.Widgets

// qmllint disable

// "Posisi": a chip per signer, the page with the boxes on it and the page bar.
ColumnLayout {
    id: root

    required property SignPdfState flow

    spacing: Theme.spaceS

    Flickable {
        Layout.fillWidth: true
        implicitHeight: chips.implicitHeight
        contentWidth: chips.implicitWidth
        flickableDirection: Flickable.HorizontalFlick
        clip: true

        Row {
            id: chips

            spacing: Theme.spaceS

            Repeater {
                model: root.flow.signers

                KitChip {
                    id: chip

                    required property var modelData
                    required property int index

                    objectName: "signChip-" + index
                    text: modelData.chip
                    chosen: index === root.flow.active
                    onClicked: root.flow.selectSigner(index, true)

                    // The signer's colour leads the chip, as it marks the signer's box.
                    contentItem: Row {
                        spacing: Theme.spaceXsS

                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 16
                            height: 16
                            radius: 8
                            color: chip.modelData.color
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: chip.text
                            textFormat: Text.PlainText
                            font: chip.font
                            color: chip.ink
                        }
                    }
                }
            }
        }
    }
    Label {
        objectName: "signPlacementHint"
        Layout.fillWidth: true
        text: root.flow.placementHint
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.bodySmall
        color: VeltoColors.muted
    }
    SignaturePlacementView {
        Layout.fillWidth: true
        Layout.fillHeight: true
        flow: root.flow
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spaceS

        IconToolButton {
            glyph: "chevron_left"
            tooltip: "Halaman sebelumnya"
            enabled: root.flow.page >= 2
            onClicked: root.flow.goToPage(root.flow.page - 1)
        }
        Label {
            text: root.flow.page + " / " + root.flow.pageCount
            textFormat: Text.PlainText
            font.weight: Font.Bold
            color: VeltoColors.text
            Accessible.name: "Halaman " + root.flow.page + " dari " + root.flow.pageCount
        }
        IconToolButton {
            glyph: "chevron_right"
            tooltip: "Halaman berikutnya"
            enabled: root.flow.page < root.flow.pageCount
            onClicked: root.flow.goToPage(root.flow.page + 1)
        }
        Item {
            Layout.fillWidth: true
        }
        TextLinkButton {
            objectName: "signMoveHere"
            text: "Pindah ke halaman ini"
            enabled: root.flow.signers.length > 0
            onClicked: root.flow.moveToThisPage()
        }
    }
}
