import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter does not resolve the members of the card's map.
// qmllint disable

// A vehicle's registration certificate: whether a photo is held (encrypted on the server), the
// masked number and expiry, the photo only after a tap, and upload and delete.
ColumnLayout {
    id: root

    // What the form state makes of the record (its "stnk").
    property var card: ({})

    signal reveal
    signal upload
    signal remove

    spacing: Theme.spaceS

    SectionTitle {
        Layout.fillWidth: true
        title: "STNK"
    }
    SoftCard {
        Layout.fillWidth: true
        implicitHeight: lines.implicitHeight + 2 * Theme.spaceM

        ColumnLayout {
            id: lines

            anchors.fill: parent
            anchors.margins: Theme.spaceM
            spacing: Theme.spaceS

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceS

                KitIcon {
                    glyph: "lock"
                    size: Theme.sizeIconSmall
                    tone: VeltoColors.ink3
                }
                Label {
                    Layout.fillWidth: true
                    text: root.card.status ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: VeltoColors.text
                }
            }
            Label {
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.card.number ?? ""
                textFormat: Text.PlainText
                font: Theme.captionRegular
                color: VeltoColors.muted
            }
            Label {
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.card.expiry ?? ""
                textFormat: Text.PlainText
                font: Theme.captionRegular
                color: VeltoColors.muted
            }
            Rectangle {
                objectName: "stnkPhotoArea"
                Layout.fillWidth: true
                Layout.preferredHeight: 120
                visible: root.card.has === true
                radius: Theme.radiusNote
                color: VeltoColors.paper2
                clip: true
                Accessible.role: Accessible.Button
                Accessible.name: root.card.photoShown ? "Sembunyikan foto STNK" : "Ketuk untuk menampilkan (tersamar)"
                Accessible.onPressAction: root.reveal()

                Image {
                    anchors.fill: parent
                    visible: root.card.photoShown === true
                    source: root.card.photoShown ? root.card.photo : ""
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                }
                Label {
                    anchors.centerIn: parent
                    visible: root.card.photoShown !== true
                    text: "Ketuk untuk menampilkan (tersamar)"
                    textFormat: Text.PlainText
                    font: Theme.captionRegular
                    color: VeltoColors.muted
                }
                TapHandler {
                    onTapped: root.reveal()
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceS

                KitButton {
                    glyph: "upload"
                    text: root.card.uploadLabel ?? ""
                    onClicked: root.upload()
                }
                KitButton {
                    visible: root.card.has === true
                    glyph: "delete"
                    text: "Hapus"
                    ink: VeltoColors.bad
                    onClicked: root.remove()
                }
            }
        }
    }
}
