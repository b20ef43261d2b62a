import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Sign
import Velto.Widgets

// qmllint disable

// Who signs, in which order and role, and whether one after another or all at once.
Flickable {
    id: root

    required property SignPdfState flow
    readonly property real rowHeight: 64

    signal addRequested
    signal roleRequested(int index)

    contentHeight: list.implicitHeight + Theme.spaceXl
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.vertical: ScrollBar {
    }

    ColumnLayout {
        id: list

        width: root.width
        spacing: Theme.spaceM

        SignNotice {
            objectName: "signNoSignRight"
            Layout.fillWidth: true
            visible: root.flow.sessionLoaded && !root.flow.canSign
            glyph: "info"
            tone: VeltoColors.warn
            ground: VeltoColors.warnSoft
            text: "Akun Anda tidak memiliki izin tanda tangan (operational:letter:sign). Anda tetap bisa mengirim dokumen ke penanda tangan lain."
        }
        SegmentedControl {
            Layout.fillWidth: true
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
            value: root.flow.signingMode
            onSelected: value => root.flow.signingMode = value
        }
        Label {
            Layout.fillWidth: true
            text: root.flow.signingMode === "parallel" ? "Semua penanda tangan bisa menandatangani bersamaan." : "Ditandatangani sesuai urutan di bawah."
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        Column {
            Layout.fillWidth: true

            Repeater {
                model: root.flow.signers

                Item {
                    id: row

                    required property var modelData
                    required property int index

                    objectName: "signer-" + row.modelData.userId
                    width: parent.width
                    height: root.rowHeight
                    z: drag.active ? 2 : 1

                    Rectangle {
                        id: face

                        width: parent.width
                        height: parent.height - 4
                        y: drag.active ? drag.translation.y : 0
                        radius: Theme.radiusControl
                        color: VeltoColors.surface
                        border.color: VeltoColors.line

                        // A button under the row's own buttons: Tab reaches the row and Space
                        // edits the role, as a click does.
                        AbstractButton {
                            objectName: "signerRow-" + row.index
                            anchors.fill: parent
                            Accessible.name: row.modelData.title + ", " + row.modelData.roleShown
                            onClicked: root.roleRequested(row.index)
                        }
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: Theme.spaceM
                            spacing: Theme.spaceM

                            Rectangle {
                                implicitWidth: 32
                                implicitHeight: 32
                                radius: 16
                                color: row.modelData.color

                                Label {
                                    anchors.centerIn: parent
                                    text: row.modelData.number
                                    textFormat: Text.PlainText
                                    color: Theme.callInk
                                    font: Theme.caption
                                }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 0

                                Label {
                                    Layout.fillWidth: true
                                    text: row.modelData.title
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font: Theme.titleMediumBold
                                    color: VeltoColors.text
                                }
                                Label {
                                    objectName: "signerRole"
                                    text: row.modelData.roleShown
                                    textFormat: Text.PlainText
                                    font: Theme.bodySmall
                                    color: VeltoColors.muted

                                    Rectangle {
                                        anchors.top: parent.bottom
                                        width: parent.width
                                        height: 1
                                        color: VeltoColors.faint
                                        opacity: 0.6
                                    }
                                }
                            }
                            IconToolButton {
                                objectName: "signerRemove"
                                glyph: "close"
                                tooltip: "Hapus penanda tangan"
                                onClicked: root.flow.removeSigner(row.index)
                            }
                            Item {
                                implicitWidth: 40
                                implicitHeight: 40
                                Accessible.role: Accessible.Button
                                Accessible.name: "Seret untuk mengubah urutan"

                                KitIcon {
                                    anchors.centerIn: parent
                                    glyph: "drag_indicator"
                                    tone: VeltoColors.faint
                                }
                                DragHandler {
                                    id: drag

                                    target: null
                                    yAxis.enabled: true
                                    xAxis.enabled: false
                                    onActiveChanged: {
                                        if (drag.active)
                                            return;
                                        const shift = Math.round(drag.translation.y / root.rowHeight);
                                        const to = Math.max(0, Math.min(root.flow.signers.length - 1, row.index + shift));
                                        if (to !== row.index)
                                            root.flow.moveSigner(row.index, to > row.index ? to + 1 : to);
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
        KitButton {
            objectName: "signAddSigner"
            Layout.fillWidth: true
            enabled: root.flow.canAddSigner
            glyph: "person_add"
            text: "Tambah penanda tangan"
            onClicked: root.addRequested()
        }
    }
}
