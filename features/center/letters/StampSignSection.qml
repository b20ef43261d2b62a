pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// "Cap perusahaan": the usable stamps, the position button, the legal note and the confirmation.
CardSection {
    id: root

    required property SignLetterState state
    // The state's map, read through an untyped property: the linter cannot see its keys.
    readonly property var stamp: root.state.stamp
    readonly property font tileFont: Qt.font({
            "family": Theme.fieldLabel.family,
            "pixelSize": Theme.fieldLabel.pixelSize,
            "weight": Font.Bold
        })

    signal placeRequested

    // The tiles are made again from every choice: the keyboard's focus goes on to the tile of
    // the stamp just chosen, instead of being lost with the tile that had it.
    function choose(id: string, hadFocus: bool) {
        root.state.chooseStamp(id);
        if (hadFocus)
            Qt.callLater(root.focusTile, id);
    }
    function focusTile(id: string) {
        for (let i = 0; i < tiles.count; ++i) {
            const tile = tiles.itemAt(i) as SignChoice;
            if (tile !== null && tile.stampId === id)
                tile.forceActiveFocus(Qt.TabFocusReason);
        }
    }

    objectName: "stampSection"
    title: "Cap perusahaan"

    Label {
        width: parent.width
        bottomPadding: Theme.spaceS
        text: "Opsional. Cap dibubuhkan bersama tanda tangan elektronik Anda dan ikut tercatat di verifikasi QR."
        textFormat: Text.PlainText
        font: Theme.caption
        color: VeltoColors.muted
        wrapMode: Text.Wrap
    }
    Column {
        width: parent.width
        spacing: Theme.spaceS

        SignChoice {
            width: parent.width
            label: "Tanpa cap"
            selected: (root.stamp.selected ?? "").length === 0
            onClicked: root.state.chooseStamp("")
        }
        Repeater {
            id: tiles

            model: root.stamp.tiles ?? []

            delegate: SignChoice {
                id: tile

                required property var modelData

                objectName: "stampTile_" + tile.modelData.name
                stampId: tile.modelData.id
                width: parent.width
                label: tile.modelData.name
                labelShown: false
                selected: tile.modelData.selected
                onClicked: root.choose(tile.stampId, tile.activeFocus)

                RowLayout {
                    width: parent.width
                    spacing: Theme.spaceS

                    StampThumbBox {
                        // 52 px: a thumbnail beside a choice, smaller than the library's.
                        size: Theme.sizeThumb * 13 / 30
                        source: tile.modelData.thumb
                    }
                    // The stamp's name over its shape, size, version and unit, beside the
                    // thumbnail.
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceXxs

                        Label {
                            Layout.fillWidth: true
                            text: tile.modelData.name
                            textFormat: Text.PlainText
                            font: root.tileFont
                            color: VeltoColors.text
                            wrapMode: Text.Wrap
                        }
                        Label {
                            Layout.fillWidth: true
                            text: tile.modelData.line
                            textFormat: Text.PlainText
                            font: Theme.caption
                            color: VeltoColors.muted
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
        KitButton {
            objectName: "stampPlace"
            visible: (root.stamp.placementLabel ?? "").length > 0
            width: parent.width
            text: root.stamp.placementLabel ?? ""
            glyph: "open_with"
            onClicked: root.placeRequested()
        }
        StampLegalNote {
            visible: (root.stamp.selected ?? "").length > 0
            width: parent.width
        }
        KitCheckRow {
            objectName: "stampConfirm"
            visible: (root.stamp.selected ?? "").length > 0
            width: parent.width
            checked: root.stamp.confirmed === true
            text: root.stamp.confirmText ?? ""
            Accessible.name: "Konfirmasi cap"
            onToggled: root.state.setStampConfirmed(checked)
        }
    }
}
