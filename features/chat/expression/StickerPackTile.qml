import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// One pack as a row: its tray picture, name and subtitle; an editable pack has its menu, any
// other a chevron. A tap opens the pack.
AbstractButton {
    id: root

    // {id, name, subtitle, tray, editable}
    property var pack: ({})

    signal opened
    // "studio", "files", "edit" or "delete".
    signal actionChosen(string key)

    objectName: "stickerPack_" + (root.pack.id ?? "")
    implicitHeight: 72
    Accessible.role: Accessible.Button
    Accessible.name: root.pack.name ?? ""
    onClicked: root.opened()

    background: Rectangle {
        radius: 14
        color: root.hovered ? VeltoColors.surface2 : VeltoColors.surface
        border.color: VeltoColors.lineSoft
        border.width: 1
    }
    contentItem: RowLayout {
        spacing: Theme.spaceM

        Rectangle {
            Layout.leftMargin: Theme.spaceM
            implicitWidth: 48
            implicitHeight: 48
            radius: Theme.radiusSmall
            color: VeltoColors.paper2

            StickerImage {
                anchors.centerIn: parent
                width: 40
                height: 40
                visible: (root.pack.tray ?? "") !== ""
                url: root.pack.tray ?? ""
            }
            Label {
                anchors.centerIn: parent
                visible: (root.pack.tray ?? "") === ""
                text: "collections"
                textFormat: Text.PlainText
                font.family: Theme.iconFamily
                font.pixelSize: Theme.sizeIcon
                color: VeltoColors.faint
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Label {
                Layout.fillWidth: true
                text: root.pack.name ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.weight: Font.DemiBold
                color: VeltoColors.text
            }
            Label {
                Layout.fillWidth: true
                text: root.pack.subtitle ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.captionRegular
                color: VeltoColors.muted
            }
        }
        RoundIconButton {
            id: menuButton

            Layout.rightMargin: Theme.spaceS
            visible: root.pack.editable === true
            glyph: "more_vert"
            fill: Theme.transparent
            tooltip: "Opsi paket"
            onClicked: menu.popupUnder(menuButton)
        }
        Label {
            Layout.rightMargin: Theme.spaceM
            visible: root.pack.editable !== true
            text: "chevron_right"
            textFormat: Text.PlainText
            font.family: Theme.iconFamily
            font.pixelSize: Theme.sizeIcon
            color: VeltoColors.faint
        }
    }
    KitMenu {
        id: menu

        objectName: "stickerPackMenu"
        entries: [{
                "action": "studio",
                "glyph": "auto_awesome",
                "label": "Buat stiker"
            }, {
                "action": "files",
                "glyph": "add_photo_alternate",
                "label": "Tambah dari berkas"
            }, {
                "action": "edit",
                "glyph": "edit",
                "label": "Ubah nama"
            }, {
                "action": "delete",
                "glyph": "delete",
                "label": "Hapus paket",
                "danger": true
            }]
        onFinished: value => {
            if (value !== undefined)
                root.actionChosen(value);
        }
    }
}
