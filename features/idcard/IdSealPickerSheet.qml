import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// The stamp and the director's signature for a sealed print. Closes with {stamp, signature}
// (signature -1: without one); dismissing it gives nothing.
VeltoSheet {
    id: root

    property var options: ({
            "stamps": [],
            "signatures": [],
            "note": ""
        })
    property int stamp: 0
    property int signature: -1

    function show(value: var) {
        root.options = value;
        root.stamp = 0;
        root.signature = value.signatures.length > 0 ? 0 : -1;
        root.open();
    }

    objectName: "idCardSealSheet"
    title: "Cap & tanda tangan"

    Flickable {
        width: root.width
        height: Math.min(body.implicitHeight, (root.parent ? root.parent.height * 0.8 : 600))
        contentHeight: body.implicitHeight
        clip: true

        ColumnLayout {
            id: body

            x: Theme.spaceL
            width: root.width - 2 * Theme.spaceL
            spacing: Theme.spaceS

            Label {
                Layout.fillWidth: true
                text: root.options.note
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.muted
                font: Theme.bodySmall
            }
            SectionTitle {
                Layout.fillWidth: true
                title: "Cap perusahaan"
            }
            // A positioner, not the layout: these items are made anew whenever the data reloads,
            // and a Qt 6.4 layout moved while its Repeater replaces its items reads an item already
            // being destroyed (a crash).
            Column {
                id: stampRowsBox

                Layout.fillWidth: true
                visible: stampRows.count > 0
                spacing: Theme.spaceS

                Repeater {
                    id: stampRows

                    model: root.options.stamps

                    IdChoiceRow {
                        required property var modelData
                        required property int index

                        width: stampRowsBox.width
                        title: modelData.label
                        chosen: root.stamp === index
                        onActivated: root.stamp = index
                    }
                }
            }
            SectionTitle {
                Layout.fillWidth: true
                title: "Tanda tangan direksi"
            }
            // A positioner, not the layout, for the same reason: made anew on every reload.
            Column {
                id: signatureRowsBox

                Layout.fillWidth: true
                visible: signatureRows.count > 0
                spacing: Theme.spaceS

                Repeater {
                    id: signatureRows

                    model: root.options.signatures

                    IdChoiceRow {
                        required property var modelData
                        required property int index

                        width: signatureRowsBox.width
                        title: modelData.label
                        subtitle: modelData.title
                        chosen: root.signature === index
                        onActivated: root.signature = index
                    }
                }
            }
            IdChoiceRow {
                Layout.fillWidth: true
                visible: root.options.signatures.length > 0
                title: "Tanpa tanda tangan"
                chosen: root.signature === -1
                onActivated: root.signature = -1
            }
            Label {
                Layout.fillWidth: true
                visible: root.options.signatures.length === 0
                text: "Belum ada TTD direksi di pustaka cap Velto Center (item berbentuk \"upload\", nama \"TTD Nama — Jabatan\"). Kartu dicetak dengan cap saja."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.warn
                font: Theme.bodySmall
            }
            AccentButton {
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceS
                Layout.bottomMargin: Theme.spaceL
                text: "Bubuhkan & buat PDF"
                glyph: "verified"
                onClicked: root.closeWith({
                        "stamp": root.stamp,
                        "signature": root.signature
                    })
            }
        }
    }
}
