import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// A delegate or component created by a Loader or a view reaches the objects of this file by
// id, which the linter cannot follow without bound components.
// qmllint disable unqualified

// "Penanda tangan": the signers in order, added by the user picker, removed, moved, labelled,
// and the signing mode.
FormBlock {
    id: root

    required property SignersList signers

    objectName: "signersBlock"
    heading: "Penanda tangan"
    explanation: root.signers.subtitle
    action: Component {
        TextLinkButton {
            text: "Tambah"
            glyph: CenterUi.glyph("person_add")
            onClicked: root.pick()
        }
    }

    function pick() {
        picker.picker = root.signers.picker();
        picker.open();
    }

    FilterChips {
        objectName: "signingMode"
        visible: root.signers.rows.length >= 2
        Layout.fillWidth: true
        showAll: false
        options: [
            {
                "value": "sequential",
                "label": "Berurutan"
            },
            {
                "value": "parallel",
                "label": "Paralel"
            }
        ]
        value: root.signers.mode
        onSelected: value => root.signers.mode = value
    }
    KitButton {
        visible: root.signers.rows.length === 0
        Layout.fillWidth: true
        text: "Pilih penanda tangan"
        glyph: CenterUi.glyph("draw")
        onClicked: root.pick()
    }
    Repeater {
        model: root.signers.rows

        delegate: KitItemDelegate {
            id: row

            required property var modelData
            required property int index

            // Where the handle was pressed, and whether the row is being dragged by it.
            property real handlePressY: 0
            property bool heldByHandle: false

            Layout.fillWidth: true
            z: row.heldByHandle ? 1 : 0
            Accessible.name: row.modelData.name
            transform: Translate {
                id: shift
            }
            onClicked: {
                role.index = row.index;
                role.initial = row.modelData.roleLabel;
                role.open();
            }

            contentItem: RowLayout {
                spacing: Theme.spaceS

                // The handle: dragged, the row follows the pointer and lands in the gap it was
                // dropped nearest to; from the keyboard the arrows move it one place.
                AbstractButton {
                    objectName: "signerHandle_" + row.index
                    implicitWidth: Theme.sizeTap
                    implicitHeight: Theme.sizeTap
                    Accessible.role: Accessible.Button
                    Accessible.name: "Seret untuk mengubah urutan"
                    Keys.onUpPressed: root.signers.move(row.index, row.index - 1)
                    Keys.onDownPressed: root.signers.move(row.index, row.index + 2)

                    contentItem: KitIcon {
                        glyph: "drag_indicator"
                        tone: VeltoColors.faint
                    }

                    MouseArea {
                        anchors.fill: parent
                        preventStealing: true
                        onPressed: mouse => {
                            row.handlePressY = mouse.y;
                            row.heldByHandle = true;
                        }
                        // The handle moves with the row, so its own coordinates give the step
                        // since the last move.
                        onPositionChanged: mouse => shift.y += mouse.y - row.handlePressY
                        onReleased: {
                            const steps = Math.round(shift.y / (row.height + Theme.spaceM));
                            shift.y = 0;
                            row.heldByHandle = false;
                            if (steps !== 0)
                                root.signers.move(row.index, Math.max(0, Math.min(root.signers.rows.length, row.index + steps + (steps > 0 ? 1 : 0))));
                        }
                        onCanceled: {
                            shift.y = 0;
                            row.heldByHandle = false;
                        }
                    }
                }
                Rectangle {
                    Layout.preferredWidth: Theme.sizeRowIcon * 0.7
                    Layout.preferredHeight: Theme.sizeRowIcon * 0.7
                    radius: width / 2
                    color: VeltoColors.paper2

                    Label {
                        anchors.centerIn: parent
                        text: row.modelData.badge
                        textFormat: Text.PlainText
                        font: Theme.caption
                        color: VeltoColors.text
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    Label {
                        Layout.fillWidth: true
                        text: row.modelData.name
                        textFormat: Text.PlainText
                        font: Theme.titleMediumBold
                        color: VeltoColors.text
                        elide: Text.ElideRight
                    }
                    Label {
                        Layout.fillWidth: true
                        text: row.modelData.role
                        textFormat: Text.PlainText
                        font: Theme.caption
                        color: VeltoColors.muted
                        elide: Text.ElideRight
                    }
                }
                RoundIconButton {
                    glyph: Theme.iconClose
                    fill: Theme.transparent
                    tooltip: "Hapus " + row.modelData.name
                    Accessible.name: "Hapus " + row.modelData.name
                    onClicked: root.signers.remove(row.index)
                }
            }
        }
    }
    SearchPickerSheet {
        id: picker

        objectName: "signerPicker"
        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                root.signers.add(value);
        }
    }
    PromptDialog {
        id: role

        property int index: -1

        parent: Overlay.overlay
        title: "Jabatan / peran"
        label: "mis. Direktur Utama"
        onAnswered: text => {
            if (text !== undefined)
                root.signers.setRole(role.index, text);
        }
    }
}
