import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// The header button is a component that FormBlock creates, which a bound component forbids; the
// delegates below reach the block by id, which the linter cannot follow without it.
// qmllint disable unqualified

// "Pindaian surat": the pages photographed or picked for a new incoming letter, in order.
FormBlock {
    id: root

    required property IncomingLetterState incoming

    signal addRequested

    heading: "Pindaian surat"
    explanation: "Foto setiap halaman atau lampirkan PDF dari pengirim."
    action: Component {
        TextLinkButton {
            objectName: "incomingAddPage"
            text: "Tambah"
            glyph: "add_a_photo"
            enabled: !root.incoming.saving
            onClicked: root.addRequested()
        }
    }

    AbstractButton {
        id: scanPanel

        objectName: "incomingScanPanel"
        visible: root.incoming.pages.length === 0
        Layout.fillWidth: true
        implicitHeight: scanPanel.contentItem.implicitHeight + 2 * Theme.spaceXl
        Accessible.name: "Pindai atau unggah surat"
        onClicked: root.addRequested()

        background: Rectangle {
            radius: Theme.radiusControl
            color: scanPanel.hovered ? Theme.hover : VeltoColors.paper2
            border.width: 1
            border.color: VeltoColors.line
        }
        contentItem: Column {
            spacing: Theme.spaceS

            KitIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                glyph: "document_scanner"
                size: Theme.sizeIconLarge
                tone: VeltoColors.muted
            }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Pindai atau unggah surat"
                textFormat: Text.PlainText
                font: Theme.bodyMedium
                color: VeltoColors.text
            }
        }
    }
    ListView {
        visible: root.incoming.pages.length > 0
        Layout.fillWidth: true
        Layout.preferredHeight: 116
        orientation: ListView.Horizontal
        spacing: Theme.spaceS
        clip: true
        model: root.incoming.pages

        delegate: Rectangle {
            id: page

            required property var modelData
            required property int index

            width: 86
            height: 116
            radius: Theme.spaceS
            color: VeltoColors.paper2
            border.width: 1
            border.color: VeltoColors.line
            clip: true

            Image {
                visible: page.modelData.image
                anchors.fill: parent
                anchors.margins: 1
                source: page.modelData.image ? LettersUi.localImage(page.modelData.path) : ""
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                sourceSize: Qt.size(2 * page.width, 2 * page.height) // qmllint disable
            }
            Column {
                visible: !page.modelData.image
                anchors.centerIn: parent
                width: parent.width - 2 * Theme.spaceS
                spacing: Theme.spaceXs

                KitIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    glyph: page.modelData.icon
                    tone: VeltoColors.muted
                }
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: page.modelData.name
                    textFormat: Text.PlainText
                    wrapMode: Text.WrapAnywhere
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: Theme.caption
                    color: VeltoColors.text
                }
            }
            RoundIconButton {
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: Theme.spaceXxs
                width: Theme.sizeMarkSmall
                height: Theme.sizeMarkSmall
                iconSize: Theme.sizeIconSmall
                enabled: !root.incoming.saving // qmllint disable
                glyph: "close"
                tooltip: "Hapus halaman " + page.modelData.position
                Accessible.name: "Hapus halaman " + page.modelData.position
                onClicked: root.incoming.removePage(page.index) // qmllint disable
            }
            Badge2 {
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.margins: Theme.spaceXs
                text: String(page.modelData.position)
                tone: VeltoColors.ink3
            }
        }
    }
}
