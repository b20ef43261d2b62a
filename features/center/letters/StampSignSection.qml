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

    signal placeRequested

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
            model: root.stamp.tiles ?? []

            delegate: SignChoice {
                id: tile

                required property var modelData

                objectName: "stampTile_" + tile.modelData.name
                width: parent.width
                label: tile.modelData.name
                selected: tile.modelData.selected
                onClicked: root.state.chooseStamp(tile.modelData.id)

                RowLayout {
                    width: parent.width
                    spacing: Theme.spaceS

                    Rectangle {
                        Layout.preferredWidth: Theme.sizeThumb
                        Layout.preferredHeight: Theme.sizeThumb
                        radius: Theme.radiusControl
                        color: Theme.qrGround
                        border.width: 1
                        border.color: VeltoColors.line

                        Image {
                            id: thumb

                            anchors.fill: parent
                            anchors.margins: Theme.spaceXxs
                            source: AuthImage.source(tile.modelData.thumb)
                            fillMode: Image.PreserveAspectFit
                            asynchronous: true
                            Accessible.name: "Pratinjau cap"
                        }
                        KitIcon {
                            anchors.centerIn: parent
                            visible: thumb.status !== Image.Ready
                            glyph: "approval"
                            tone: VeltoColors.muted
                        }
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
        KitButton {
            objectName: "stampPlace"
            visible: (root.stamp.placementLabel ?? "").length > 0
            width: parent.width
            text: root.stamp.placementLabel ?? ""
            glyph: "open_with"
            onClicked: root.placeRequested()
        }
        Rectangle {
            visible: (root.stamp.selected ?? "").length > 0
            width: parent.width
            implicitHeight: legal.implicitHeight + 2 * Theme.spaceM
            radius: Theme.radiusNote
            color: VeltoColors.warnSoft

            Row {
                id: legal

                x: Theme.spaceM
                y: Theme.spaceM
                width: parent.width - 2 * Theme.spaceM
                spacing: Theme.spaceS

                KitIcon {
                    glyph: "gavel"
                    tone: VeltoColors.warn
                }
                Label {
                    width: parent.width - Theme.sizeIcon - Theme.spaceS
                    text: "Cap perusahaan memiliki kekuatan hukum yang sama dengan cap basah. Setiap pembubuhan dicatat (surat, pengguna, waktu, versi cap)."
                    textFormat: Text.PlainText
                    font: Theme.caption
                    color: VeltoColors.text
                    wrapMode: Text.Wrap
                }
            }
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
