import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Ai
import Velto.Core
import Velto.Widgets

// qmllint disable

// A team-composition proposal: the slots with the people picked, a swap for an alternative,
// and the two answers "Setuju" and "Ubah".
Rectangle {
    id: root

    required property var composition

    signal send(string text)
    signal toast(string text, bool bad)

    implicitHeight: column.implicitHeight + Theme.spaceM * 2
    radius: Theme.radiusNote
    color: VeltoColors.surface
    border.color: VeltoColors.line
    border.width: Theme.sizeHairline

    AiCompositionState {
        id: card

        data: root.composition
        onToast: (text, bad) => root.toast(text, bad)
    }
    ColumnLayout {
        id: column

        x: Theme.spaceM
        y: Theme.spaceM
        width: parent.width - Theme.spaceM * 2
        spacing: Theme.spaceS

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            Rectangle {
                implicitWidth: 32
                implicitHeight: 32
                radius: Theme.radiusNote
                color: VeltoColors.infoSoft
                KitIcon {
                    anchors.fill: parent
                    glyph: "groups"
                    tone: VeltoColors.info
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Text {
                    text: "Usulan komposisi tim"
                    color: VeltoColors.text
                    font: Theme.titleSmall
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    Layout.fillWidth: true
                    visible: card.paket !== ""
                    text: card.paket
                    textFormat: Text.PlainText
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    color: VeltoColors.muted
                    font: Theme.bodySmall
                }
            }
            BusyIndicator {
                visible: card.busy
                running: visible
                implicitWidth: Theme.sizeIcon
                implicitHeight: Theme.sizeIcon
            }
        }
        Repeater {
            model: card.slots
            delegate: ColumnLayout {
                id: slot

                required property var modelData
                required property int index

                Layout.fillWidth: true
                spacing: Theme.spaceXs

                Text {
                    text: slot.modelData.line
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                    font: Theme.labelMedium
                }
                Repeater {
                    model: slot.modelData.picks
                    delegate: RowLayout {
                        id: pick

                        required property var modelData
                        required property int index

                        Layout.fillWidth: true
                        spacing: Theme.spaceS

                        KitIcon {
                            Layout.alignment: Qt.AlignTop
                            glyph: pick.modelData.unavailable ? "warning" : "check_circle"
                            tone: pick.modelData.unavailable ? VeltoColors.warn : VeltoColors.ok
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0
                            Text {
                                text: pick.modelData.name
                                textFormat: Text.PlainText
                                color: VeltoColors.text
                                font: Theme.listTitle
                            }
                            Text {
                                Layout.fillWidth: true
                                visible: text !== ""
                                text: pick.modelData.meta
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: VeltoColors.muted
                                font: Theme.bodySmall
                            }
                            Text {
                                Layout.fillWidth: true
                                visible: text !== ""
                                text: pick.modelData.warning
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: VeltoColors.warn
                                font: Theme.bodySmall
                            }
                        }
                        TextLinkButton {
                            visible: !card.generated
                            enabled: !card.busy
                            text: "Ganti"
                            onClicked: {
                                const rows = card.alternatives(slot.index);
                                if (rows.length === 0)
                                    return;
                                swapSheet.slotIndex = slot.index;
                                swapSheet.pickIndex = pick.index;
                                swapSheet.pickName = pick.modelData.name;
                                swapSheet.slotPosition = slot.modelData.position;
                                swapSheet.rows = rows;
                                swapSheet.open();
                            }
                        }
                    }
                }
                Text {
                    Layout.fillWidth: true
                    visible: slot.modelData.shortfall !== ""
                    text: slot.modelData.shortfall
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.warn
                    font: Theme.bodySmall
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            visible: !card.generated
            spacing: Theme.spaceS

            KitButton {
                Layout.fillWidth: true
                enabled: !card.busy
                text: "Setuju"
                glyph: "check"
                fill: Theme.primary
                ink: Theme.textOnPrimary
                onClicked: root.send(card.agreeText)
            }
            KitButton {
                enabled: !card.busy
                text: "Ubah"
                onClicked: root.send(card.changeText)
            }
        }
        Text {
            Layout.fillWidth: true
            visible: !card.generated
            wrapMode: Text.Wrap
            text: "Dokumen baru dibuat setelah Anda menyetujui kartu persetujuan berikutnya."
            color: VeltoColors.muted
            font: Theme.bodySmall
        }
    }
    VeltoSheet {
        id: swapSheet

        property int slotIndex: -1
        property int pickIndex: -1
        property string pickName
        property string slotPosition
        property var rows: []

        title: "Ganti " + swapSheet.pickName

        ColumnLayout {
            width: parent ? parent.width : 0
            spacing: Theme.spaceXs

            Text {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                text: swapSheet.slotPosition
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.muted
                font: Theme.bodySmall
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Repeater {
                model: swapSheet.rows
                delegate: KitItemDelegate {
                    id: alt

                    required property var modelData
                    required property int index

                    Layout.fillWidth: true
                    text: alt.modelData.name
                    onClicked: {
                        swapSheet.close();
                        card.swap(swapSheet.slotIndex, swapSheet.pickIndex, alt.index);
                    }
                    contentItem: RowLayout {
                        spacing: Theme.spaceM
                        Rectangle {
                            implicitWidth: 28
                            implicitHeight: 28
                            radius: 14
                            color: VeltoColors.paper2
                            Text {
                                anchors.centerIn: parent
                                text: alt.modelData.number
                                textFormat: Text.PlainText
                                color: VeltoColors.text
                                font: Theme.labelMedium
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0
                            Text {
                                text: alt.modelData.name
                                textFormat: Text.PlainText
                                color: VeltoColors.text
                                font: Theme.bodyMedium
                            }
                            Text {
                                Layout.fillWidth: true
                                visible: text !== ""
                                text: alt.modelData.subtitle
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: VeltoColors.muted
                                font: Theme.bodySmall
                            }
                        }
                    }
                }
            }
        }
    }
}
